#include "windows/main/SourcePages.h"

#include "core/PageProblem.h"
#include "model/AppContext.h"
#include "model/GridLayouts.h"
#include "platform/browser/Browser.h"
#include "platform/text/Cp932.h"
#include "platform/transfer/PageFetch.h"
#include "platform/transfer/RequestUrl.h"
#include "platform/transfer/Transfer.h"
#include "settings/IniSections.h"
#include "windows/ProgramServices.h"
#include "windows/alerts/WaitListIndicators.h"
#include "windows/main/MainGridMouse.h"
#include "windows/main/PostingPanel.h"
#include "windows/main/PostingPart.h"

#include <QActionGroup>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QUrl>

namespace qolt {

SourcePages::SourcePages(ProgramServices &services, SpotGrid &grid, PostingPart &posting,
    const Widgets &widgets, Window window, QObject *parent)
    : QObject(parent)
    , m_services(services)
    , m_context(services.context)
    , m_grid(grid)
    , m_posting(posting)
    , m_w(widgets)
    , m_window(std::move(window))
    , m_gridLayout(m_context, grid, widgets.gridView, widgets.frame2, widgets.frame1, widgets.mainWindow)
{
    m_gridMouse = new MainGridMouse(
        m_context.main, grid, widgets.gridView, [this](const QString &url) { emit pageDispatched(url); },
        this);
    m_timTimer = new QTimer(this);
    m_timTimer->setObjectName(QStringLiteral("timTimer"));
    m_timTimer->setInterval(10);
    connect(m_timTimer, &QTimer::timeout, this, &SourcePages::timTimer_Timer);
    m_reLoadTimer = new QTimer(this);
    m_reLoadTimer->setObjectName(QStringLiteral("reLoadTimer"));
    connect(m_reLoadTimer, &QTimer::timeout, this, &SourcePages::reLoadTimer_Timer);
    m_pageFetch = new PageFetch(this);

    buildToolbar();
    connectBrowserEvents();
    connectPageMenus();
}

SourcePages::~SourcePages() = default;

void SourcePages::buildToolbar()
{
    static const char *const captions[]
        = { "DXSCAPE", "DXSummit", "CW移動情報", "50MHzﾘｱﾙﾀｲﾑ", "2mﾘｱﾙﾀｲﾑ情報", "Ｊ－クラスタ" };
    // Blanks at the end give every button the same width in the system's character widths.
    qsizetype widest = 0;
    for (const char *caption : captions)
        widest = qMax(widest, cp932Length(QString::fromUtf8(caption)));
    m_sourceButtons = new QActionGroup(this);
    m_sourceButtons->setExclusive(true);
    for (int i = 1; i <= 6; ++i) {
        const QString caption = QString::fromUtf8(captions[i - 1]);
        QAction *button
            = m_w.toolbar->addAction(caption + QString(widest - cp932Length(caption), QLatin1Char(' ')));
        button->setObjectName(QStringLiteral("Button%1").arg(i));
        button->setCheckable(true);
        m_sourceButtons->addAction(button);
        connect(button, &QAction::triggered, this, [this, i] { Toolbar1_ButtonClick(i); });
    }
}

void SourcePages::pressSourceButton(Source source)
{
    const QString name = QStringLiteral("Button%1").arg(int(source));
    for (QAction *button : m_sourceButtons->actions())
        button->setChecked(source != Source::None && button->objectName() == name);
}

void SourcePages::loadFirstPage()
{
    m_w.browser->Navigate(m_context.main.CurrentURL);
    m_timTimer->start();
    m_loaded = true;
    m_previousSource = m_context.main.SourceNumber;
}

void SourcePages::Toolbar1_ButtonClick(int button)
{
    MainWindowState &main = m_context.main;
    IniStore &ini = m_context.ini;
    m_window.leaveSource();
    m_timTimer->stop();
    m_reLoadTimer->stop();
    m_posting.hidePanel();
    m_dispatcher.switchSource();
    // Nothing of the previous source stays: neither its texts nor its "new" colours.
    for (int row = 0; row < m_grid.Rows(); ++row)
        for (int col = 0; col < m_grid.Cols(); ++col)
            m_grid.setTextMatrix(row, col, QString());
    if (m_grid.Rows() > 1)
        m_grid.paintRows(1, m_grid.Rows() - 1, kOldRowColor);
    m_w.inet1->Cancel();
    m_w.browser->Stop();
    m_transferBusy = false;
    m_context.alert.ToolNotified = 0;

    // Leaving J-Cluster needs no step of its own: the last spot page that came in was remembered
    // when it was dispatched, and nothing else (an error, the top page) is ever kept.

    const Source source = sourceFromNumber(QString::number(button));
    main.SourceNumber = source;
    m_posting.sourceChosen(source);
    if (source == Source::JCluster) {
        if (const auto last = ini.readOptional(IniSection::JClustcfg, QStringLiteral("LastURL")))
            main.JClusterLastUrl = *last;
    }
    main.CurrentURL = main.startAddress(source);
    menu(MenuItem::sendDxspot)->setEnabled(true);
    menu(MenuItem::hlwind)->setEnabled(true);
    menu(MenuItem::goTOP)->setEnabled(false);
    if (source != Source::JCluster)
        m_w.frame2->setVisible(main.dataPanelShown && main.SubWindowMode == 0);
    m_dispatcher.setFreshSource(1);
    m_gridLayout.layOut(source);

    m_w.browser->Navigate(main.CurrentURL);
    m_loaded = true;
    m_window.relayout();
    ini.write(IniSection::LastURL, QStringLiteral("LastURL"), sourceNumberText(source));
    const Source previous = m_previousSource;
    m_previousSource = source;
    m_timTimer->start();
    emit sourceSwitched(previous, source);
}

void SourcePages::chooseCluster()
{
    stopTimers();
    m_w.inet1->Cancel();
    m_w.browser->Stop();
    m_transferBusy = false;
    m_posting.hidePanel();
    m_context.alert.ToolNotified = 0;
    // The cluster's 25 rows stand in the data panel at the size of the DX pages' grid (a fresh
    // start straight onto this source has laid out no other grid), the panel on top of the console.
    m_gridLayout.setSize(3100, 9105, 10600);
    m_window.showCluster();
    m_window.relayout();
    emit sourceSwitched(m_previousSource, Source::Cluster);
}

void SourcePages::connectBrowserEvents()
{
    Browser *browser = m_w.browser;
    connect(browser, &Browser::DocumentComplete, this, &SourcePages::DocumentComplete);
    connect(browser, &Browser::BeforeNavigate, this, [this](const QString &url) {
        // J-Cluster pages are followed wherever the user clicks.
        if (m_context.main.SourceNumber == Source::JCluster)
            m_context.main.CurrentURL = url;
    });
    connect(browser, &Browser::StatusTextChange, this, [this](const QString &text) {
        if (!text.isEmpty())
            m_w.addressPanel->setText(text + QLatin1Char(' ') + m_context.main.CurrentURL);
    });
    connect(browser, &Browser::TitleChange, this, [this](const QString &title) {
        m_w.mainWindow->setWindowTitle(QStringLiteral("QOLT  ") + title);
        // Panel 5 tells that the wait list watches the source shown.
        const AlertState &alert = m_context.alert;
        if (alert.ListCheck != 1)
            return;
        m_w.waitListPanel->setVisible(
            mainWindowWaitListIndicator(alert, m_context.main.SourceNumber).value_or(false));
    });
    connect(browser, &Browser::NavigateError, this, [this](const QString &url) {
        // A page that cannot be had shows the local notice page instead; a missing notice page
        // is not tried again, so a failure never turns into an endless round of retries.
        // The shipped notice page is put into the program's folder when it is missing there.
        const QString path = m_context.homeFile(LocalFile::NavigationErrorPage);
        if (!QFile::exists(path))
            QFile::copy(QStringLiteral(":/qolt/help/qrx.htm"), path);
        const QString notice = QUrl::fromLocalFile(path).toString();
        if (url != notice)
            m_w.browser->Navigate(notice);
    });
}

void SourcePages::timTimer_Timer()
{
    // Waits until the browser has gone idle, then starts the 60-second reload for the boards.
    if (m_w.browser->Busy())
        return;
    m_timTimer->stop();
    if (isBoardSource(m_context.main.SourceNumber) && menu(MenuItem::sec60)->isChecked())
        startReload();
    else
        m_reLoadTimer->stop();
}

void SourcePages::reLoadTimer_Timer()
{
    // Never while Inet1 is receiving or the last page's second fetch runs: that comes first.
    if (m_loaded && !m_transferBusy && !m_pageFetch->running())
        m_w.browser->Navigate(m_context.main.CurrentURL);
}

void SourcePages::startReload()
{
    m_reLoadTimer->start(m_reloadIntervalMs);
}

void SourcePages::stopTimers()
{
    m_timTimer->stop();
    m_reLoadTimer->stop();
}

void SourcePages::forgetTransfer()
{
    m_transferBusy = false;
}

void SourcePages::cancelFetch()
{
    m_pageFetch->cancel();
}

void SourcePages::DocumentComplete()
{
    MainWindowState &main = m_context.main;
    if (main.SubWindowMode != 0 || main.SourceNumber == Source::Cluster) {
        emit pageDispatched(main.CurrentURL);
        // A sub-window reads the sites itself meanwhile; the live cluster's console and grid stand
        // in front of whatever page the browser behind them finished.
        return;
    }
    const Source source = main.SourceNumber;
    const QString url = main.CurrentURL;
    const QString upperUrl = url.toUpper();
    const bool jcluster = source == Source::JCluster;
    const bool nonSpot = PageText::IsNonSpotPage(source, upperUrl);
    const bool english = upperUrl.contains(QStringLiteral("ENG.HTML"));
    if (nonSpot) {
        m_w.frame2->hide();
        m_posting.hidePanel();
        menu(MenuItem::goTOP)->setEnabled(false);
    } else {
        if (main.dataPanelShown)
            m_w.frame2->show();
        if (jcluster && english)
            menu(MenuItem::sendDxspot)->setEnabled(true);
        if (jcluster)
            menu(MenuItem::goTOP)->setEnabled(true);
    }

    // The parsers read the raw page, fetched again; a failed fetch leaves it empty. The window
    // goes on painting and taking input meanwhile; the dispatch continues when the page is in.
    m_pageFetch->start(requestUrl(url), m_w.inet1->RequestTimeout(),
        [this, source, url, nonSpot, english](const FetchResult &fetched) {
            m_gridMouse->dispatchWhenFree(url, [this, source, url, nonSpot, english, fetched] {
                pageFetched(source, url, nonSpot, english, fetched);
                emit pageDispatched(url);
            });
        });
}

void SourcePages::pageFetched(
    Source source, const QString &url, bool nonSpot, bool english, const FetchResult &fetched)
{
    MainWindowState &main = m_context.main;
    IniStore &ini = m_context.ini;
    // Events ran while the page was fetched: a page of another source or address, or a
    // sub-window that reads the sites itself now, is no longer this dispatch's business.
    if (main.SourceNumber != source || main.CurrentURL != url || main.SubWindowMode != 0)
        return;
    const bool jcluster = source == Source::JCluster;
    if (fetched.cut) {
        m_w.statusBar->showMessage(pageProblemText(fetched), 30000);
    }
    const QString page = fromCp932(fetched.body).toUpper();
    if (page.contains(QStringLiteral("NOT FOUND")))
        return;
    // A J-Cluster spot page that came in whole is the one the J-Cluster button brings back.
    const bool answered = fetched.ok && fetched.status >= 200 && fetched.status < 300;
    if (jcluster && answered && !nonSpot)
        PageDispatcher::rememberJClusterPage(url, main.JClusterLastUrl, ini);
    if (PageText::HasDeleteMarker(page))
        m_w.frame1->Command3->setEnabled(true);
    else if (!jcluster)
        m_w.frame1->Command3->setEnabled(false);

    AlertHandoff &alerts = m_services.alerts;
    if (!jcluster) {
        m_dispatcher.dispatchDxOrBoard(source, page, m_grid, alerts);
        return;
    }
    if (nonSpot) {
        m_w.frame2->hide();
        m_posting.hidePanel();
        menu(MenuItem::sendDxspot)->setEnabled(false);
        main.JClusterEnglish = false;
        return;
    }
    if (main.dataPanelShown)
        m_w.frame2->show();
    menu(MenuItem::sendDxspot)->setEnabled(true);
    main.JClusterEnglish = english;
    if (m_dispatcher.freshSource() == 1)
        loadJClusterWidths(
            ini, m_grid, english ? kColWidthEng : kColWidth, jclusterLayout(GridWindow::Main, english));
    if (main.JClusterEnglish != main.JClusterEnglishPrevious)
        m_window.relayout();
    main.JClusterEnglishPrevious = main.JClusterEnglish;
    m_dispatcher.dispatchJCluster(page, m_grid, alerts, m_context.programFolder());
}

void SourcePages::Inet1_StateChanged(int state)
{
    menu(MenuItem::stateFlg)->setText(QString::number(state));
    switch (state) {
    case Transfer::Receiving:
        m_transferBusy = true;
        break;
    case Transfer::ResponseReceived:
    case Transfer::Disconnected:
        m_transferBusy = false;
        break;
    case Transfer::Error:
        m_w.inet1->Cancel();
        m_transferBusy = false;
        m_posting.transferEnded(false);
        break;
    case Transfer::Completed:
        m_transferBusy = false;
        m_posting.transferEnded(true);
        break;
    default:
        break;
    }
}

void SourcePages::connectPageMenus()
{
    // The one grid stands for every main-window source, so the scans of the dispatcher reach it.
    m_context.grids.add(QStringList { SourceKey::JCLUSTER, SourceKey::DXSCAPE, SourceKey::DXSUMIT,
                            SourceKey::CWIDO, SourceKey::IN50M, SourceKey::IN144M },
        &m_grid);
    connect(m_w.inet1, &Transfer::StateChanged, this, &SourcePages::Inet1_StateChanged);
    MainWindowState &main = m_context.main;
    IniStore &ini = m_context.ini;
    connect(menu(MenuItem::reload), &QAction::triggered, this, [this, &main] {
        if (main.SourceNumber != Source::JCluster)
            main.CurrentURL = main.startAddress(main.SourceNumber);
        m_w.browser->Navigate(main.CurrentURL);
    });
    connect(menu(MenuItem::goTOP), &QAction::triggered, this, [this, &main, &ini] {
        m_dispatcher.setFreshSource(1);
        if (main.SourceNumber != Source::JCluster)
            return;
        saveJClusterWidths(ini, m_grid, main.JClusterEnglish ? kColWidthEng : kColWidth);
        main.JClusterEnglish = false;
        m_dispatcher.jclusterState().lastTopSerial = 0;
        m_w.browser->Stop();
        main.CurrentURL = main.JClusterUrl;
        m_w.browser->Navigate(main.CurrentURL);
    });
    const auto chooseDxscape = [this, &main, &ini](bool japan) {
        main.DxscapeUrl = japan ? m_context.sites.dxscapeJapanPage() : m_context.sites.dxscapeWorldPage();
        menu(MenuItem::JA25)->setChecked(japan);
        menu(MenuItem::WW25)->setChecked(!japan);
        if (main.SourceNumber == Source::Dxscape) {
            main.CurrentURL = main.DxscapeUrl;
            m_w.browser->Navigate(main.CurrentURL);
        }
        ini.write(IniSection::tgURL, QStringLiteral("DXSCAPE_URL1"), main.DxscapeUrl);
        // The domestic-and-DX sub-window shows the chosen page at once.
        if (main.SubWindowMode == 2)
            m_window.dxscapeChanged();
    };
    connect(menu(MenuItem::JA25), &QAction::triggered, this, [chooseDxscape] { chooseDxscape(true); });
    connect(menu(MenuItem::WW25), &QAction::triggered, this, [chooseDxscape] { chooseDxscape(false); });
    const auto writeMode = [this, &ini] {
        const auto text = [](bool on) { return on ? QStringLiteral("True") : QStringLiteral("False"); };
        ini.write(IniSection::WWWTimer, QStringLiteral("WWWTM00"), text(menu(MenuItem::sec00)->isChecked()));
        ini.write(IniSection::WWWTimer, QStringLiteral("WWWTM60"), text(menu(MenuItem::sec60)->isChecked()));
    };
    connect(menu(MenuItem::sec60), &QAction::triggered, this, [this, &main, writeMode] {
        menu(MenuItem::sec60)->setChecked(true);
        menu(MenuItem::sec00)->setChecked(false);
        m_reLoadTimer->setInterval(m_reloadIntervalMs);
        writeMode();
        if (isBoardSource(main.SourceNumber))
            m_reLoadTimer->start();
    });
    connect(menu(MenuItem::sec00), &QAction::triggered, this, [this, writeMode] {
        menu(MenuItem::sec00)->setChecked(true);
        menu(MenuItem::sec60)->setChecked(false);
        m_reLoadTimer->stop();
        m_reLoadTimer->setInterval(0);
        writeMode();
    });
}

} // namespace qolt
