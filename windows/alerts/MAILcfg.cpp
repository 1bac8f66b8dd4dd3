/*
 * Runs the wait-list settings window: one criterion (band, call, QTH, code), the source switches,
 * the alert kind (mail, sound or off), the CD track, the alert sound file, and the embedded log,
 * alert-center, desktop and watch-all parts. `Form_Load` fills the controls from the AppContext's
 * alert and sound state and the settings file. Most clicks change that in-memory state at once,
 * while the criterion boxes reach memory only in `Form_Unload`. `Form_Unload` runs once, on close
 * or destruction, and writes this window's keys. The sound file is the one key written as soon as
 * it is chosen. `eventFilter` restricts and upper-cases typing in the boxes and makes it
 * overwrite.
 */
#include "windows/alerts/MAILcfg.h"

#include "windows/alerts/AlertCenterSwitches.h"
#include "windows/alerts/AwardLogFilesBox.h"
#include "windows/alerts/DesktopNotifySwitch.h"
#include "windows/alerts/WatchAllSwitch.h"

#include "alerting/center/StoredCriterion.h"
#include "alerting/matcher/WaitListFile.h"
#include "alerting/notify/ToolNotifier.h"
#include "alerting/sound/SoundPlayer.h"
#include "cluster/ClusterSettings.h"
#include "model/AppContext.h"
#include "platform/channel/MessageChannel.h"
#include "platform/desktop/Desktop.h"
#include "platform/text/VbString.h"
#include "settings/IniSections.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QVBoxLayout>

