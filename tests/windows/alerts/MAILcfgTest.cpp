// The alert settings window MAILcfg on real widgets with the scripted desktop: controls and
// captions, the load steps, the live switches, the key filters, the CD branch on a machine
// without a disc, reset, the sound-file dialog, the test sound and Esc, the notification tool and
// the workbook, and the close steps (the single criterion in memory, the settings written).
#include "windows/alerts/MAILcfg.h"
#include "alerting/matcher/AlertOutputs.h"
#include "alerting/matcher/SpotMatcher.h"
#include "alerting/sound/SoundPlayer.h"
#include "model/AppContext.h"
#include "model/GridLayouts.h"
#include "model/SpotGrid.h"
#include "platform/channel/MessageChannel.h"
#include "platform/desktop/ScreenPlace.h"
#include "platform/text/Cp932.h"
#include "tests/support/ScriptedDesktop.h"
#include "windows/alerts/WaitListIndicators.h"
#include "windows/main/WindowPlace.h"

#include "SoundFiles.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace qolt;

namespace {

// The text the player's message callback receives when the CD branch finds no disc; the CD test
// expects it once for each attempt, whether from the box, the label or loading.
const QString kNoCd = QStringLiteral("音楽CDをSetしてください");

// Records only the pop-up texts, so a matcher run can be judged by what it would show; sound,
// tool, log and wait-list errors are dropped without a trace.
class CollectingOutputs : public AlertOutputs
{
public:
    // One entry per showPopup call, in call order; all matching rows of a single MatchSpots call
    // come in one text, joined by CR LF.
    QStringList popups;
    void showPopup(const QString &text, const QString &) override { popups << text; }
    void playAlertSound() override { }
    void notifyTool(const QString &, const QString &) override { }
    void appendLog(const QString &, const QDateTime &) override { }
    void waitListError(const QString &) override { }
};

// Each test gets a fresh temporary folder and AppContext, so what one window writes on close is
// read back only by the same test.
class MAILcfgTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // The context is built only after the folder is known to be valid, because homeFile and
        // the settings resolve against this path.
        context = std::make_unique<AppContext>(dir.path());
    }
    // Only a QPointer holds the window, and nothing else owns it, so the pointer turns null once
    // the window deletes itself after closing.
    QPointer<MAILcfg> open()
    {
        QPointer<MAILcfg> w = new MAILcfg(*context, player, desktop, channel);
        w->show();
        return w;
    }
    void closeWindow(QPointer<MAILcfg> &w)
    {
        w->close();
        // Closing only posts the deletion; flushing DeferredDelete events runs it now, so the null
        // check below can pass and a reused pointer never points at a stale window.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_TRUE(w.isNull());
    }
    // Uses EXPECT rather than ASSERT, so a missing control is reported by its object name and the
    // test goes on; in that case the result is null.
    template <class T> static T *child(QWidget *w, const QString &name)
    {
        T *found = w->findChild<T *>(name);
        EXPECT_NE(found, nullptr) << name.toStdString();
        return found;
    }
    // Text1 to Text5 are band, call, QTH, code and CD track, in the order the tests fill them.
    static QLineEdit *text(QWidget *w, int i) { return child<QLineEdit>(w, QStringLiteral("Text%1").arg(i)); }
    // Check1 to Check8 are the source switches, Check9 is the wait-list box and Check10 is the CD
    // switch.
    static QCheckBox *check(QWidget *w, int i)
    {
        return child<QCheckBox>(w, QStringLiteral("Check%1").arg(i));
    }
    // Option1_0, Option1_1 and Option1_2 are mail, sound and off.
    static QRadioButton *option(QWidget *w, int i)
    {
        return child<QRadioButton>(w, QStringLiteral("Option1_%1").arg(i));
    }
    static QAction *action(QWidget *w, const QString &name) { return child<QAction>(w, name); }
    // A click on the box itself, as a wide box only takes clicks on its box and caption.
    static void click(QAbstractButton *button)
    {
        // For a 20-pixel-high box the click lands at (6, 10), on the indicator, rather than in
        // empty space at the right of a stretched box.
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
    }
    // Reads what the window wrote into the context's ini, under section and key.
    QString stored(const QString &section, const QString &key)
    {
        return context->ini.read(section, key, section);
    }
    // Seeds a setting before the window opens, as the sound-file test does with SpecialSound.
    void store(const QString &section, const QString &key, const QString &value)
    {
        context->ini.write(section, key, value);
    }
    void touch(const QString &name)
    {
        // Opening for writing creates an empty file in the home folder; the tests need only the
        // file to exist, which is enough for the window to enable the tool and the workbook.
        QFile file(context->homeFile(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }

    QTemporaryDir dir;
    std::unique_ptr<AppContext> context;
    ScriptedDesktop desktop;
    MessageChannel channel;
    // Real sounds into fakesink; the drive path names no drive, as on a machine without one.
    Media media { QStringLiteral("fakesink"), QStringLiteral("/nonexistent/cdrom") };
    // Every text the player reports, such as kNoCd; a test that expects no trouble checks that it
    // stays empty.
    QStringList messages;
    SoundPlayer player { media, [this](const QString &t) { messages << t; } };
};

} // namespace

