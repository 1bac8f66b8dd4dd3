#pragma once
// Pieces the board, monitor and chat windows share: their place on the screen from four position
// keys, and the choice of a sound file.

#include <QString>

class QAction;
class QMenu;
class QMenuBar;
class QWidget;

namespace qolt {

class AppContext;
class Desktop;

// The sound dialog's filters: every kind the player takes, or WAV files only (the monitors).
inline const QString kSoundFilesFilter = QStringLiteral(
    "WAVﾌｧｲﾙ (*.WAV)|*.WAV|MP3ﾌｧｲﾙ (*.MP3)|*.MP3|WMAﾌｧｲﾙ (*.WMA)|*.WMA|MIDﾌｧｲﾙ (*.MID)|*.MID");
inline const QString kWavFilesFilter = QStringLiteral("ｻｳﾝﾄﾞﾌｧｲﾙ (*.WAV)|*.WAV");

// Places the window from <prefix>Top, Left, Width and Height of `section` (twips). Without a
// stored top: 11235 by 7170 twips, stepped away from the windows already open; a stored top or
// left that is negative or beyond the screen becomes `offScreen`, and the window is then brought
// wholly onto the screen.
void placeFromSettings(
    QWidget &window, const AppContext &context, const QString &section, const QString &prefix, int offScreen);
// Writes the window's place to the same four keys.
void storePlace(const QWidget &window, AppContext &context, const QString &section, const QString &prefix);

// A menu item, or an item right on the menu bar, with its object name (tests and the desktop
// actions find items by it).
QAction *namedItem(QMenu &menu, const char *name, const QString &caption);
QAction *namedItem(QMenuBar &bar, const char *name, const QString &caption);

// Asks for a sound file ("ｻｳﾝﾄﾞﾌｧｲﾙ選択"), starting in the folder of `current` (the program folder
// when there is none) with it preset. "" when the user cancelled.
QString chooseSoundFile(
    Desktop &desktop, const AppContext &context, const QString &current, const QString &filter);

} // namespace qolt
