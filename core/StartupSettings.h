#pragma once
// The settings the program reads into the shared state when the main window starts, each with its
// default, without widgets: the window only shows what these return (menu checks, items shown).

#include <QString>

namespace qolt {

class IniStore;
class OutsideServices;
struct AlertState;
struct BridgeState;
struct MainWindowState;
struct SoundSettings;

// The watch switches (a missing or bad one is 0), the alert kind, the alert sound; a fresh run
// starts with no scan, no alert and nothing notified.
void readAlertSettings(const IniStore &ini, AlertState &alert, SoundSettings &sound);

// The DX pages, the CW board and J-Cluster: a stored address not on its site is put right (and
// stored so).
void readSiteAddresses(IniStore &ini, MainWindowState &main, const OutsideServices &sites);

// The board addresses of tgURL, and which board items the menus offer.
struct BoardItems {
    bool qrvBoard = false; // the QRV board, its SSB board and the new board's monitor
    bool ajanet = false;
    bool realtimeBoard = false;
    bool newBoard = false;
};
BoardItems readBoardAddresses(const IniStore &ini, MainWindowState &main);

// The logger: code check on or off, and its program path (kept only when it names the logger's
// program file).
void readLoggerSettings(const IniStore &ini, BridgeState &bridge);

// The arrival sound files of the sources: a missing one is the first one's, a missing first one
// the section name (which never plays).
void readSoundFiles(const IniStore &ini, SoundSettings &sound);

} // namespace qolt