TEST_F(MAILcfgTest, EveryControlWithItsCaption)
{
    QPointer<MAILcfg> w = open();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("待ち受け設定"));
    EXPECT_EQ(child<QGroupBox>(w, QStringLiteral("Frame1"))->title(), QStringLiteral("待ち受け情報の設定"));
    // Object name paired with its expected caption; the wide characters are compared as written.
    const std::pair<const char *, const char16_t *> labels[] = {
        { "Label1", u"周波数帯" },
        { "Label2", u"ＣＡＬＬ" },
        { "Label3", u"ＱＴＨ" },
        { "Label5", u"Ｃｏｄｅ" },
        { "Label4", u"各項目はAND条件でクラスタ情報と照合します。全項目空白は無効。" },
        { "Label6", u"↓待ち受けるサイトを指定します" },
    };
    for (const auto &[name, caption] : labels)
        EXPECT_EQ(child<QLabel>(w, QLatin1String(name))->text(), QString::fromUtf16(caption)) << name;
    // checks[i - 1] is the caption of Check i.
    const char16_t *checks[] = { u"CW移動情報", u"50MHzﾘｱﾙﾀｲﾑ", u"BBB QRV情報", u"BBB SSBﾘｱﾙﾀｲﾑ", u"DXSCAPE",
        u"DXSUMIT", u"J-クラスタ", u"2mﾘｱﾙﾀｲﾑ", u"監視は待ち受けリストによる(上記は無効)",
        u"音楽ＣＤを使用する　　トラック番号→" };
    for (int i = 1; i <= 10; ++i)
        EXPECT_EQ(check(w, i)->text(), QString::fromUtf16(checks[i - 1])) << i;
    EXPECT_EQ(option(w, 0)->text(), QStringLiteral("メールによるお知らせ"));
    EXPECT_EQ(option(w, 1)->text(), QStringLiteral("サウンドによるお知らせ"));
    EXPECT_EQ(option(w, 2)->text(), QStringLiteral("off"));
    EXPECT_EQ(child<QPushButton>(w, QStringLiteral("Command1"))->text(), QStringLiteral("待ち設定初期化"));
    // Only checks that Text1 to Text5 exist, through child's EXPECT.
    for (int i = 1; i <= 5; ++i)
        text(w, i);
    child<QLabel>(w, QStringLiteral("Label8"));
    const std::pair<const char *, const char16_t *> menus[] = {
        { "MCend", u"設定完了（閉)" },
        { "OshiraseSet", u"お知らせツールの設定" },
        { "CallQOLTmail", u"メール設定" },
        { "CallSpecialSoud", u"サウンドファイルの設定" },
        { "TestSound", u"設定サウンドの試聴" },
        { "MachiEdit", u"待ち受けリストの編集" },
    };
    for (const auto &[name, caption] : menus)
        EXPECT_EQ(action(w, QLatin1String(name))->text(), QString::fromUtf16(caption)) << name;
    EXPECT_TRUE(action(w, QStringLiteral("lineMalil"))->isSeparator());
    EXPECT_TRUE(action(w, QStringLiteral("Line1"))->isSeparator());

    // The close menu item takes the same deferred-delete path as closing the window.
    action(w, QStringLiteral("MCend"))->trigger();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull());
}

