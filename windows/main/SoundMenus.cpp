/*
 * Connects the settings menu's sound items to the shared sound settings and the ini store. The
 * arrival-sound choice is kept in three places at once: the two exclusive check marks,
 * main.WWWBeepon and the [WWWBeep] key. Each source's sound file is chosen in a file dialog and
 * stored both in context.sound and under [WAVPOS]; the test items play those in-memory paths.
 * readArrivalSound and readSoundFiles load the start-up state.
 */
#include "windows/main/SoundMenus.h"

#include "alerting/sound/SoundPlayer.h"
#include "core/StartupSettings.h"
#include "model/AppContext.h"
#include "platform/desktop/Desktop.h"
#include "settings/IniSections.h"
#include "windows/main/MainMenuBar.h"

#include <QAction>

namespace qolt {

namespace {

// The file of source item 1 to 6: 144 MHz and J-Cluster keep theirs under each other's numbers
// (5 and 6 swapped), so do their keys.
QString &soundFile(SoundSettings &sound, int item)
{
    // Item 5 maps to WAVFPOS6 and item 6 to WAVFPOS5; kSoundFileKeys keeps the same order, so
    // setSound(5) changes sound.WAVFPOS6 and writes key "WAVFPOS6". item must be 1 to 6.
    QString *const files[] = { &sound.WAVFPOS, &sound.WAVFPOS2, &sound.WAVFPOS3, &sound.WAVFPOS4,
        &sound.WAVFPOS6, &sound.WAVFPOS5 };
    return *files[item - 1];
}
const char *const kSoundFileKeys[]
    = { "WAVFPOS", "WAVFPOS2", "WAVFPOS3", "WAVFPOS4", "WAVFPOS6", "WAVFPOS5" };

} // namespace

SoundMenus::SoundMenus(AppContext &context, Desktop &desktop, SoundPlayer &player, const MainMenuBar &menus)
    : m_context(context)
    , m_desktop(desktop)
    , m_player(player)
    , m_menus(menus)
{
    connect(menus.item(MenuItem::beepoff), &QAction::triggered, this, &SoundMenus::beepoff_Click);
    connect(menus.item(MenuItem::sndon), &QAction::triggered, this, &SoundMenus::sndon_Click);
    for (int i = 1; i <= 6; ++i) {
        // i is captured by value, so each action keeps its own item.
        connect(menus.item(numbered(MenuItem::setSound1, i)), &QAction::triggered, this,
            [this, i] { setSound(i); });
    }
    // Choosing it changes nothing: the mark only shows the stored WAVLOOP.
    QAction *loop = menus.item(MenuItem::SoundLooploop);
    // WAVLOOP is read at click time, so the mark follows whatever readSoundFiles loaded.
    connect(loop, &QAction::triggered, this, [this, loop] { loop->setChecked(m_context.sound.WAVLOOP); });
    for (int i = 1; i <= 6; ++i) {
        connect(menus.item(numbered(MenuItem::Sound_Test1, i)), &QAction::triggered, this,
            [this, i] { m_player.PlaySoundFile(soundFile(m_context.sound, i)); });
    }
    connect(menus.item(MenuItem::Sound_TestStop), &QAction::triggered, this,
        [this] { m_player.CloseSoundFile(); });
}

void SoundMenus::readArrivalSound()
{
    // Only "2" plays the arrival sound; the old beep setting "1" counts as off.
    const bool sound = m_context.ini.read(IniSection::WWWBeep, QStringLiteral("WWWBeepon")) == u"2";
    // Both marks are set, keeping them mutually exclusive.
    m_menus.item(MenuItem::sndon)->setChecked(sound);
    m_menus.item(MenuItem::beepoff)->setChecked(!sound);
    m_context.main.WWWBeepon = sound;
}

void SoundMenus::readSoundFiles()
{
    qolt::readSoundFiles(m_context.ini, m_context.sound);
    m_menus.item(MenuItem::SoundLooploop)->setChecked(m_context.sound.WAVLOOP);
}

void SoundMenus::setSound(int item)
{
    const QString key = QLatin1String(kSoundFileKeys[item - 1]);
    IniStore &ini = m_context.ini;
    // With no stored key the program folder is the starting point.
    const QString current = ini.read(IniSection::WAVPOS, key, m_context.programFolder());

    FileOpenRequest request;
    // The later of a backslash or slash splits folder from file: "C:\snd\a.wav" gives cut 6 and
    // folder "C:\snd"; no separator, or one only at position 0, leaves the folder empty.
    const qsizetype cut = qMax(current.lastIndexOf(QLatin1Char('\\')), current.lastIndexOf(QLatin1Char('/')));
    request.initialFolder = cut > 0 ? current.left(cut) : QString();
    request.hideReadOnly = true;
    request.filter = QStringLiteral(
        "WAVﾌｧｲﾙ (*.WAV)|*.WAV|MP3ﾌｧｲﾙ (*.MP3)|*.MP3|WMAﾌｧｲﾙ (*.WMA)|*.WMA|MIDﾌｧｲﾙ (*.MID)|*.MID");
    request.title = QStringLiteral("ｻｳﾝﾄﾞﾌｧｲﾙ選択");
    request.fileName = current;
    const QString chosen = m_desktop.ShowOpen(request);
    if (chosen.isEmpty())
        return; // cancelled: the key stays as it was

    // Memory and ini change together, so tests and the next start see the same file.
    soundFile(m_context.sound, item) = chosen;
    ini.write(IniSection::WAVPOS, key, chosen);
}

void SoundMenus::beepoff_Click()
{
    m_menus.item(MenuItem::beepoff)->setChecked(true);
    m_menus.item(MenuItem::sndon)->setChecked(false);
    m_context.main.WWWBeepon = false;
    // "0" reads back as off, like any value other than "2".
    m_context.ini.write(IniSection::WWWBeep, QStringLiteral("WWWBeepon"), QStringLiteral("0"));
}

void SoundMenus::sndon_Click()
{
    m_menus.item(MenuItem::beepoff)->setChecked(false);
    m_menus.item(MenuItem::sndon)->setChecked(true);
    m_context.main.WWWBeepon = true;
    m_context.ini.write(IniSection::WWWBeep, QStringLiteral("WWWBeepon"), QStringLiteral("2"));
}

} // namespace qolt
