// frmBrowser posting: the posting panel Frame1 at work (showing it per source, the post and
// withdraw buttons, the label clicks, the character filters of the boxes, the own call and place
// saved at every change) and the keys the window takes before its controls see them.

#include "windows/main/frmBrowser.h"

#include "windows/main/ClusterPart.h"

#include "model/AppContext.h"
#include "model/SourceKeys.h"
#include "platform/browser/Browser.h"
#include "platform/channel/MessageWindow.h"
#include "platform/desktop/Desktop.h"
#include "platform/transfer/Transfer.h"
#include "posting/PostAddresses.h"
#include "posting/PostFields.h"
#include "posting/SpotPoster.h"
#include "settings/IniSections.h"
#include "windows/main/PostingPanel.h"
#include "windows/main/SpotGridView.h"
#include "windows/viewers/ViewClusIn.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>

namespace qolt {

namespace {

bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}
bool isUpper(QChar c)
{
    return c >= QLatin1Char('A') && c <= QLatin1Char('Z');
}
bool isLower(QChar c)
{
    return c >= QLatin1Char('a') && c <= QLatin1Char('z');
}

} // namespace

void frmBrowser::buildPosting()
{
    m_inet1 = new Transfer(this);
    m_inet1->setObjectName(QStringLiteral("Inet1"));
    m_poster = std::make_unique<SpotPoster>(*m_inet1, *this);

    PostingPanel *p = m_frame1;
    p->Text5->setMaxLength(10);
    p->Text8->setMaxLength(9);
    p->Combo3->setToolTip(QString());
    connect(menu(MenuItem::sendDxspot), &QAction::triggered, this, &frmBrowser::sendDxspot_Click);
    connect(p->Command1, &QPushButton::clicked, this, &frmBrowser::Command1_Click);
    connect(p->Command2, &QPushButton::clicked, this, &frmBrowser::Command2_Click);
    connect(p->Command3, &QPushButton::clicked, this, &frmBrowser::Command3_Click);

    // The own call and place are saved the moment they change.
    connect(p->Text5, &QLineEdit::textChanged, this, [this](const QString &text) {
        m_context.ini.write(IniSection::MyCall, QStringLiteral("MyCall"), text.trimmed());
    });
    connect(p->Text8, &QLineEdit::textChanged, this, [this](const QString &text) {
        m_context.ini.write(IniSection::MyCall, QStringLiteral("MyQTH"), text.trimmed());
    });

    for (QObject *o : { static_cast<QObject *>(p->Text1), static_cast<QObject *>(p->Text2),
             static_cast<QObject *>(p->Text3), static_cast<QObject *>(p->Text4),
             static_cast<QObject *>(p->Label1), static_cast<QObject *>(p->Label2),
             static_cast<QObject *>(p->Label3), static_cast<QObject *>(p->Label4) })
        o->installEventFilter(this);
    // The window's keys come first, whichever control has the focus.
    qApp->installEventFilter(this);
}

void frmBrowser::ShowMessage(const QString &text)
{
    m_desktop.MsgBox(text, QStringLiteral("QOLT"));
}

void frmBrowser::EnableWithdraw()
{
    m_frame1->Command3->setEnabled(true);
}

void frmBrowser::hidePostingPanel()
{
    // The panel's keys (Alt+W, Alt+C, Alt+R, F1 to F5) and the next "Send Info" click go by the
    // flag: it is cleared wherever the panel goes, so they never act on a hidden panel.
    m_frame1->hide();
    m_panelShown = false;
}

void frmBrowser::sendDxspot_Click()
{
    if (m_viewClusIn)
        m_viewClusIn->close();
    const Source source = m_context.main.SourceNumber;
    if (source == Source::None)
        return;
    if (m_panelShown) {
        hidePostingPanel();
        return;
    }
    m_panelShown = true;
    const bool jcluster = source == Source::JCluster;
    for (QWidget *w : { static_cast<QWidget *>(m_frame1->Combo2), static_cast<QWidget *>(m_frame1->Combo3),
             static_cast<QWidget *>(m_frame1->Text8), static_cast<QWidget *>(m_frame1->Label7) })
        w->setVisible(jcluster);
    m_frame1->show();
    m_frame1->raise();
    // The DX sources take English remarks: the input method stays off in the remarks box there.
    m_frame1->Text4->setAttribute(Qt::WA_InputMethodEnabled, int(source) >= int(Source::CwBoard));
    m_frame1->Text1->setFocus();
}