TEST_F(MAILcfgTest, LoadShowsTheSwitchesKindAndCriterion)
{
    AlertState &a = context->alert;
    // The comma expressions set the eight switches in the order Check1 to Check8 show them, so
    // ticked below reads 1,0,1,1,1,0,1,1, and then Check9 is false because ListCheck is 0.
    a.CWIDO = 1, a.M50 = 0, a.KQ = 1, a.KS = 1, a.DXSC = 1, a.DXSU = 0, a.JC = 1, a.M2 = 1;
    a.AlertKind = QStringLiteral("Sound");
    a.AlertBandText = QStringLiteral("7");
    a.AlertCall = QStringLiteral("JA1");
    a.AlertQth = QStringLiteral("Tokyo");
    a.AlertCode = QStringLiteral("1001");
    // With boards available Check3 stays visible; the second half turns this off and sees Check3
    // and Check4 hidden.
    context->main.BoardsAvailable = true;
    {
        QPointer<MAILcfg> w = open();
        const bool ticked[] = { true, false, true, true, true, false, true, true, false };
        for (int i = 1; i <= 9; ++i)
            EXPECT_EQ(check(w, i)->isChecked(), ticked[i - 1]) << i;
        EXPECT_TRUE(option(w, 1)->isChecked());
        EXPECT_EQ(text(w, 1)->text(), QStringLiteral("7"));
        EXPECT_EQ(text(w, 2)->text(), QStringLiteral("JA1"));
        EXPECT_EQ(text(w, 3)->text(), QStringLiteral("Tokyo"));
        EXPECT_EQ(text(w, 4)->text(), QStringLiteral("1001"));
        // No CD track stored, so the track box shows 1.
        EXPECT_EQ(text(w, 5)->text(), QStringLiteral("1"));
        EXPECT_TRUE(check(w, 3)->isVisible());
        // Without "-L" or "-LL" the wait-list box is hidden; no tool and no workbook here.
        EXPECT_FALSE(check(w, 9)->isVisible());
        EXPECT_FALSE(action(w, QStringLiteral("CallQOLTmail"))->isEnabled());
        EXPECT_FALSE(option(w, 0)->isEnabled());
        EXPECT_FALSE(action(w, QStringLiteral("MachiEdit"))->isVisible());
        EXPECT_FALSE(action(w, QStringLiteral("Line1"))->isVisible());
        // The same caption the CD test sees when no track count is known.
        EXPECT_EQ(child<QLabel>(w, QStringLiteral("Label8"))->text(), QStringLiteral("空！"));
        closeWindow(w);
    }

    // Wait-list mode with "-L", tool and workbook in the program's folder, no board address, kind
    // anything but Mail or Sound.
    a.ListCheck = 1;
    // LogMode 1 stands for "-L", which shows the wait-list box.
    a.LogMode = 1;
    // A kind that is neither Mail nor Sound loads as the off option.
    a.AlertKind = QStringLiteral("whatever");
    context->main.BoardsAvailable = false;
    touch(QStringLiteral("QOLTmail.EXE"));
    touch(QStringLiteral("待ち受けリスト作成.XLS"));
    QPointer<MAILcfg> w = open();
    // In wait-list mode the four criterion boxes stay empty, although the AlertState still holds
    // "7", "JA1", "Tokyo" and "1001" from the first half.
    for (int i = 1; i <= 4; ++i)
        EXPECT_EQ(text(w, i)->text(), QString()) << i;
    EXPECT_TRUE(check(w, 9)->isVisible());
    EXPECT_TRUE(check(w, 9)->isChecked());
    EXPECT_TRUE(option(w, 2)->isChecked());
    EXPECT_FALSE(check(w, 3)->isVisible());
    EXPECT_FALSE(check(w, 4)->isVisible());
    // Hiding the board switches also zeroes them in memory, not just on screen.
    EXPECT_EQ(a.KQ, 0);
    EXPECT_EQ(a.KS, 0);
    EXPECT_TRUE(action(w, QStringLiteral("CallQOLTmail"))->isEnabled());
    EXPECT_TRUE(option(w, 0)->isEnabled());
    EXPECT_TRUE(action(w, QStringLiteral("MachiEdit"))->isVisible());
    EXPECT_TRUE(action(w, QStringLiteral("Line1"))->isVisible());
    closeWindow(w);
}

