/*
 * Puts the posting panel to work: the constructor wires its buttons, saves the own call and place
 * on every change and filters the keys and clicks of the four spot boxes and their labels. A post
 * goes to the live cluster node through the window's callback on the cluster source, and to
 * SpotPoster everywhere else. SpotPoster answers through the PostingListener methods; SetPostSent
 * arms a flag so that transferEnded shows only the next transfer's answer. m_insertFlag decides
 * whether the remarks box overwrites.
 */
#include "windows/main/PostingPart.h"

#include "model/AppContext.h"
#include "platform/browser/Browser.h"
#include "platform/desktop/Desktop.h"
#include "platform/transfer/Transfer.h"
#include "posting/PostAddresses.h"
#include "posting/PostFields.h"
#include "posting/PostTexts.h"
#include "posting/SpotPoster.h"
#include "settings/IniSections.h"
#include "windows/main/PostingPanel.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>

namespace qolt {

namespace {

// ASCII-only tests: QChar::isDigit would also pass full-width digits typed through an input
// method, which these helpers reject.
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

// The panel's boxes as the posting texts take them.
PostFields postFields(const PostingPanel &p, Source sourceNumber)
{
    // fields() leaves the source number empty; it is filled in here.
    PostFields fields = p.fields();
    fields.sourceNumber = sourceNumber;
    return fields;
}

} // namespace

// window.panel and window.inet1 are dereferenced here, so both must be set; the poster reports
// back to this object as its listener.
PostingPart::PostingPart(AppContext &context, Desktop &desktop, const Window &window, ClusterPost clusterPost)
    : m_context(context)
    , m_desktop(desktop)
    , m_window(window)
    , m_panel(*window.panel)
    , m_clusterPost(std::move(clusterPost))
    , m_poster(std::make_unique<SpotPoster>(*window.inet1, *this))
{
    PostingPanel *p = &m_panel;
    p->Text5->setMaxLength(10);
    p->Text8->setMaxLength(9);
    p->Combo3->setToolTip(QString());
    connect(p->Command1, &QPushButton::clicked, this, &PostingPart::post);
    connect(p->Command2, &QPushButton::clicked, this, &PostingPart::clear);
    connect(p->Command3, &QPushButton::clicked, this, &PostingPart::withdraw);

    // The own call and place are saved the moment they change.
    connect(p->Text5, &QLineEdit::textChanged, this, [this](const QString &text) {
        // Written on every keystroke, trimmed; readOwnCallAndPlace's setText also fires this and
        // writes the same value back.
        m_context.ini.write(IniSection::MyCall, QStringLiteral("MyCall"), text.trimmed());
    });
    connect(p->Text8, &QLineEdit::textChanged, this, [this](const QString &text) {
        m_context.ini.write(IniSection::MyCall, QStringLiteral("MyQTH"), text.trimmed());
    });

    // The four spot boxes get their key filter and the four labels their click-to-empty through
    // eventFilter.
    for (QObject *o : { static_cast<QObject *>(p->Text1), static_cast<QObject *>(p->Text2),
             static_cast<QObject *>(p->Text3), static_cast<QObject *>(p->Text4),
             static_cast<QObject *>(p->Label1), static_cast<QObject *>(p->Label2),
             static_cast<QObject *>(p->Label3), static_cast<QObject *>(p->Label4) })
        o->installEventFilter(this);
}

PostingPart::~PostingPart() = default;

void PostingPart::ShowMessage(const QString &text)
{
    m_desktop.MsgBox(text, QStringLiteral("QOLT"));
}

void PostingPart::EnableWithdraw()
{
    m_panel.Command3->setEnabled(true);
}

void PostingPart::hidePanel()
{
    // The panel's keys (Alt+W, Alt+C, Alt+R, F1 to F5) and the next "Send Info" click go by the
    // flag: it is cleared wherever the panel goes, so they never act on a hidden panel.
    m_panel.hide();
    m_panelShown = false;
}

void PostingPart::togglePanel()
{
    // With no source chosen the item does nothing, neither showing nor hiding the panel.
    const Source source = m_context.main.SourceNumber;
    if (source == Source::None)
        return;
    if (m_panelShown) {
        hidePanel();
        return;
    }
    m_panelShown = true;
    const bool jcluster = source == Source::JCluster;
    // Style, mode and own place are shown only for J-Cluster and hidden for every other source.
    for (QWidget *w : { static_cast<QWidget *>(m_panel.Combo2), static_cast<QWidget *>(m_panel.Combo3),
             static_cast<QWidget *>(m_panel.Text8), static_cast<QWidget *>(m_panel.Label7) })
        w->setVisible(jcluster);
    m_panel.show();
    m_panel.raise();
    // The DX sources take English remarks: the input method stays off in the remarks box there.
    m_panel.Text4->setAttribute(Qt::WA_InputMethodEnabled, int(source) >= int(Source::CwBoard));
    m_panel.Text1->setFocus();
}

void PostingPart::post()
{
    if (m_context.main.SourceNumber == Source::Cluster) {
        const QString code = m_panel.Text3->text().trimmed();
        // The node's echo shows in the console; the status bar says the spot went out.
        if (m_clusterPost(m_panel.Text1->text(), m_panel.Text2->text(),
                code.isEmpty() ? m_panel.Text4->text() : code + u' ' + m_panel.Text4->text()))
            m_window.statusBar->showMessage(QStringLiteral("DXクラスタに送信しました"), 30000);
        return;
    }
    // Addresses come from the context; SpotPoster sets the post-sent flag through SetPostSent.
    m_poster->Post(postFields(m_panel, m_context.main.SourceNumber), PostAddresses::fromContext(m_context));
}

void PostingPart::clear()
{
    for (QLineEdit *box : { m_panel.Text1, m_panel.Text2, m_panel.Text3, m_panel.Text4 })
        box->clear();
    // Index 0 is each list's heading item; the own call and place are kept.
    m_panel.Combo2->setCurrentIndex(0);
    m_panel.Combo3->setCurrentIndex(0);
    m_panel.Text1->setFocus();
}

void PostingPart::withdraw()
{
    // A withdrawal cannot be taken back: the user says yes first.
    if (!m_desktop.AskYesNo(QStringLiteral("書き込んだ情報を取り消しますか？"), QStringLiteral("QOLT")))
        return;
    // Only reached after the user confirms.
    m_poster->Withdraw(
        postFields(m_panel, m_context.main.SourceNumber), PostAddresses::fromContext(m_context));
}

void PostingPart::transferEnded(bool completed)
{
    // Page fetches end here too: only a post or withdrawal has its answer shown.
    if (!m_postSent)
        return;
    // Cleared first, so a failed transfer also disarms the flag and a later page fetch is not
    // taken for the answer.
    m_postSent = false;
    if (!completed) {
        m_window.statusBar->showMessage(
            QStringLiteral("送信できませんでした：サイトから応答がありません"), 30000);
        return;
    }
    Transfer &inet1 = *m_window.inet1;
    m_window.statusBar->showMessage(
        posting::postAnswerText(inet1.ResponseCode(), inet1.GetChunk(64 * 1024)), 30000);
    if (m_context.main.SourceNumber != Source::JCluster)
        m_window.browser->Refresh();
}

// Alt+C clears and Alt+W posts; any other Alt key and any other modifier mix are refused; F1 to F4
// focus a box. With act false the answer alone lets the caller decide whether to take the key.
bool PostingPart::panelKey(int key, Qt::KeyboardModifiers mods, bool act)
{
    if (mods == Qt::AltModifier) {
        if (key != Qt::Key_C && key != Qt::Key_W)
            return false;
        if (act) {
            if (key == Qt::Key_C)
                clear();
            else
                post();
        }
        return true;
    }
    if (mods != Qt::NoModifier)
        return false;
    QLineEdit *box = key == Qt::Key_F1 ? m_panel.Text1
        : key == Qt::Key_F2            ? m_panel.Text2
        : key == Qt::Key_F3            ? m_panel.Text3
        : key == Qt::Key_F4            ? m_panel.Text4
                                       : nullptr;
    if (!box)
        return false;
    if (act)
        box->setFocus();
    return true;
}

bool PostingPart::eventFilter(QObject *watched, QEvent *event)
{
    // Key presses on the labels fall through to false and keep their normal handling.
    if (event->type() == QEvent::KeyPress) {
        for (QLineEdit *box : { m_panel.Text1, m_panel.Text2, m_panel.Text3, m_panel.Text4 })
            if (watched == box)
                return boxKey(box, static_cast<QKeyEvent *>(event));
        return false;
    }
    if (event->type() == QEvent::MouseButtonPress) {
        const QList<std::pair<QLabel *, QLineEdit *>> labels { { m_panel.Label1, m_panel.Text1 },
            { m_panel.Label2, m_panel.Text2 }, { m_panel.Label3, m_panel.Text3 },
            { m_panel.Label4, m_panel.Text4 } };
        for (const auto &[label, box] : labels) {
            if (watched == label) {
                // A click on a label empties its box and focuses it; returning true consumes the
                // click.
                box->clear();
                box->setFocus();
                return true;
            }
        }
    }
    return false;
}

bool PostingPart::boxKey(QLineEdit *box, QKeyEvent *event)
{
    const int key = event->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        // Enter cycles the boxes Text1, Text2, Text3, Text4, then back to Text1.
        QLineEdit *next = box == m_panel.Text1 ? m_panel.Text2
            : box == m_panel.Text2             ? m_panel.Text3
            : box == m_panel.Text3             ? m_panel.Text4
                                               : m_panel.Text1;
        next->setFocus();
        return true;
    }
    const bool remarks = box == m_panel.Text4;
    const bool backspace = key == Qt::Key_Backspace;
    const QString text = event->text();
    // Keys that type nothing (arrows, Delete, Home ...) keep their usual meaning.
    if (!backspace && (text.isEmpty() || text.at(0) < QLatin1Char(' ')))
        return false;

