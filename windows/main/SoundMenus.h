#pragma once
// The sound items of the main window's settings menu: whether new spots play the arrival sound
// (beepoff, sndon; [WWWBeep] WWWBeepon), each source's sound file (setSound1..6; [WAVPOS]), a try of
// each file (Sound_Test1..6, Sound_TestStop), and the loop mark, which only shows the stored
// WAVLOOP.

#include <QObject>

namespace qolt {

class AppContext;
class Desktop;
class MainMenuBar;
class SoundPlayer;

class SoundMenus : public QObject
{
    Q_OBJECT
public:
    SoundMenus(AppContext &context, Desktop &desktop, SoundPlayer &player, const MainMenuBar &menus);

    // Start-up: whether new spots play the sound; the sources' sound files and the loop mark.
    void readArrivalSound();
    void readSoundFiles();

private:
    // Asks for the sound file of source menu item 1 to 6 and stores it.
    void setSound(int item);
    void beepoff_Click();
    void sndon_Click();

    AppContext &m_context;
    Desktop &m_desktop;
    SoundPlayer &m_player;
    const MainMenuBar &m_menus;
};

} // namespace qolt