TEST_F(MAILcfgTest, TypedBandAndCallBecomeTheSingleCriterionKeptUnderItsOwnKey)
{
    context->alert.JC = 1;
    context->alert.AlertKind = QStringLiteral("Sound");
    QPointer<MAILcfg> w = open();
    QTest::keyClicks(text(w, 1), QStringLiteral("7"));
    // Typed in lower case, the call is raised to upper case at once by the key filter.
    QTest::keyClicks(text(w, 2), QStringLiteral("ja1"));
    EXPECT_EQ(text(w, 2)->text(), QStringLiteral("JA1"));
    closeWindow(w);

    // Band "7" becomes "7." in AlertBand, while AlertBandText keeps "7" as typed.
    EXPECT_EQ(context->alert.AlertBand, QStringLiteral("7."));
    EXPECT_EQ(context->alert.AlertCall, QStringLiteral("JA1"));
    EXPECT_EQ(context->alert.AlertBandText, QStringLiteral("7"));

    SpotGrid grid;
    applyLayout(grid, layoutForSourceKey(QStringLiteral("JCLUSTER")));
    // Traced: JA1ABC on 7023.5 matches; JA1XYZ on 14023.0 fails the band; JH2AAA fails the call;
    // 7J1JA1 on 7001.0 matches, as JA1 is found inside the call.
    const QStringList rows[] = {
        { QStringLiteral("08/05 12:34"), QStringLiteral("7023.5"), QStringLiteral("JA1ABC") },
        { QStringLiteral("08/05 12:33"), QStringLiteral("14023.0"), QStringLiteral("JA1XYZ") },
        { QStringLiteral("08/05 12:32"), QStringLiteral("7010.0"), QStringLiteral("JH2AAA") },
        { QStringLiteral("08/05 12:31"), QStringLiteral("7001.0"), QStringLiteral("7J1JA1") },
    };
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < rows[r].size(); ++c)
            grid.setTextMatrix(r + 1, c, rows[r][c]);
    // The grid is registered under JCLUSTER, the source that JC = 1 enables; the 4 passed to
    // MatchSpots below is the number of rows filled.
    context->grids.add(QStringLiteral("JCLUSTER"), &grid);
    CollectingOutputs outputs;
    SpotMatcher matcher(
        context->alert, context->grids, outputs, context->homeFile(QStringLiteral("MachiList.txt")));
    matcher.MatchSpots(QStringLiteral("JCLUSTER"), 4);
    ASSERT_EQ(outputs.popups.size(), 1);
    // Each row shows the time cut from "08/05 12:34", then the call, then the kHz divided by 1000
    // to four places (7023.5 gives 7.0235), and the rows keep the grid's order.
    EXPECT_EQ(outputs.popups[0], QStringLiteral("12:34 JA1ABC 7.0235   \r\n12:31 7J1JA1 7.0010   "));

    // Kept across restarts under its own key only, as one wait-list line.
    QFile ini(context->ini.path());
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    // The raw file is decoded from CP932; finding "JA1" just once proves the call is kept only
    // inside Criterion.
    const QString settings = fromCp932(ini.readAll());
    EXPECT_EQ(settings.count(QStringLiteral("JA1")), 1) << settings.toStdString();
    // Four comma-separated fields in box order: band as typed, call, then the empty QTH and code.
    EXPECT_EQ(stored(QStringLiteral("MailConfig"), QStringLiteral("Criterion")), QStringLiteral("7,JA1,,"));
    EXPECT_EQ(stored(QStringLiteral("MailConfig"), QStringLiteral("JC")), QStringLiteral("1"));

    // Opened again with the wait list off, the window shows the band as typed.
    w = open();
    EXPECT_EQ(text(w, 1)->text(), QStringLiteral("7"));
    closeWindow(w);
}