namespace {

// The panel's boxes as the posting texts take them.
PostFields postFields(const PostingPanel &p, Source sourceNumber)
{
    PostFields fields = p.fields();
    fields.sourceNumber = sourceNumber;
    return fields;
}

} // namespace

void frmBrowser::Command1_Click()
{
    if (m_context.main.SourceNumber == ClusterPart::kSourceNumber) {
        const QString code = m_frame1->Text3->text().trimmed();
        // The node's echo shows in the console; the status bar says the spot went out.
        if (m_cluster->post(m_frame1->Text1->text(), m_frame1->Text2->text(),
                code.isEmpty() ? m_frame1->Text4->text() : code + u' ' + m_frame1->Text4->text()))
            m_statusBar->showMessage(QStringLiteral("DXクラスタに送信しました"), 30000);
        return;
    }
    m_poster->Post(postFields(*m_frame1, m_context.main.SourceNumber), PostAddresses::fromContext(m_context));
}

void frmBrowser::Command2_Click()
{
    for (QLineEdit *box : { m_frame1->Text1, m_frame1->Text2, m_frame1->Text3, m_frame1->Text4 })
        box->clear();
    m_frame1->Combo2->setCurrentIndex(0);
    m_frame1->Combo3->setCurrentIndex(0);
    m_frame1->Text1->setFocus();
}

void frmBrowser::Command3_Click()
{
    // A withdrawal cannot be taken back: the user says yes first.
    if (!m_desktop.AskYesNo(QStringLiteral("書き込んだ情報を取り消しますか？"), QStringLiteral("QOLT")))
        return;
    m_poster->Withdraw(
        postFields(*m_frame1, m_context.main.SourceNumber), PostAddresses::fromContext(m_context));
}

bool frmBrowser::eventFilter(QObject *watched, QEvent *event)
{
    // While the window is taken down its controls die one by one: their last events are not ours.
    if (m_tearingDown)
        return QMainWindow::eventFilter(watched, event);
    // The application-wide filter sees every object's events, dying objects' too: `watched` is only
    // looked at for the few events the window takes.
    const auto widgetOf = [](QObject *o) { return o->isWidgetType() ? static_cast<QWidget *>(o) : nullptr; };
    if (event->type() == QEvent::ShortcutOverride) {
        QWidget *widget = widgetOf(watched);
        // The buttons' own Alt shortcuts would fire later and from a timer: the window keeps
        // its keys, so the key press comes to windowKey below.
        if (widget && widget->window() == this && windowKey(static_cast<QKeyEvent *>(event), false)) {
            event->accept();
            return true;
        }
        return false;
    }
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        QWidget *widget = widgetOf(watched);
        // The window's keys come before any control of the window sees them. A key no control
        // takes travels on to the parents; windowKey only acts when it takes the key, so seeing
        // it again there does nothing twice.
        if (widget && widget->window() == this && windowKey(key))
            return true;
        for (QLineEdit *box : { m_frame1->Text1, m_frame1->Text2, m_frame1->Text3, m_frame1->Text4 })
            if (watched == box)
                return boxKey(box, key);
        return false;
    }
    if (event->type() == QEvent::MouseButtonPress) {
        const QList<std::pair<QLabel *, QLineEdit *>> labels { { m_frame1->Label1, m_frame1->Text1 },
            { m_frame1->Label2, m_frame1->Text2 }, { m_frame1->Label3, m_frame1->Text3 },
            { m_frame1->Label4, m_frame1->Text4 } };
        for (const auto &[label, box] : labels) {
            if (watched == label) {
                box->clear();
                box->setFocus();
                return true;
            }
        }
    }
    // The client area also changes size without the window doing so (a toolbar shown or hidden
    // below it): its bars and panels are laid out again.
    if (watched == m_client && event->type() == QEvent::Resize) {
        Form_Resize();
        return false;
    }
    if (m_gridView && gridMouse(watched, event))
        return true;
    if (m_gridView && (watched == m_gridView->viewport() || watched == m_gridView))
        return gridEvent(event);
    return QMainWindow::eventFilter(watched, event);
}

