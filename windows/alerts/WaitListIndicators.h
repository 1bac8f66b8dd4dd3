#pragma once
// Which wait-list indicators the open windows show after the alert settings window closed in
// wait-list mode, from the watch switches. No widgets: the windows ask and show.

#include <QString>

#include <optional>

namespace qolt {

struct AlertState;

// The main window's fourth status-bar panel for the source it shows ("1" DXSCAPE, "2" DX Summit,
// "3" CW board, "4" 50 MHz, "5" 144 MHz, "6" J-Cluster): shown when that source's switch is 1;
// nothing for any other number (the panel stays as it is).
std::optional<bool> mainWindowWaitListIndicator(const AlertState &alert, const QString &sourceNumber);

} // namespace qolt