TEST_F(MAILcfgTest, ClicksSetSwitchesAtOnceAndClosingWritesThem)
{
    context->main.BoardsAvailable = true;
    // LogMode 2 also shows the wait-list box, so Check9 can be clicked here.
    context->alert.LogMode = 2;
    QPointer<MAILcfg> w = open();
    AlertState &a = context->alert;
    // These parallel arrays pair Check i with switches[i - 1] and with its MailConfig key keys[i -
    // 1].
    int *switches[] = { &a.CWIDO, &a.M50, &a.KQ, &a.KS, &a.DXSC, &a.DXSU, &a.JC, &a.M2, &a.ListCheck };
    const char *keys[] = { "CWIDO", "50M", "KQ", "KS", "DXSC", "DXSU", "JC", "2M", "ListChk" };
    // The context is fresh, so every box starts unticked, and one click on each of these leaves it
    // on.
    const std::set<int> ticked = { 1, 3, 5, 8, 9 };
    for (int i : ticked) {
        click(check(w, i));
        EXPECT_EQ(*switches[i - 1], 1) << keys[i - 1];
    }
    // Off and on again: DXSC ends ticked, as the set says.
    click(check(w, 5));
    EXPECT_EQ(a.DXSC, 0);
    click(check(w, 5));
    click(option(w, 1));
    EXPECT_EQ(a.AlertKind, QStringLiteral("Sound"));
    // The tool file is missing, so the mail option is disabled and the click changes nothing.
    click(option(w, 0)); // no tool here: the option is disabled
    EXPECT_EQ(a.AlertKind, QStringLiteral("Sound"));
    click(option(w, 2));
    EXPECT_EQ(a.AlertKind, QStringLiteral("Off"));
    // It ends on Sound, which close writes as Chkout.
    click(option(w, 1));

    // The spy is set before closing, because the signal is sent by the close steps.
    QSignalSpy refresh(w.data(), &MAILcfg::waitListIndicatorsChanged);
    closeWindow(w);
    for (int i = 1; i <= 9; ++i)
        EXPECT_EQ(stored(QStringLiteral("MailConfig"), QLatin1String(keys[i - 1])),
            ticked.count(i) ? QStringLiteral("1") : QStringLiteral("0"))
            << keys[i - 1];
    EXPECT_EQ(stored(QStringLiteral("MailConfig"), QStringLiteral("Chkout")), QStringLiteral("Sound"));
    // The CD settings are written even though they were never touched: track 1, sound off.
    EXPECT_EQ(stored(QStringLiteral("WAVPOS"), QStringLiteral("CDTrack")), QStringLiteral("1"));
    EXPECT_EQ(stored(QStringLiteral("WAVPOS"), QStringLiteral("CDSound")), QStringLiteral("0"));
    // Wait-list mode: the open windows refresh their indicators.
    EXPECT_EQ(refresh.count(), 1);
    EXPECT_EQ(mainWindowWaitListIndicator(a, sourceFromNumber(u"1")), std::optional<bool>(true)); // DXSC
    EXPECT_EQ(mainWindowWaitListIndicator(a, sourceFromNumber(u"2")), std::optional<bool>(false)); // DXSU
    EXPECT_EQ(mainWindowWaitListIndicator(a, sourceFromNumber(u"5")), std::optional<bool>(true)); // 2M
    EXPECT_EQ(mainWindowWaitListIndicator(a, sourceFromNumber(u"6")), std::optional<bool>(false)); // JC
    EXPECT_EQ(mainWindowWaitListIndicator(a, sourceFromNumber(u"7")), std::nullopt);

    // With the wait list off nothing is refreshed.
    a.ListCheck = 0;
    w = open();
    QSignalSpy none(w.data(), &MAILcfg::waitListIndicatorsChanged);
    closeWindow(w);
    EXPECT_EQ(none.count(), 0);
}

TEST_F(MAILcfgTest, KeyFiltersOverwriteFromTheCaret)
{
    QPointer<MAILcfg> w = open();
    struct Case {
        int box;
        const char16_t *typed;
        const char16_t *shown;
    };
    // Band and QTH pass through unchanged; the call drops "-"; the code drops spaces; with no
    // track count the track box falls back to 1 on any change.
    const Case cases[] = {
        { 2, u"ja1-abc/p", u"JA1ABC/P" }, // lower case raised, "-" dropped
        { 4, u"01001a", u"01001A" },
        { 4, u"dx", u"DX" },
        { 4, u"10 01", u"1001" },
        { 5, u"1a2", u"1" }, // no track count known: any change puts 1 back
        { 1, u"7.0", u"7.0" },
        { 3, u"Tokyo", u"Tokyo" },
    };
    for (const Case &c : cases) {
        // Cleared first, so each case types into an empty box with the caret at 0.
        text(w, c.box)->clear();
        QTest::keyClicks(text(w, c.box), QString::fromUtf16(c.typed));
        EXPECT_EQ(text(w, c.box)->text(), QString::fromUtf16(c.shown)) << c.box;
    }
    // Typing overwrites what stands after the caret; Backspace takes that tail too.
    QLineEdit *call = text(w, 2);
    call->setText(QStringLiteral("JA1ABC"));
    // Traced: at JA|1ABC, typing "2" replaces the whole tail to give JA2, then "x" gives JA2X.
    call->setCursorPosition(2);
    QTest::keyClicks(call, QStringLiteral("2x"));
    EXPECT_EQ(call->text(), QStringLiteral("JA2X"));
    // At JA|2X, Backspace removes the tail after the caret rather than the character before it,
    // which leaves JA.
    call->setCursorPosition(2);
    QTest::keyClick(call, Qt::Key_Backspace);
    EXPECT_EQ(call->text(), QStringLiteral("JA"));
    // Text5 emptied with Backspace: back to 1, and so is the CD track.
    QLineEdit *track = text(w, 5);
    // Caret after the single "1", so Backspace empties the box, and the filter puts 1 back in both
    // the box and CDTrack.
    track->setCursorPosition(1);
    QTest::keyClick(track, Qt::Key_Backspace);
    EXPECT_EQ(track->text(), QStringLiteral("1"));
    EXPECT_EQ(context->sound.CDTrack, QStringLiteral("1"));
    closeWindow(w);
}

