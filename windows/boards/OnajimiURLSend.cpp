// OnajimiURL's send panel: the post to the QRV board and its fast reloading, the delete of one of
// the user's posts, the same announcement on the CW portable-operation board, the window's keys,
// the typing rules of the fields, the delete key kept in the settings and the colour menu.

#include "windows/boards/OnajimiURL.h"

#include "model/AppContext.h"
#include "platform/browser/Browser.h"
#include "platform/desktop/Desktop.h"
#include "platform/text/VbString.h"
#include "platform/transfer/Transfer.h"
#include "posting/QrvBoardPost.h"
#include "posting/SsbBoardPost.h"
#include "settings/IniSections.h"
#include "windows/boards/QrvSendPanel.h"

#include <QAction>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace qolt {

namespace {

// Runs the send panel's actions on the window's shared state. Command1 builds the message from the
// four fields and posts it on Inet1; afterPostSent then sets m_fastCounter and a one-second reload
// pace. Command3 deletes a post the same way at 1.5 s. Command5 and Command6 use Inet3 for the CW
// board, and the flags m_postedQrv and m_postedCw clear the fields once both the QRV and the CW
// post have gone. windowKey and boxKey decide the window's keys and the fields' typing, and the
// delete key and colour are written to the settings under this board's keys.
const QString kDeleteKeySection = IniSection::WAVPOS;
// Error numbers shown before " - Busy": the transfer control was still busy, or refused the request.
constexpr int kStillExecuting = 35764;
constexpr int kRequestRefused = 35750;
// The reload timer's pace after a post and after a delete; Command1 also uses kFastPostMs when it
// only reloads.
constexpr int kFastPostMs = 1000;
constexpr int kFastDeleteMs = 1500;

// ASCII digits only: full-width or other Unicode digits fail here, unlike QChar::isDigit.
bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// ASCII letters only, so full-width or accented letters are dropped by boxKey.
bool isLetter(QChar c)
{
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

} // namespace

// m_frame1 must already exist: the buttons are read from it.
void OnajimiURL::buildSendPanel()
{
    QrvSendPanel *p = m_frame1;
    connect(p->Command1, &QPushButton::clicked, this, &OnajimiURL::Command1_Click);
    connect(p->Command2, &QPushButton::clicked, this, &OnajimiURL::Command2_Click);
    connect(p->Command3, &QPushButton::clicked, this, &OnajimiURL::Command3_Click);
    connect(p->Command4, &QPushButton::clicked, this, &OnajimiURL::Command4_Click);
    connect(p->Command5, &QPushButton::clicked, this, &OnajimiURL::Command5_Click);
    connect(p->Command6, &QPushButton::clicked, this, &OnajimiURL::Command6_Click);
}

// Only frequency, call, code and remarks are cleared; My Call (Text5) and the delete key (Text6)
// stay.
void OnajimiURL::clearFields()
{
    for (QLineEdit *box : { m_frame1->Text1, m_frame1->Text2, m_frame1->Text3, m_frame1->Text4 })
        box->clear();
}

void OnajimiURL::showBusy(Transfer &transfer)
{
    // Asked after Execute has returned false: a transfer still at work gives kStillExecuting, any
    // other refusal kRequestRefused.
    const int error = transfer.StillExecuting() ? kStillExecuting : kRequestRefused;
    m_services.desktop->MsgBox(QString::number(error) + qrvpost::BusySuffix, QStringLiteral("QOLT"));
}

void OnajimiURL::Command1_Click()
{
    QrvSendPanel *p = m_frame1;
    // The form code comes from the board page last fetched into m_board. It is read before the
    // checks, though only the QRV post uses it.
    const QString formCode = qrvpost::formCode(m_board.pageText(), m_board.upperPageText());
    // Taken from the field on every click, even when the post is then refused, so m_deleteKey
    // follows what Text6 holds.
    m_deleteKey = vb::Trim(p->Text6->text());
    const QString message
        = qrvpost::boardMessage(p->Text1->text(), p->Text2->text(), p->Text3->text(), p->Text4->text());
    // A too-long message returns before the timer is stopped, so reloading goes on at its
    // interval.
    if (message.size() > (m_ssb ? ssbpost::kMaxMessage : qrvpost::kMaxMessage)) {
        m_services.desktop->MsgBox(qrvpost::TooLong, QStringLiteral("QOLT"));
        return;
    }
    // The timer stops before any request so that no fetch runs while the post is started; each
    // path below starts it again, at 1 s or at the chosen interval.
    m_timer1->stop();
    const QString name = vb::Trim(p->Text5->text());
    if (vb::Trim(message).isEmpty() || m_deleteKey.isEmpty() || name.isEmpty()) {
        // Nothing to post: the button only reloads, and the board is fetched a second later.
        m_browser->Navigate(boardUrl());
        m_timer1->start(kFastPostMs);
        p->Text4->setFocus();
        return;
    }
    if (m_ssb) {
        postToSsbBoard(message, name);
        return;
    }
    const QString body = qrvpost::postBody(formCode, name, message, m_colourIndex, m_deleteKey);
    // Only the QRV post passes CRLF as a fourth argument; the SSB post and the deletes pass none.
    if (!m_inet1->Execute(boardUrl(), QStringLiteral("POST"), body, QStringLiteral("\r\n"))) {
        showBusy(*m_inet1);
        m_postedQrv = false;
        // The reload timer was stopped for the post: it runs on at the chosen interval.
        m_timer1->start(reloadInterval());
        return;
    }
    // A QRV post counts toward the pair: whichever of this and the CW board post comes second
    // clears the fields and resets both flags.
    afterPostSent();
    m_postedQrv = true;
    if (m_postedCw) {
        clearFields();
        m_postedQrv = m_postedCw = false;
    }
}

void OnajimiURL::afterPostSent()
{
    // Fast reloads show the post soon; without a call the frequency, code and message go, and the
    // message box takes the next one.
    QrvSendPanel *p = m_frame1;
    m_postOut = true; // the board's answer goes to the status bar
    m_fastCounter = 1;
    m_timer1->start(kFastPostMs);
    if (vb::Trim(p->Text2->text()).isEmpty()) {
        p->Text1->clear();
        p->Text3->clear();
        p->Text4->clear();
    }
    p->Text4->setFocus();
}

void OnajimiURL::postToSsbBoard(const QString &message, const QString &name)
{
    // The SSB body takes the board id from the main settings and goes to the posting address
    // derived from boardUrl(), not to boardUrl() itself.
    const QString body
        = ssbpost::postBody(m_context.main.SsbBoardId, m_deleteKey, name, m_colourIndex, message);
    if (!m_inet1->Execute(ssbpost::postingUrl(boardUrl()), QStringLiteral("POST"), body)) {
        showBusy(*m_inet1);
        m_timer1->start(reloadInterval());
        return;
    }
    // m_postedQrv is left alone here, so the CW-board pairing applies to the QRV board only.
    afterPostSent();
}

// ALL Clear, also reached by Alt+C.
void OnajimiURL::Command2_Click()
{
    clearFields();
    m_frame1->Text4->setFocus();
}

void OnajimiURL::Command3_Click()
{
    QrvSendPanel *p = m_frame1;
    // m_deleteKey is set only by Command1 or TESTH_Click, so a key just typed into Text6 counts
    // only after one of them has run.
    if (m_deleteKey.isEmpty()) {
        m_services.desktop->MsgBox(qrvpost::NoDeleteKey, QStringLiteral("QOLT"));
        p->Text4->setFocus();
        return;
    }
    const QString number = m_services.desktop->InputBox(qrvpost::DeletePrompt, QStringLiteral("QOLT"), {});
    // An empty answer ends without a message and without touching the timer.
    if (number.isEmpty())
        return;
    // The same number check serves both boards.
    if (!qrvpost::isPostNumber(number)) {
        m_services.desktop->MsgBox(qrvpost::BadPostNumber, QStringLiteral("QOLT"));
        p->Text4->setFocus();
        return;
    }
    m_timer1->stop();
    // The SSB board takes number, key and board id at its posting address; the QRV board takes
    // number and key at the board URL.
    const bool started = m_ssb
        ? m_inet1->Execute(ssbpost::postingUrl(boardUrl()), QStringLiteral("POST"),
            ssbpost::deleteBody(number, m_deleteKey, m_context.main.SsbBoardId))
        : m_inet1->Execute(boardUrl(), QStringLiteral("POST"), qrvpost::deleteBody(number, m_deleteKey));
    if (!started) {
        showBusy(*m_inet1);
        m_timer1->start(reloadInterval());
        return;
    }
    // A delete restarts fast reloading from count 1 at 1.5 s, and unlike a post leaves m_postOut
    // as it was.
    m_fastCounter = 1;
    m_timer1->start(kFastDeleteMs);
    // The fields are cleared at once, before the board has answered.
    clearFields();
    p->Text4->setFocus();
}

void OnajimiURL::Command4_Click()
{
    // Alt+R comes here too: with the button disabled (spots go to the award table) nothing is read.
    if (!m_frame1->Command4->isEnabled() || !m_services.importFromLogger)
        return;
    // No value means nothing was taken; the fields then stay as typed.
    const std::optional<BoardWindowServices::Imported> imported = m_services.importFromLogger();
    if (!imported)
        return;
    // Each imported value replaces its whole field, an empty one included.
    m_frame1->Text1->setText(imported->frequency);
    m_frame1->Text2->setText(imported->call);
    m_frame1->Text3->setText(imported->code);
    m_frame1->Text4->setText(imported->remarks);
}

void OnajimiURL::Command5_Click()
{
    QrvSendPanel *p = m_frame1;
    // The CW board post is signed with the MyCall setting, not with the panel's My Call field
    // (Text5).
    const QString name = vb::Trim(m_context.ini.read(IniSection::MyCall, QStringLiteral("MyCall")));
    const QString message
        = qrvpost::cwBoardMessage(p->Text1->text(), p->Text2->text(), p->Text3->text(), p->Text4->text());
    // An empty message or call returns silently, unlike the length check below.
    if (message.isEmpty() || name.isEmpty())
        return;
    if (message.size() > qrvpost::kMaxCwMessage) {
        m_services.desktop->MsgBox(qrvpost::CwTooLong, QStringLiteral("QOLT"));
        return;
    }
    // Inet3 carries the CW board, apart from Inet1, which carries this board's posts and deletes.
    if (!m_inet3->Execute(
            m_context.main.CwBoardUrl, QStringLiteral("POST"), qrvpost::cwBoardBody(name, message))) {
        // The CW board's paths never stop the reload timer, so none restarts it.
        showBusy(*m_inet3);
        return;
    }
    p->Text4->setFocus();
    // The other half of the pairing in Command1.
    m_postedCw = true;
    if (m_postedQrv) {
        clearFields();
        m_postedQrv = m_postedCw = false;
    }
}

void OnajimiURL::Command6_Click()
{
    // The withdrawal body carries no call or message; the fields are cleared only once it has
    // started.
    if (!m_inet3->Execute(m_context.main.CwBoardUrl, QStringLiteral("POST"), qrvpost::cwWithdrawBody())) {
        showBusy(*m_inet3);
        return;
    }
    clearFields();
    m_frame1->Text4->setFocus();
}

void OnajimiURL::TESTH_Click()
{
    // The stored key is read again on each toggle, showing or hiding, and overwrites whatever
    // Text6 holds; a key never stored leaves both m_deleteKey and the field empty.
    const std::optional<QString> stored
        = m_context.ini.readOptional(kDeleteKeySection, key("WAVLOOPang", "WAVLOOPangs"));
    m_deleteKey = stored ? qrvpost::deleteKeyFromStore(*stored) : QString();
    m_frame1->Text6->setText(m_deleteKey);
    // Visibility is tracked in m_panelShown, which the Escape key also resets.
    if (m_panelShown) {
        m_frame1->hide();
        m_panelShown = false;
    } else {
        m_frame1->show();
        m_frame1->raise();
        m_panelShown = true;
    }
}

void OnajimiURL::Text6_LostFocus()
{
    // Stored through storedDeleteKey on leaving the field; TESTH_Click turns it back with
    // deleteKeyFromStore. m_deleteKey is not updated here.
    m_context.ini.write(kDeleteKeySection, key("WAVLOOPang", "WAVLOOPangs"),
        qrvpost::storedDeleteKey(m_frame1->Text6->text()));
}

void OnajimiURL::SendCLR_Click(int index)
{
    // index must be 0 to 6; the check marks act as one radio group, and the choice is kept under
    // this board's key.
    m_colourIndex = index;
    for (int i = 0; i < 7; ++i)
        SendCLR[i]->setChecked(i == index);
    m_context.ini.write(IniSection::VIEWClusPOS, key("SendCLR", "SendCLRs"), QString::number(index));
}

bool OnajimiURL::windowKey(QKeyEvent *event, bool act)
{
    // Other modifiers, such as the keypad flag, are masked out before the comparisons.
    const Qt::KeyboardModifiers mods
        = event->modifiers() & (Qt::AltModifier | Qt::ControlModifier | Qt::ShiftModifier);
    const int key = event->key();
    // With act false the method only tells whether the key is the window's; with act true it also
    // carries it out. The answer is the same either way.
    if (mods == Qt::NoModifier && key == Qt::Key_Escape) {
        if (act) {
            m_frame1->hide();
            m_panelShown = false;
            m_context.alert.ScanBusy = 0; // breaks a wait for a scan that never ends
        }
        return true;
    }
    if (mods == Qt::NoModifier && key == Qt::Key_Insert) {
        if (act) {
            // Panel 3 shows the mode; it only changes how the remarks box types.
            m_insertFlag = m_insertFlag == 0 ? 1 : 0;
            m_panels[2]->setText(m_insertFlag == 0 ? QStringLiteral("上書き") : QStringLiteral("挿入"));
        }
        return true;
    }
    // The Alt keys work only while the panel is shown: Alt+C clears, Alt+R imports, Alt+W posts.
    if (mods == Qt::AltModifier && m_panelShown
        && (key == Qt::Key_C || key == Qt::Key_R || key == Qt::Key_W)) {
        if (act) {
            if (key == Qt::Key_C)
                Command2_Click();
            else if (key == Qt::Key_R)
                Command4_Click();
            else
                Command1_Click();
        }
        return true;
    }
    if (mods == Qt::NoModifier && key >= Qt::Key_F1 && key <= Qt::Key_F4) {
        if (act) {
            QLineEdit *const boxes[] = { m_frame1->Text1, m_frame1->Text2, m_frame1->Text3, m_frame1->Text4 };
            // F1 to F4 are consecutive key codes, so F3 gives index 2, the code box.
            boxes[key - Qt::Key_F1]->setFocus();
        }
        return true;
    }
    return false;
}

bool OnajimiURL::boxKey(QLineEdit *box, QKeyEvent *event)
{
    QrvSendPanel *p = m_frame1;
    const int key = event->key();
    // Enter cycles Text1 → Text2 → Text3 → Text4; from the remarks box or any other box it goes to
    // Text1.
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        QLineEdit *next = box == p->Text1 ? p->Text2
            : box == p->Text2             ? p->Text3
            : box == p->Text3             ? p->Text4
                                          : p->Text1;
        next->setFocus();
        return true;
    }
    const bool remarks = box == p->Text4;
    const bool backspace = key == Qt::Key_Backspace;
    const QString text = event->text();
    // Keys that type nothing (arrows, Delete, Home ...) keep their usual meaning.
    if (!backspace && (text.isEmpty() || text.at(0) < QLatin1Char(' ')))
        return false;

