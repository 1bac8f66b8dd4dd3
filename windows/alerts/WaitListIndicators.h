#pragma once
// Which wait-list indicators the open windows show after the alert settings window closed in
// wait-list mode, from the watch switches. No widgets: the windows ask and show.

#include "model/SourceKeys.h"

#include <optional>

namespace qolt {

struct AlertState;

// The main window's fourth status-bar panel for the source it shows (DXSCAPE, DX Summit, CW board,
// 50 MHz, 144 MHz, J-Cluster): shown when that source's switch is 1; nothing for any other source
// (the panel stays as it is).
std::optional<bool> mainWindowWaitListIndicator(const AlertState &alert, Source source);

} // namespace qolt