TEST_F(MAILcfgTest, CdWithoutADisc)
{
    // The kind is Off, yet after the CD click the sound option shows as checked while AlertKind
    // stays Off.
    context->alert.AlertKind = QStringLiteral("Off");
    context->sound.CDTrack = QStringLiteral("3");
    QPointer<MAILcfg> w = open();
    QLabel *label8 = child<QLabel>(w, QStringLiteral("Label8"));
    EXPECT_EQ(text(w, 5)->text(), QStringLiteral("3"));

    // The click asks the player for the disc; with no drive it reports kNoCd, and the window
    // unticks the box, clears CDSound, shows the red caption and sets trackMax to 0.
    click(check(w, 10));
    EXPECT_EQ(messages, QStringList { kNoCd });
    EXPECT_FALSE(check(w, 10)->isChecked());
    EXPECT_FALSE(context->sound.CDSound);
    EXPECT_EQ(label8->text(), QStringLiteral("空！"));
    EXPECT_TRUE(label8->styleSheet().contains(QStringLiteral("red")));
    EXPECT_EQ(w->trackMax(), 0);
    // The sound option is shown, the alert kind is still what was clicked.
    EXPECT_TRUE(option(w, 1)->isChecked());
    EXPECT_EQ(context->alert.AlertKind, QStringLiteral("Off"));

    // Asking again through the label: same answer.
    QTest::mouseClick(label8, Qt::LeftButton);
    EXPECT_EQ(messages.size(), 2);
    EXPECT_EQ(label8->text(), QStringLiteral("空！"));
    closeWindow(w);
    // Close writes CDSound as 0 but keeps track 3 as it was loaded.
    EXPECT_EQ(stored(QStringLiteral("WAVPOS"), QStringLiteral("CDSound")), QStringLiteral("0"));
    EXPECT_EQ(stored(QStringLiteral("WAVPOS"), QStringLiteral("CDTrack")), QStringLiteral("3"));

    // Opened with the CD switch on but no disc: switched off at load.
    messages.clear();
    // With CDSound on at load the same disc check runs at open and turns it off.
    context->sound.CDSound = true;
    w = open();
    EXPECT_EQ(messages, QStringList { kNoCd });
    EXPECT_FALSE(check(w, 10)->isChecked());
    EXPECT_FALSE(context->sound.CDSound);
    EXPECT_EQ(child<QLabel>(w, QStringLiteral("Label8"))->text(), QStringLiteral("空！"));
    closeWindow(w);
}

TEST_F(MAILcfgTest, ResetClearsCriterionAndEverySwitchShown)
{
    AlertState &a = context->alert;
    a.CWIDO = a.M50 = a.M2 = a.KQ = a.KS = a.DXSC = a.DXSU = a.JC = 1;
    a.ListCheck = 1;
    context->main.BoardsAvailable = true;
    // Two rounds; the switches are set again each round, since the previous reset zeroed them and
    // close wrote the zeros.
    for (int logMode : { 1, 0 }) {
        a.LogMode = logMode;
        a.CWIDO = a.M50 = a.M2 = a.KQ = a.KS = a.DXSC = a.DXSU = a.JC = 1;
        a.ListCheck = 1;
        QPointer<MAILcfg> w = open();
        for (int i = 1; i <= 4; ++i)
            text(w, i)->setText(QStringLiteral("x"));
        QTest::mouseClick(child<QPushButton>(w, QStringLiteral("Command1")), Qt::LeftButton);
        for (int i = 1; i <= 4; ++i)
            EXPECT_EQ(text(w, i)->text(), QString()) << i;
        for (int i = 1; i <= 8; ++i)
            EXPECT_FALSE(check(w, i)->isChecked()) << i;
        // These are values read after the reset; every one must be 0.
        for (int s : { a.CWIDO, a.M50, a.M2, a.KQ, a.KS, a.DXSC, a.DXSU, a.JC })
            EXPECT_EQ(s, 0);
        // The wait-list box goes with the reset where it is shown; a hidden one stays.
        EXPECT_EQ(check(w, 9)->isChecked(), logMode == 0) << logMode;
        EXPECT_EQ(a.ListCheck, logMode == 0 ? 1 : 0) << logMode;
        closeWindow(w);
        // Close writes the zeroed switches, for example 2M as 0.
        EXPECT_EQ(stored(QStringLiteral("MailConfig"), QStringLiteral("2M")), QStringLiteral("0"));
        EXPECT_EQ(stored(QStringLiteral("MailConfig"), QStringLiteral("ListChk")),
            logMode == 0 ? QStringLiteral("1") : QStringLiteral("0"));
    }
}

