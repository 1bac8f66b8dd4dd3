// frmBrowser pages: the source buttons, what the browser reports, and the two timers.
//
// Page dispatch (what happens once the browser has finished a page: fetching it again as text
// and handing it to the source's parser) belongs here, on Browser::DocumentComplete; it is
// connected by the dispatcher when that is built.

#include "windows/main/frmBrowser.h"

#include "model/AppContext.h"
#include "model/SourceKeys.h"
#include "platform/browser/Browser.h"
#include "platform/text/Cp932.h"
#include "windows/main/PostingPanel.h"
#include "windows/misc/ViewClusIn.h"

#include <QActionGroup>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QToolBar>
#include <QUrl>

namespace qolt {

void frmBrowser::buildToolbar()
{
    static const char *const captions[] = {"DXSCAPE", "DXSummit", "CW移動情報", "50MHzﾘｱﾙﾀｲﾑ", "2mﾘｱﾙﾀｲﾑ情報", "Ｊ－クラスタ"};
    // Blanks at the end give every button the same width in the system's character widths.
    qsizetype widest = 0;
    for (const char *caption : captions)
        widest = qMax(widest, cp932Length(QString::fromUtf8(caption)));
    m_sourceButtons = new QActionGroup(this);
    m_sourceButtons->setExclusive(true);
    for (int i = 1; i <= 6; ++i) {
        const QString caption = QString::fromUtf8(captions[i - 1]);
        QAction *button = m_toolbar->addAction(caption + QString(widest - cp932Length(caption), QLatin1Char(' ')));
        button->setObjectName(QStringLiteral("Button%1").arg(i));
        button->setCheckable(true);
        m_sourceButtons->addAction(button);
        connect(button, &QAction::triggered, this, [this, i] { Toolbar1_ButtonClick(i); });
    }
}

void frmBrowser::pressSourceButton(const QString &sourceNumber)
{
    bool ok = false;
    const int number = sourceNumber.toInt(&ok);
    for (QAction *button : m_sourceButtons->actions())
        button->setChecked(ok && button->objectName() == QStringLiteral("Button%1").arg(number));
}

QString frmBrowser::startAddress(const QString &source) const
{
    const MainWindowState &main = m_context.main;
    if (source == SourceNumber::Dxscape)
        return main.DxscapeUrl;
    if (source == SourceNumber::DxSummit)
        return main.DxSummitUrl;
    if (source == SourceNumber::CwBoard)
        return main.CwBoardUrl;
    if (source == SourceNumber::Board50)
        return main.Board50Url;
    if (source == SourceNumber::Board144)
        return main.Board144Url;
    if (source == SourceNumber::JCluster)
        return main.JClusterLastUrl;
    return {};
}

void frmBrowser::Toolbar1_ButtonClick(int button)
{
    MainWindowState &main = m_context.main;
    IniStore &ini = m_context.ini;
    m_timTimer->stop();
    m_reLoadTimer->stop();
    if (m_viewClusIn)
        m_viewClusIn->close();
    m_frame1->hide();
    m_browser->Stop();

    // Leaving J-Cluster keeps the page shown for the next visit (never an active ".asp" page).
    if (m_previousSource == SourceNumber::JCluster) {
        QString page = main.CurrentURL;
        if (!page.contains(main.JClusterUrl))
            page = main.JClusterUrl;
        if (!page.toUpper().contains(QStringLiteral(".ASP"))) {
            main.JClusterLastUrl = page;
            ini.IniSection = QStringLiteral("JClustcfg");
            ini.IniWrite(QStringLiteral("LastURL"), page);
        }
    }

    const QString source = QString::number(button);
    main.SourceNumber = source;
    if (source == SourceNumber::JCluster) {
        ini.IniSection = QStringLiteral("JClustcfg");
        const QString last = ini.IniRead(QStringLiteral("LastURL"));
        if (last != ini.IniSection)
            main.JClusterLastUrl = last;
    }
    main.CurrentURL = startAddress(source);
    menu(QStringLiteral("sendDxspot"))->setEnabled(true);
    menu(QStringLiteral("hlwind"))->setEnabled(true);
    menu(QStringLiteral("goTOP"))->setEnabled(false);
    m_frame1->Text4->setMaxLength(source == SourceNumber::JCluster ? 20 : 100);
    if (source != SourceNumber::JCluster)
        m_frame2->setVisible(main.HLwindowon == QStringLiteral("1") && main.SubWindowMode == 0);
    m_freshSource = true;
    layOutGrid(source);

    m_browser->Navigate(main.CurrentURL);
    m_loaded = true;
    Form_Resize();
    ini.IniSection = QStringLiteral("LastURL");
    ini.IniWrite(QStringLiteral("LastURL"), source);
    m_previousSource = source;
    m_timTimer->start();
}

void frmBrowser::connectBrowserEvents()
{
    connect(m_browser, &Browser::BeforeNavigate, this, [this](const QString &url) {
        // J-Cluster pages are followed wherever the user clicks.
        if (m_context.main.SourceNumber == SourceNumber::JCluster)
            m_context.main.CurrentURL = url;
    });
    connect(m_browser, &Browser::StatusTextChange, this, [this](const QString &text) {
        if (!text.isEmpty())
            m_panels[0]->setText(text + QLatin1Char(' ') + m_context.main.CurrentURL);
    });
    connect(m_browser, &Browser::TitleChange, this, [this](const QString &title) {
        setWindowTitle(QStringLiteral("QOLT  ") + title);
        // Panel 5 tells that the wait list watches the source shown.
        const AlertState &alert = m_context.alert;
        if (alert.ListCheck != 1)
            return;
        const QString &source = m_context.main.SourceNumber;
        const int watch = source == SourceNumber::Dxscape    ? alert.DXSC
                          : source == SourceNumber::DxSummit ? alert.DXSU
                          : source == SourceNumber::CwBoard  ? alert.CWIDO
                          : source == SourceNumber::Board50  ? alert.M50
                          : source == SourceNumber::Board144 ? alert.M2
                          : source == SourceNumber::JCluster ? alert.JC
                                                             : 0;
        m_panels[4]->setVisible(watch == 1);
    });
    connect(m_browser, &Browser::NavigateError, this, [this](const QString &url) {
        // A page that cannot be had shows the local notice page instead; a missing notice page
        // is not tried again, so a failure never turns into an endless round of retries.
        const QString notice = QUrl::fromLocalFile(m_context.homeFile(LocalFile::NavigationErrorPage)).toString();
        if (url != notice)
            m_browser->Navigate(notice);
    });
}

void frmBrowser::timTimer_Timer()
{
    // Waits until the browser has gone idle, then starts the 60-second reload for the boards.
    if (m_browser->Busy())
        return;
    m_timTimer->stop();
    const QString &source = m_context.main.SourceNumber;
    const bool board = source == SourceNumber::CwBoard || source == SourceNumber::Board50 || source == SourceNumber::Board144;
    if (board && menu(QStringLiteral("sec60"))->isChecked())
        m_reLoadTimer->start(60000);
    else
        m_reLoadTimer->stop();
}

void frmBrowser::reLoadTimer_Timer()
{
    if (m_loaded)
        m_browser->Navigate(m_context.main.CurrentURL);
}

} // namespace qolt