    QString typed = text;
    // Frequency, call and code take one ASCII character per key: digits anywhere, '.' only in the
    // frequency box, '/' only in the call box, letters only in call and code, made upper case.
    // E.g. 'a' in the call box types 'A', while '.' there is dropped.
    if (!remarks && !backspace) {
        const QChar c = text.at(0);
        const bool allowed = text.size() == 1
            && (isDigit(c) || (box == p->Text1 && c == u'.') || (box == p->Text2 && c == u'/')
                || (box != p->Text1 && isLetter(c)));
        if (!allowed)
            return true; // dropped
        typed = text.toUpper();
    }

    // Insert mode applies only to the remarks box; the other boxes always overwrite.
    if (remarks && m_insertFlag == 1) {
        // Insert mode: the remarks box types as usual.
        if (backspace)
            box->backspace();
        else
            box->insert(typed);
    } else if (remarks && backspace) {
        // Overwrite mode: Backspace only steps back.
        box->deselect();
        // Without a mark the caret moves one place left and nothing is erased.
        box->cursorBackward(false);
    } else {
        // Overwrite: the character after the caret is selected, so that the key replaces it.
        const int at = box->hasSelectedText() ? box->selectionStart() : box->cursorPosition();
        if (!backspace && !box->hasSelectedText() && at < box->text().size())
            box->setSelection(at, 1);
        if (backspace)
            box->backspace();
        else
            box->insert(typed);
    }
    // The character stays; the box warns on every key, Backspace included, while the text is too
    // long.
    if (remarks && box->text().size() > qrvpost::kMaxRemarks)
        m_services.desktop->MsgBox(qrvpost::TooLong, QStringLiteral("QOLT"));
    // True means the key was used or dropped here and goes no further.
    return true;
}

} // namespace qolt