TEST_F(MAILcfgTest, SoundFileDialogTestSoundAndEsc)
{
    // The stored file lies in a folder that does not exist; the dialog still gets that folder as
    // its start, the file as its name, and 2 as its filter index, the MP3 pair.
    const QString mp3 = dir.filePath(QStringLiteral("sounds/old.mp3"));
    store(QStringLiteral("WAVPOS"), QStringLiteral("SpecialSound"), mp3);
    const QString wav = dir.filePath(QStringLiteral("alert.wav"));
    // A real WAV file, so the player can open and play it.
    test::writeWav(wav);
    QPointer<MAILcfg> w = open();

    // An empty answer means cancelled, and the stored path stays as it was.
    desktop.openAnswers.enqueue(QString()); // cancelled
    action(w, QStringLiteral("CallSpecialSoud"))->trigger();
    ASSERT_EQ(desktop.callsOf(QStringLiteral("ShowOpen")).size(), 1);
    // calls.last() is the ShowOpen record, since it was the latest desktop call.
    const FileOpenRequest request = desktop.calls.last().open;
    EXPECT_EQ(request.title, QStringLiteral("ｻｳﾝﾄﾞﾌｧｲﾙ選択"));
    EXPECT_EQ(request.filter,
        QStringLiteral(
            "WAVﾌｧｲﾙ (*.WAV)|*.WAV|MP3ﾌｧｲﾙ (*.MP3)|*.MP3|WMAﾌｧｲﾙ (*.WMA)|*.WMA|MIDﾌｧｲﾙ (*.MID)|*.MID"));
    EXPECT_TRUE(request.hideReadOnly);
    EXPECT_EQ(request.fileName, mp3);
    EXPECT_EQ(request.initialFolder, dir.filePath(QStringLiteral("sounds")));
    EXPECT_EQ(request.filterIndex, 2);
    EXPECT_EQ(stored(QStringLiteral("WAVPOS"), QStringLiteral("SpecialSound")), mp3);
    EXPECT_EQ(context->sound.SpecialSound, mp3);

    // A chosen file is written to both the ini and memory at once, before any close.
    desktop.openAnswers.enqueue(wav);
    action(w, QStringLiteral("CallSpecialSoud"))->trigger();
    EXPECT_EQ(stored(QStringLiteral("WAVPOS"), QStringLiteral("SpecialSound")), wav);
    EXPECT_EQ(context->sound.SpecialSound, wav);

    // The test sound plays SpecialSound, and SoundDevice names the file now open.
    action(w, QStringLiteral("TestSound"))->trigger();
    EXPECT_EQ(player.SoundDevice(), wav);
    EXPECT_EQ(player.SoundStatus(wav), u"PLAYING");
    // Esc anywhere in the window stops it, here from the call box.
    text(w, 2)->setFocus();
    QTest::keyClick(text(w, 2), Qt::Key_Escape);
    EXPECT_EQ(player.SoundOpen(), 0);
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();
    closeWindow(w);
}

// Without a sound file chosen the window says the built-in chime sounds, and its test plays it;
// a chosen file is named instead.
TEST_F(MAILcfgTest, TheAlertSoundInUseIsNamedAndTheChimeStandsInForNoFile)
{
    QPointer<MAILcfg> w = open();
    QLabel *sound = w->findChild<QLabel *>(QStringLiteral("AlertSoundFile"));
    ASSERT_NE(sound, nullptr);
    EXPECT_TRUE(sound->text().contains(QStringLiteral("内蔵のチャイム"))) << qPrintable(sound->text());
    action(w, QStringLiteral("TestSound"))->trigger();
    // With no file chosen, the test plays the player's chime file.
    EXPECT_EQ(player.SoundDevice(), player.ChimeFile());
    EXPECT_EQ(player.SoundStatus(player.ChimeFile()), u"PLAYING");
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();

    const QString wav = dir.filePath(QStringLiteral("alert.wav"));
    test::writeWav(wav);
    desktop.openAnswers.enqueue(wav);
    action(w, QStringLiteral("CallSpecialSoud"))->trigger();
    // The label names the chosen file as soon as the dialog returns.
    EXPECT_TRUE(sound->text().contains(wav)) << qPrintable(sound->text());
    closeWindow(w);
}