namespace qolt {

namespace {

const QString kMailConfig = IniSection::MailConfig;
const QString kWavPos = IniSection::WAVPOS;
const QString kCdEmpty = QStringLiteral("空！");
const QString kSoundDialogTitle = QStringLiteral("ｻｳﾝﾄﾞﾌｧｲﾙ選択");
const QString kSoundFilter = QStringLiteral(
    "WAVﾌｧｲﾙ (*.WAV)|*.WAV|MP3ﾌｧｲﾙ (*.MP3)|*.MP3|WMAﾌｧｲﾙ (*.WMA)|*.WMA|MIDﾌｧｲﾙ (*.MID)|*.MID");
// Indexed like `m_option`: option button i stores `kAlertKinds[i]`, and `Form_Load` maps the
// stored text back the same way.
const QString kAlertKinds[3] = { QStringLiteral("Mail"), QStringLiteral("Sound"), QStringLiteral("Off") };

// Captions of Check1 to Check9 and the settings keys they are written under.
struct SwitchBox {
    const char16_t *caption;
    const char16_t *key;
};
// Entry 0 is empty so that indices match Check1 to Check9 and `switchFor`. `Form_Unload` writes
// each key under MailConfig.
const SwitchBox kSwitchBoxes[10] = {
    { u"", u"" },
    { u"CW移動情報", u"CWIDO" },
    { u"50MHzﾘｱﾙﾀｲﾑ", u"50M" },
    { u"BBB QRV情報", u"KQ" },
    { u"BBB SSBﾘｱﾙﾀｲﾑ", u"KS" },
    { u"DXSCAPE", u"DXSC" },
    { u"DXSUMIT", u"DXSU" },
    { u"J-クラスタ", u"JC" },
    { u"2mﾘｱﾙﾀｲﾑ", u"2M" },
    { u"監視は待ち受けリストによる(上記は無効)", u"ListChk" },
};

QString s(const char16_t *text)
{
    return QString::fromUtf16(text);
}

bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

void setLabelColour(QLabel *label, const char *colour)
{
    label->setStyleSheet(QStringLiteral("color: %1;").arg(QLatin1String(colour)));
}

} // namespace

MAILcfg::MAILcfg(
    AppContext &context, SoundPlayer &player, Desktop &desktop, MessageChannel &channel, QWidget *parent)
    : QMainWindow(parent, Qt::Window)
    , m_context(context)
    , m_player(player)
    , m_desktop(desktop)
    , m_channel(channel)
{
    setObjectName(QStringLiteral("MAILcfg"));
    setWindowTitle(QStringLiteral("待ち受け設定"));
    // Closing deletes the window, so both `closeEvent` and the destructor reach `Form_Unload`;
    // `m_unloaded` makes the second call return at once.
    setAttribute(Qt::WA_DeleteOnClose);
    // Both builders must run before `Form_Load`, which fills these widgets and enables or hides
    // the menu actions.
    buildControls();
    buildMenus();
    // Esc anywhere in the window silences the test sound.
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    escape->setContext(Qt::WindowShortcut);
    connect(escape, &QShortcut::activated, this, &MAILcfg::StopSounds);
    Form_Load();
}

MAILcfg::~MAILcfg()
{
    // Deleted with its owner without being closed: unload all the same.
    Form_Unload();
}

void MAILcfg::buildControls()
{
    auto *central = new QWidget(this);
    auto *outer = new QVBoxLayout(central);

    auto *frame1 = new QGroupBox(QStringLiteral("待ち受け情報の設定"), central);
    frame1->setObjectName(QStringLiteral("Frame1"));
    auto *grid = new QGridLayout(frame1);
    const char16_t *labels[4] = { u"周波数帯", u"ＣＡＬＬ", u"ＱＴＨ", u"Ｃｏｄｅ" };
    const char *labelNames[4] = { "Label1", "Label2", "Label3", "Label5" };
    for (int i = 1; i <= 4; ++i) {
        auto *label = new QLabel(s(labels[i - 1]), frame1);
        label->setObjectName(QLatin1String(labelNames[i - 1]));
        m_text[i] = new QLineEdit(frame1);
        m_text[i]->setObjectName(QStringLiteral("Text%1").arg(i));
        // Each criterion box has this window as its event filter, which applies the per-box key
        // rules in `eventFilter`.
        m_text[i]->installEventFilter(this);
        grid->addWidget(label, i - 1, 0);
        grid->addWidget(m_text[i], i - 1, 1, 1, 3);
    }
    auto *label4
        = new QLabel(QStringLiteral("各項目はAND条件でクラスタ情報と照合します。全項目空白は無効。"), frame1);
    label4->setObjectName(QStringLiteral("Label4"));
    label4->setWordWrap(true);
    grid->addWidget(label4, 4, 0, 1, 4);
    auto *label6 = new QLabel(QStringLiteral("↓待ち受けるサイトを指定します"), frame1);
    label6->setObjectName(QStringLiteral("Label6"));
    grid->addWidget(label6, 5, 0, 1, 4);
    // Two columns of source boxes in the order of the sources: CW, 50, 2 m, boards, DX, J-Cluster.
    const int order[8] = { 1, 2, 8, 3, 4, 5, 6, 7 };
    for (int i = 1; i <= 9; ++i) {
        m_check[i] = new QCheckBox(s(kSwitchBoxes[i].caption), frame1);
        m_check[i]->setObjectName(QStringLiteral("Check%1").arg(i));
        // `clicked` fires only on user clicks, not on `setChecked`, so `Form_Load` and
        // `Command1_Click` can set the boxes without going through `switchClicked`.
        connect(m_check[i], &QCheckBox::clicked, this, [this, i] { switchClicked(i); });
    }
    // Slot k goes to row 6 + k/2, column 0 or 2. Check1 and Check2 share row 6, Check8 and Check3
    // row 7, Check4 and Check5 row 8, and Check6 and Check7 row 9.
    for (int k = 0; k < 8; ++k)
        grid->addWidget(m_check[order[k]], 6 + k / 2, (k % 2) * 2, 1, 2);
    // The DX cluster box takes row 10 and the wait-list box Check9 the full width of row 11.
    grid->addWidget(makeClusterWatchBox(frame1), 10, 0, 1, 2);
    grid->addWidget(m_check[9], 11, 0, 1, 4);
    outer->addWidget(frame1);

    auto *command1 = new QPushButton(QStringLiteral("待ち設定初期化"), central);
    command1->setObjectName(QStringLiteral("Command1"));
    connect(command1, &QPushButton::clicked, this, &MAILcfg::Command1_Click);
    outer->addWidget(command1);

    auto *options = new QHBoxLayout;
    const QString optionCaptions[3] = { QStringLiteral("メールによるお知らせ"),
        QStringLiteral("サウンドによるお知らせ"), QStringLiteral("off") };
    for (int i = 0; i < 3; ++i) {
        m_option[i] = new QRadioButton(optionCaptions[i], central);
        m_option[i]->setObjectName(QStringLiteral("Option1_%1").arg(i));
        connect(m_option[i], &QRadioButton::clicked, this,
            [this, i] { m_context.alert.AlertKind = kAlertKinds[i]; });
        options->addWidget(m_option[i]);
    }
    outer->addLayout(options);

    auto *cd = new QHBoxLayout;
    m_check[10] = new QCheckBox(QStringLiteral("音楽ＣＤを使用する　　トラック番号→"), central);
    m_check[10]->setObjectName(QStringLiteral("Check10"));
    connect(m_check[10], &QCheckBox::clicked, this, &MAILcfg::Check10_Click);
    m_text[5] = new QLineEdit(central);
    m_text[5]->setObjectName(QStringLiteral("Text5"));
    m_text[5]->setMaximumWidth(60);
    m_text[5]->installEventFilter(this);
    // `textEdited` fires only for typing, so `setCdTrackText`'s own `setText` does not call back
    // here.
    connect(m_text[5], &QLineEdit::textEdited, this, &MAILcfg::Text5_Change);
    m_label8 = new QLabel(central);
    m_label8->setObjectName(QStringLiteral("Label8"));
    // Label8 has no click signal, so `eventFilter` turns a mouse release on it into
    // `Label8_Click`.
    m_label8->installEventFilter(this);
    cd->addWidget(m_check[10]);
    cd->addWidget(m_text[5]);
    cd->addWidget(m_label8, 1);
    outer->addLayout(cd);
    // Which file an alert sounds with; without one chosen, the built-in chime.
    m_soundLabel = new QLabel(central);
    m_soundLabel->setObjectName(QStringLiteral("AlertSoundFile"));
    m_soundLabel->setWordWrap(true);
    outer->addWidget(m_soundLabel);
    outer->addWidget(new AwardLogFilesBox(m_context.awardLog, m_desktop, central));
    m_centerBox = new AlertCenterSwitches(m_context.alert, central);
    // A click on the wait-list box also makes the alert-center part redraw its mode.
    connect(m_check[9], &QCheckBox::clicked, m_centerBox, &AlertCenterSwitches::showMode);
    connect(m_centerBox, &AlertCenterSwitches::editWaitList, this, &MAILcfg::editWaitList);
    outer->addWidget(m_centerBox);
    outer->addWidget(m_desktopNotify = new DesktopNotifySwitch(m_context.ini, central));
    outer->addWidget(m_watchAll = makeWatchAllSwitch(central, m_context.ini));

    // Taller than a small screen: the window scrolls rather than hiding its last switches. Its
    // first size is the whole content; whoever opens it keeps it on the screen.
    auto *scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("MAILcfgScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(central);
    setCentralWidget(scroll);
    // The first size is the whole content plus room for a vertical scroll bar and the menu bar, so
    // nothing scrolls until the window is made smaller.
    resize(central->sizeHint()
        + QSize(scroll->verticalScrollBar()->sizeHint().width(), menuBar()->sizeHint().height()));
}

void MAILcfg::setAlertCenter(AlertCenter *center)
{
    m_centerBox->setAlertCenter(center);
}

void MAILcfg::buildMenus()
{
    QAction *mcEnd = menuBar()->addAction(QStringLiteral("設定完了（閉)"));
    mcEnd->setObjectName(QStringLiteral("MCend"));
    connect(mcEnd, &QAction::triggered, this, &QWidget::close);

    QMenu *oshirase = menuBar()->addMenu(QStringLiteral("お知らせツールの設定"));
    oshirase->setObjectName(QStringLiteral("OshiraseSet"));
    // The menu and its menu-bar action carry the same object name.
    oshirase->menuAction()->setObjectName(QStringLiteral("OshiraseSet"));
    m_callQoltMail = oshirase->addAction(QStringLiteral("メール設定"), this, &MAILcfg::CallQOLTmail_Click);
    m_callQoltMail->setObjectName(QStringLiteral("CallQOLTmail"));
    oshirase->addSeparator()->setObjectName(QStringLiteral("lineMalil"));
    oshirase->addAction(QStringLiteral("サウンドファイルの設定"), this, &MAILcfg::CallSpecialSoud_Click)
        ->setObjectName(QStringLiteral("CallSpecialSoud"));
    oshirase->addAction(QStringLiteral("設定サウンドの試聴"), this, &MAILcfg::TestSound_Click)
        ->setObjectName(QStringLiteral("TestSound"));
    m_line1 = oshirase->addSeparator();
    m_line1->setObjectName(QStringLiteral("Line1"));
    m_machiEdit
        = oshirase->addAction(QStringLiteral("待ち受けリストの編集"), this, &MAILcfg::MachiEdit_Click);
    m_machiEdit->setObjectName(QStringLiteral("MachiEdit"));
}

QCheckBox *MAILcfg::makeClusterWatchBox(QWidget *parent)
{
    // The live cluster's switch: in memory at once like the others, its key in section Cluster.
    m_clusterWatch = new QCheckBox(QStringLiteral("DXクラスタ"), parent);
    m_clusterWatch->setObjectName(QStringLiteral("ClusterWatch"));
    connect(
        m_clusterWatch, &QCheckBox::toggled, this, [this](bool on) { m_context.alert.CLUSTER = on ? 1 : 0; });
    return m_clusterWatch;
}

// Maps a Check index 1 to 9 to its int in AlertState, returned by reference so callers write
// through it. Index 0 is null and must not be passed.
int &MAILcfg::switchFor(int index)
{
    AlertState &a = m_context.alert;
    int *switches[10]
        = { nullptr, &a.CWIDO, &a.M50, &a.KQ, &a.KS, &a.DXSC, &a.DXSU, &a.JC, &a.M2, &a.ListCheck };
    return *switches[index];
}

void MAILcfg::Form_Load()
{
    AlertState &alert = m_context.alert;
    SoundSettings &sound = m_context.sound;
    IniStore &ini = m_context.ini;

    StopSounds();
    m_label8->clear();

    // The mail tool's program in the home folder enables the mail settings item and the Mail
    // option. The wait-list workbook shows its edit item and the separator above it.
    const bool tool = QFileInfo(m_context.homeFile(ToolNotifier::ProgramFile.toString())).isFile();
    m_callQoltMail->setEnabled(tool);
    m_option[0]->setEnabled(tool);
    const bool workbook = QFileInfo(m_context.homeFile(WorkbookFile.toString())).isFile();
    m_machiEdit->setVisible(workbook);
    m_line1->setVisible(workbook);

    // With the wait list on (`ListCheck` 1), the criterion boxes are left empty.
    if (alert.ListCheck != 1) {
        m_text[1]->setText(alert.AlertBandText);
        m_text[2]->setText(alert.AlertCall);
        m_text[3]->setText(alert.AlertQth);
        m_text[4]->setText(alert.AlertCode);
    }

    // The board switches mean nothing without the operator's board address.
    const bool boards = m_context.main.BoardsAvailable;
    m_check[3]->setVisible(boards);
    m_check[4]->setVisible(boards);
    if (!boards) {
        alert.KQ = 0;
        alert.KS = 0;
    }

    // Each box shows whether its switch equals 1. Any other value shows as unchecked.
    for (int i = 1; i <= 9; ++i)
        m_check[i]->setChecked(switchFor(i) == 1);
    // The live cluster's switch comes from section Cluster. When the stored switch is on,
    // `toggled` fires here and sets `CLUSTER` to 1.
    m_clusterWatch->setChecked(ClusterSettings::read(ini).watch);
    // "Mail" selects button 0 and "Sound" button 1; any other text, empty included, selects Off.
    const int kind = alert.AlertKind == u"Mail" ? 0 : alert.AlertKind == u"Sound" ? 1 : 2;
    m_option[kind]->setChecked(true);
    m_check[10]->setChecked(sound.CDSound);

    // The stored file replaces the in-memory one only when the key exists.
    if (const auto special = ini.readOptional(kWavPos, QStringLiteral("SpecialSound")))
        sound.SpecialSound = *special;
    // For example, "C:/snd/a.wav" gives the folder "C:/snd". No slash, or one only at position 0,
    // falls back to the program folder.
    const qsizetype slash = sound.SpecialSound.lastIndexOf(u'/');
    m_soundFolder = slash > 0 ? sound.SpecialSound.left(slash) : m_context.programFolder();
    showAlertSoundFile();

    // Without "-L" or "-LL" the wait list is switched in the settings file only.
    m_check[9]->setVisible(alert.LogMode != 0);

    // If CD sound is on but the player reports no disc, `askTrackCount` has already cleared
    // `CDSound`, and only the box is unchecked here.
    if (!sound.CDSound) {
        showCdEmpty();
    } else if (!askTrackCount()) {
        m_check[10]->setChecked(false);
    }

    // An empty stored track becomes "1", written to both the box and `sound.CDTrack`.
    setCdTrackText(sound.CDTrack.isEmpty() ? QStringLiteral("1") : sound.CDTrack);
}

void MAILcfg::switchClicked(int index)
{
    switchFor(index) = m_check[index]->isChecked() ? 1 : 0;
}

bool MAILcfg::askTrackCount()
{
    const QString count = m_player.CdTrackCount();
    // The "KARA" answer switches CD sound off and zeroes `m_trackMax`, so `Text5_Change` accepts
    // no typed track until a count is known.
    if (count == u"KARA") {
        m_context.sound.CDSound = false;
        m_trackMax = 0;
        showCdEmpty();
        return false;
    }
    showCdCount(count);
    return true;
}

void MAILcfg::showCdEmpty()
{
    m_label8->setText(kCdEmpty);
    setLabelColour(m_label8, "red");
}

void MAILcfg::showCdCount(const QString &count)
{
    // Example: the answer " 12" gives a limit of 12 and the blue text " 12Max". A non-numeric
    // answer gives a limit of 0.
    m_trackMax = count.trimmed().toInt();
    m_label8->setText(count + QStringLiteral("Max"));
    setLabelColour(m_label8, "blue");
}

void MAILcfg::setCdTrackText(const QString &text)
{
    m_text[5]->setText(text);
    // Keeps the box and the in-memory track in step. `Form_Unload` stores the track as "CDTrack".
    m_context.sound.CDTrack = text;
}

void MAILcfg::Check10_Click()
{
    if (m_check[10]->isChecked()) {
        m_context.sound.CDSound = true;
        // Shown only: the alert kind changes by a click on an option.
        m_option[1]->setChecked(true);
        // Checking Check10 turns CD sound on and restarts at track 1. If there is no disc, the box
        // unchecks itself, and `CDSound` has already been cleared.
        if (askTrackCount())
            setCdTrackText(QStringLiteral("1"));
        else
            m_check[10]->setChecked(false);
    } else {
        m_context.sound.CDSound = false;
        m_label8->clear();
    }
    m_text[5]->setFocus();
}

void MAILcfg::Label8_Click()
{
    // A click on the count label asks the player again. A count resets the track to "1", and no
    // disc unchecks Check10.
    if (askTrackCount())
        setCdTrackText(QStringLiteral("1"));
    else
        m_check[10]->setChecked(false);
}

void MAILcfg::Text5_Change()
{
    // Guards against re-entry while `setCdTrackText` rewrites the box from inside this handler.
    if (m_settingTrack)
        return;
    m_settingTrack = true;
    const QString text = m_text[5]->text();
    bool number = false;
    // With a limit of 12, "7" is kept. "15", "x" or an empty box (after Backspace on the last
    // digit) is reset to "1".
    const int track = text.toInt(&number);
    // Without a known track count (or a number) the track cannot be checked: back to the first.
    if (!number || m_trackMax <= 0 || track > m_trackMax)
        setCdTrackText(QStringLiteral("1"));
    else
        m_context.sound.CDTrack = text;
    m_settingTrack = false;
}

bool MAILcfg::eventFilter(QObject *watched, QEvent *event)
{
    // The release is consumed so the label acts like a button.
    if (watched == m_label8 && event->type() == QEvent::MouseButtonRelease) {
        Label8_Click();
        return true;
    }
    if (event->type() != QEvent::KeyPress)
        return QMainWindow::eventFilter(watched, event);
    int box = 0;
    // Finds which of Text1 to Text5 received the key; any other widget gets default handling.
    for (int i = 1; i <= 5; ++i)
        if (watched == m_text[i])
            box = i;
    if (box == 0)
        return QMainWindow::eventFilter(watched, event);

    auto *key = static_cast<QKeyEvent *>(event);
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false; // editing shortcuts such as copy and paste
    const bool backspace = key->key() == Qt::Key_Backspace;
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    const QString text = key->text();
    if (!backspace && !enter && (text.isEmpty() || !text.at(0).isPrint()))
        return false; // caret movement and Delete are not typed characters
    // `c` is null for Backspace or Enter without text, so the character tests below fail for them
    // and they pass only through their own flags.
    const QChar c = text.isEmpty() ? QChar() : text.at(0);

    QString replacement;
    // In Text2 (call) and Text4 (code), a lower-case letter is replaced by its upper-case form
    // below. Digits, A to Z, "/", Backspace and Enter pass, and anything else is swallowed. Text5
    // takes only digits and Backspace. Text1 and Text3 take any printable key.
    if (box == 2 || box == 4) {
        if (c >= u'a' && c <= u'z')
            replacement = QString(c.toUpper());
        else if (!(backspace || enter || isAsciiDigit(c) || (c >= u'A' && c <= u'Z') || c == u'/'))
            return true;
    } else if (box == 5) {
        if (!(backspace || isAsciiDigit(c)))
            return true;
    }

    // Typing overwrites: the text from the caret to the end is selected first.
    QLineEdit *edit = m_text[box];
    // Example: in "JA1ABC" with the caret after "JA1", typing "x" selects "ABC" and inserts "X",
    // giving "JA1X". Backspace at the same caret deletes "ABC".
    const int start = edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
    edit->setSelection(start, int(edit->text().size()) - start);
    // Returning false lets the line edit handle the key itself over the selection just made.
    if (replacement.isEmpty())
        return false;
    edit->insert(replacement);
    // Returning true keeps the line edit from also typing the lower-case letter.
    return true;
}

void MAILcfg::Command1_Click()
{
    for (int i = 1; i <= 4; ++i)
        m_text[i]->clear();
    // Sources 1 to 8 are cleared in memory at once. The cleared text boxes reach the criterion
    // only in `Form_Unload`.
    for (int i = 1; i <= 8; ++i) {
        m_check[i]->setChecked(false);
        switchFor(i) = 0;
    }
    // Through `toggled`, this also sets `CLUSTER` to 0 if the box was checked.
    m_clusterWatch->setChecked(false);
    // A hidden wait-list box is the settings file's business and stays as it is.
    if (m_check[9]->isVisibleTo(this)) {
        m_check[9]->setChecked(false);
        m_context.alert.ListCheck = 0;
        m_centerBox->showMode();
    }
    m_text[1]->setFocus();
}

void MAILcfg::StopSounds()
{
    m_player.CloseSoundFile();
    m_player.StopCd();
}

void MAILcfg::CallSpecialSoud_Click()
{
    StopSounds();
    SoundSettings &sound = m_context.sound;
    FileOpenRequest request;
    request.title = kSoundDialogTitle;
    request.filter = kSoundFilter;
    request.hideReadOnly = true;
    request.fileName = sound.SpecialSound;
    request.initialFolder = m_soundFolder;
    const QString extension = QFileInfo(sound.SpecialSound).suffix().toUpper();
    const QStringList extensions
        = { QStringLiteral("WAV"), QStringLiteral("MP3"), QStringLiteral("WMA"), QStringLiteral("MID") };
    // `indexOf` gives -1 for an unknown extension, which is raised to 0. The filter index is
    // 1-based: "x.mp3" gives 2, and ".ogg" or no file gives 1 (WAV).
    request.filterIndex = int(qMax<qsizetype>(0, extensions.indexOf(extension))) + 1;

    const QString chosen = m_desktop.ShowOpen(request);
    if (chosen.isEmpty())
        return; // cancelled: the old sound stays
    sound.SpecialSound = chosen;
    const qsizetype slash = chosen.lastIndexOf(u'/');
    // A path without a usable slash keeps the previous folder for the next dialog.
    if (slash > 0)
        m_soundFolder = chosen.left(slash);
    // Written at once, unlike the other keys, which wait for `Form_Unload`.
    m_context.ini.write(kWavPos, QStringLiteral("SpecialSound"), chosen);
    showAlertSoundFile();
}

void MAILcfg::showAlertSoundFile()
{
    const QString &special = m_context.sound.SpecialSound;
    m_soundLabel->setText(special.isEmpty()
            ? QStringLiteral("お知らせの音: 内蔵のチャイム（サウンドファイルが選ばれていません）")
            : QStringLiteral("お知らせの音: %1").arg(special));
}

void MAILcfg::TestSound_Click()
{
    const SoundSettings &sound = m_context.sound;
    // Plays what an alert would: the chosen file through `AlertSoundFile`, or the CD track in
    // Text5 ("1" when the box is empty).
    if (!sound.CDSound) {
        m_player.CloseSoundFile();
        m_player.PlaySoundFile(m_player.AlertSoundFile(sound.SpecialSound));
    } else {
        const QString track = m_text[5]->text().isEmpty() ? QStringLiteral("1") : m_text[5]->text();
        m_player.StopCd();
        m_player.PlayCdTrack(track);
    }
    QCoreApplication::processEvents();
}

void MAILcfg::CallQOLTmail_Click()
{
    const QString program = m_context.homeFile(ToolNotifier::ProgramFile.toString());
    // If starting the tool reports failure, the tool's window is asked through the message channel
    // to come forward instead.
    if (!m_desktop.StartProgram(program, {}, WindowStyle::Normal))
        m_channel.ActivateWindow(ToolNotifier::ToolTitle.toString());
}

void MAILcfg::MachiEdit_Click()
{
    // If the workbook cannot be opened, a message box shows `WorkbookError` instead.
    if (!m_desktop.OpenDocument(m_context.homeFile(WorkbookFile.toString())))
        m_desktop.MsgBox(WorkbookError.toString(), QStringLiteral("QOLT"));
}

void MAILcfg::closeEvent(QCloseEvent *event)
{
    Form_Unload();
    event->accept();
}

void MAILcfg::Form_Unload()
{
    // Runs once, whether reached through `closeEvent` or the destructor.
    if (m_unloaded)
        return;
    m_unloaded = true;
    StopSounds();

    // The single criterion lives in memory only, from now until the program ends.
    AlertState &alert = m_context.alert;
    // `AlertBandText` keeps the trimmed text as typed. `AlertBand` is derived from it by
    // `normaliseBand`.
    alert.AlertBandText = vb::Trim(m_text[1]->text());
    alert.AlertBand = normaliseBand(m_text[1]->text());
    alert.AlertCall = vb::UCase(vb::Trim(m_text[2]->text()));
    alert.AlertQth = vb::Trim(m_text[3]->text());
    alert.AlertCode = vb::UCase(vb::Trim(m_text[4]->text()));
    // Example: " ja1 " becomes "JA1", so `AlertCodeLen` is 3.
    alert.AlertCodeLen = int(alert.AlertCode.size());

    IniStore &ini = m_context.ini;
    storeCriterion(ini, alert);
    // Each of Check1 to Check9 is written as "1" or "0" under its `kSwitchBoxes` key, hidden boxes
    // included.
    for (int i = 1; i <= 9; ++i)
        ini.write(kMailConfig, s(kSwitchBoxes[i].key),
            m_check[i]->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    ClusterSettings::writeWatch(ini, m_clusterWatch->isChecked());
    ini.write(kMailConfig, QStringLiteral("Chkout"), alert.AlertKind);
    saveWatchAllSwitch(*m_watchAll, ini);
    ini.write(kWavPos, QStringLiteral("CDTrack"), m_context.sound.CDTrack);
    ini.write(kWavPos, QStringLiteral("CDSound"),
        m_context.sound.CDSound ? QStringLiteral("1") : QStringLiteral("0"));
    // Writes only if the switch changed since it was loaded.
    m_desktopNotify->save();

    // The signal goes out only with the wait list on, and only after every key above has been
    // written.
    if (alert.ListCheck == 1)
        emit waitListIndicatorsChanged();
}

} // namespace qolt
