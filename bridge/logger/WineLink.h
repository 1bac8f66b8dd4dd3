#pragma once
// How QOLT reaches programs living in a Wine prefix: the [Wine] settings of QOLT.INI, whether the
// relay is wanted, and the connection check of the settings menu.
//
//   [Wine]
//   Relay=1          reach windows inside Wine as well (default 0)
//   Prefix=~/.wine   the prefix the logger runs in ("~/" is the home folder)
//   Command=wine     the wine command
//   RelayProgram=    the relay's program file (default: qolt-relay.exe beside the program)
//
// The relay is also wanted, without Relay=1, when the logger's program path lies in the prefix.

#include "platform/channel/WineRelay.h"

#include <QString>

namespace qolt {

class AppContext;
class MessageChannel;

// The settings, with the relay expected beside the running program (relayFolder) unless
// RelayProgram names it.
WineSettings ReadWineSettings(const AppContext &context, const QString &relayFolder);
bool WineRelayWanted(const AppContext &context);

// Looks for the logger (class "TThwin") inside Wine and says what it found:
// "TThwin found, version 5.0.3", "TThwin found, version unknown", "TThwin not found in Wine",
// or why Wine cannot be reached.
QString WineConnectionReport(MessageChannel &channel);

} // namespace qolt