TEST_F(MAILcfgTest, NotificationToolSettingsAndWorkbook)
{
    // Both files exist, so the tool menu is enabled and the workbook item is visible.
    touch(QStringLiteral("QOLTmail.EXE"));
    touch(QStringLiteral("待ち受けリスト作成.XLS"));
    QPointer<MAILcfg> w = open();
    action(w, QStringLiteral("CallQOLTmail"))->trigger();
    // One StartProgram record, for the tool in the home folder with a normal window style.
    ASSERT_EQ(desktop.callsOf(QStringLiteral("StartProgram")).size(), 1);
    EXPECT_EQ(desktop.calls.last().text, context->homeFile(QStringLiteral("QOLTmail.EXE")));
    EXPECT_EQ(desktop.calls.last().style, WindowStyle::Normal);
    // A failed start shows no message box.
    desktop.startSucceeds = false; // then a running tool is brought forward: none here, no word
    action(w, QStringLiteral("CallQOLTmail"))->trigger();
    EXPECT_TRUE(desktop.callsOf(QStringLiteral("MsgBox")).isEmpty());

    action(w, QStringLiteral("MachiEdit"))->trigger();
    ASSERT_EQ(desktop.callsOf(QStringLiteral("OpenDocument")).size(), 1);
    EXPECT_EQ(desktop.calls.last().text, context->homeFile(QStringLiteral("待ち受けリスト作成.XLS")));
    EXPECT_TRUE(desktop.callsOf(QStringLiteral("MsgBox")).isEmpty());
    // A failed open reports the workbook name in a message box.
    desktop.openSucceeds = false;
    action(w, QStringLiteral("MachiEdit"))->trigger();
    ASSERT_EQ(desktop.callsOf(QStringLiteral("MsgBox")).size(), 1);
    EXPECT_EQ(desktop.calls.last().text, QStringLiteral("待ち受けリスト作成.XLSが開けませんでした"));
    closeWindow(w);
}

TEST_F(MAILcfgTest, WatchingEverySourceIsOffUntilTickedAndWrittenOnClose)
{
    QPointer<MAILcfg> w = open();
    QCheckBox *box = child<QCheckBox>(w, QStringLiteral("WatchAllSources"));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text(), QStringLiteral("全ソースを待ち受け"));
    EXPECT_FALSE(box->isChecked());
    click(box);
    closeWindow(w);
    // The tick is written as 1 on close and read back as checked on the next open.
    EXPECT_EQ(stored(QStringLiteral("MailConfig"), QStringLiteral("WatchAllSources")), QStringLiteral("1"));
    w = open();
    box = child<QCheckBox>(w, QStringLiteral("WatchAllSources"));
    EXPECT_TRUE(box->isChecked());
    click(box);
    closeWindow(w);
    EXPECT_EQ(stored(QStringLiteral("MailConfig"), QStringLiteral("WatchAllSources")), QStringLiteral("0"));
}

// The window was 908 pixels tall and did not scroll: on a 1366x768 screen its last switches were
// off the screen. Now it opens wholly on the screen and scrolls to every control.
TEST_F(MAILcfgTest, FitsTheScreenAndScrollsToItsLastSwitch)
{
    QPointer<MAILcfg> w = new MAILcfg(*context, player, desktop, channel);
    // The window is placed before it is shown; kWindowFrame is added to the size so that the frame
    // must fit as well.
    placeNewWindow(*w);
    w->show();
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_TRUE(area.contains(QRect(w->pos(), w->size() + kWindowFrame)));
    // The central widget is a scroll area, and the controls sit inside it.
    auto *scroll = qobject_cast<QScrollArea *>(w->centralWidget());
    ASSERT_NE(scroll, nullptr);
    // Nothing is cut at the side.
    EXPECT_GE(scroll->viewport()->width(), scroll->widget()->minimumSizeHint().width());
    QCheckBox *last = child<QCheckBox>(w, QStringLiteral("WatchAllSources"));
    // After scrolling, the last control's rectangle, mapped into viewport coordinates, lies wholly
    // inside the viewport.
    scroll->ensureWidgetVisible(last);
    EXPECT_TRUE(
        scroll->viewport()->rect().contains(QRect(last->mapTo(scroll->viewport(), QPoint()), last->size())));
    closeWindow(w);
}
