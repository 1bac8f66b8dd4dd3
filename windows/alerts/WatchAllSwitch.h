#pragma once
// The alert settings window's switch "全ソースを待ち受け": when ticked, the sources the main
// window does not show are fetched and scanned in the background too (BackgroundWatch). Off
// until chosen; written when the window closes.

class QCheckBox;
class QWidget;

namespace qolt {

class IniStore;

// The box, ticked as stored; object name "WatchAllSources".
QCheckBox *makeWatchAllSwitch(QWidget *parent, const IniStore &ini);
void saveWatchAllSwitch(const QCheckBox &box, IniStore &ini);

} // namespace qolt