bool frmBrowser::windowKey(QKeyEvent *event, bool act)
{
    const Qt::KeyboardModifiers mods
        = event->modifiers() & (Qt::AltModifier | Qt::ControlModifier | Qt::ShiftModifier);
    const int key = event->key();
    if (key == Qt::Key_Escape && mods == Qt::NoModifier) {
        if (!act)
            return true;
        hidePostingPanel();
        m_browser->Stop();
        m_transferBusy = false; // a post whose answer never came no longer holds up the reload
        m_context.alert.ScanBusy = 0; // breaks a wait for a scan that never ends
        return true;
    }
    if (key == Qt::Key_Insert && mods == Qt::NoModifier) {
        if (!act)
            return true;
        m_insertFlag = m_insertFlag == 0 ? 1 : 0;
        m_panels[1]->setText(m_insertFlag == 0 ? QStringLiteral("上書き") : QStringLiteral("挿入"));
        return true;
    }
    if (key == Qt::Key_Z && mods == (Qt::ControlModifier | Qt::AltModifier)) {
        if (act)
            endAtOnce();
        return true;
    }
    if (!m_panelShown)
        return false;
    if (mods == Qt::AltModifier) {
        if (key != Qt::Key_C && key != Qt::Key_W && key != Qt::Key_R)
            return false;
        if (!act)
            return true;
        switch (key) {
        case Qt::Key_C:
            Command2_Click();
            return true;
        case Qt::Key_W:
            Command1_Click();
            return true;
        case Qt::Key_R:
            Command4_Click();
            return true;
        default:
            return false;
        }
    }
    if (mods == Qt::NoModifier) {
        if (key == Qt::Key_F5)
            return rigKey(act);
        if (key < Qt::Key_F1 || key > Qt::Key_F4)
            return false;
        if (!act)
            return true;
        switch (key) {
        case Qt::Key_F1:
            m_frame1->Text1->setFocus();
            return true;
        case Qt::Key_F2:
            m_frame1->Text2->setFocus();
            return true;
        case Qt::Key_F3:
            m_frame1->Text3->setFocus();
            return true;
        case Qt::Key_F4:
            m_frame1->Text4->setFocus();
            return true;
        default:
            return false;
        }
    }
    return false;
}

bool frmBrowser::boxKey(QLineEdit *box, QKeyEvent *event)
{
    const int key = event->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        QLineEdit *next = box == m_frame1->Text1 ? m_frame1->Text2
            : box == m_frame1->Text2             ? m_frame1->Text3
            : box == m_frame1->Text3             ? m_frame1->Text4
                                                 : m_frame1->Text1;
        next->setFocus();
        return true;
    }
    const bool remarks = box == m_frame1->Text4;
    const bool backspace = key == Qt::Key_Backspace;
    const QString text = event->text();
    // Keys that type nothing (arrows, Delete, Home ...) keep their usual meaning.
    if (!backspace && (text.isEmpty() || text.at(0) < QLatin1Char(' ')))
        return false;

    QString typed = text;
    if (!remarks && !backspace) {
        const QChar c = text.at(0);
        const bool allowed = text.size() == 1
            && (isDigit(c) || (box == m_frame1->Text1 && (c == QLatin1Char(',') || c == QLatin1Char('.')))
                || (box == m_frame1->Text2 && c == QLatin1Char('/'))
                || (box != m_frame1->Text1 && (isUpper(c) || isLower(c))));
        if (!allowed)
            return true; // dropped
        typed = text.toUpper();
    }

    // Overwrite: the character after the caret is selected, so that the key replaces it. The
    // remarks box does so only in overwrite mode, where Backspace first steps back one character.
    if (!remarks || m_insertFlag == 0) {
        int at = box->hasSelectedText() ? box->selectionStart() : box->cursorPosition();
        if (remarks && backspace && !box->hasSelectedText() && at > 0)
            --at;
        if (!box->hasSelectedText() && at < box->text().size())
            box->setSelection(at, 1);
    }
    if (backspace)
        box->backspace();
    else
        box->insert(typed);
    return true;
}

void frmBrowser::endAtOnce()
{
    // Ends without the shutdown: nothing is saved, no window position written, also not by the
    // windows (alert settings, pop-up) that would write theirs as they go.
    m_context.ini.stopWriting();
    m_messageWindow.reset();
    m_inet1->Cancel();
    m_browser->Stop();
    m_timTimer->stop();
    m_reLoadTimer->stop();
    m_unloaded = true;
    QCoreApplication::exit(0);
}

} // namespace qolt