    QString typed = text;
    if (!remarks && !backspace) {
        const QChar c = text.at(0);
        // Frequency takes digits, "," and "."; call takes digits, letters and "/"; code takes
        // digits and letters; a multi-character text is refused. Letters are upper-cased, so "j"
        // goes in as "J".
        const bool allowed = text.size() == 1
            && (isDigit(c) || (box == m_panel.Text1 && (c == QLatin1Char(',') || c == QLatin1Char('.')))
                || (box == m_panel.Text2 && c == QLatin1Char('/'))
                || (box != m_panel.Text1 && (isUpper(c) || isLower(c))));
        if (!allowed)
            return true; // dropped
        typed = text.toUpper();
    }

    // Overwrite: the character after the caret is selected, so that the key replaces it. The
    // remarks box does so only in overwrite mode, where Backspace first steps back one character.
    if (!remarks || m_insertFlag == 0) {
        // Trace for "7050" with the caret at 1: typing "1" selects the "0" and insert replaces it,
        // giving "7150". In the other boxes Backspace also selects the character after the caret,
        // so with the caret at 2 it removes the "5", giving "700".
        int at = box->hasSelectedText() ? box->selectionStart() : box->cursorPosition();
        // The remarks box steps back one first: with the caret at 3 it selects character 2, which
        // Backspace then removes as a plain Backspace would.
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

void PostingPart::fillLists()
{
    // Cleared first so that a second call does not add the items twice.
    m_panel.Combo2->clear();
    m_panel.Combo2->addItems({ QStringLiteral("運用ｽﾀｲﾙ"), QStringLiteral("QRP"), QStringLiteral("モービル"),
        QStringLiteral("サテライト"), QStringLiteral("EME"), QStringLiteral("移動運用"),
        QStringLiteral("固定局") });
    m_panel.Combo3->clear();
    m_panel.Combo3->addItems({ QStringLiteral("Mode選択"), QStringLiteral("SSB"), QStringLiteral("CW"),
        QStringLiteral("FM"), QStringLiteral("AM"), QStringLiteral("RTTY"), QStringLiteral("PSK"),
        QStringLiteral("SSTV"), QStringLiteral("WS"), QStringLiteral("WiRES"), QStringLiteral("ATV"),
        QStringLiteral("BEACON"), QStringLiteral("TV Stn") });
}

void PostingPart::readOwnCallAndPlace()
{
    // setText fires textChanged, so each value read is written back trimmed.
    m_panel.Text5->setText(m_context.ini.read(IniSection::MyCall, QStringLiteral("MyCall")));
    m_panel.Text8->setText(m_context.ini.read(IniSection::MyCall, QStringLiteral("MyQTH")));
}

void PostingPart::placePanel()
{
    // Without a stored top the panel goes to its home corner, a stored left or not.
    const IniStore &ini = m_context.ini;
    // Only the top decides: a stored left without a top is ignored, while a stored top without a
    // left falls back to 120.
    if (!ini.readOptional(IniSection::SIwindowPos, QStringLiteral("SendInfoY"))) {
        m_panel.moveToTwips(480, 120);
        return;
    }
    // A stored value that does not read as a number takes the same 480 and 120 defaults.
    m_panel.moveToTwips(ini.readNumber(IniSection::SIwindowPos, QStringLiteral("SendInfoY")).value_or(480),
        ini.readNumber(IniSection::SIwindowPos, QStringLiteral("SendInfoX")).value_or(120));
}

void PostingPart::savePanelPlace()
{
    // Both saved as whole twips, read back by placePanel.
    m_context.ini.write(
        IniSection::SIwindowPos, QStringLiteral("SendInfoY"), QString::number(m_panel.topTwips()));
    m_context.ini.write(
        IniSection::SIwindowPos, QStringLiteral("SendInfoX"), QString::number(m_panel.leftTwips()));
}

void PostingPart::sourceChosen(Source source)
{
    // Frequency and call survive a source change; the code and remarks are emptied before the
    // remarks limit changes.
    m_panel.Text3->clear();
    m_panel.Text4->clear();
    m_panel.Text4->setMaxLength(source == Source::JCluster ? 20 : 100);
}

} // namespace qolt
