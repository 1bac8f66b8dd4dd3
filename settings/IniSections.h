#pragma once
// The sections of QOLT.INI, each name spelled here once. Keys stay with the code that reads them;
// a section shared by several parts of the program (MailConfig, WAVPOS, tgURL...) is named by
// these constants wherever it is read or written.

#include <QLatin1StringView>

namespace qolt::IniSection {

// The sections the settings file has always had.
inline constexpr QLatin1StringView AjapaLink { "AjapaLink" };
inline constexpr QLatin1StringView BBBsSIwindowPos { "BBBsSIwindowPos" };
inline constexpr QLatin1StringView HAMLOGpos { "HAMLOGpos" };
inline constexpr QLatin1StringView HLcodeCHKwindow { "HLcodeCHKwindow" };
inline constexpr QLatin1StringView HLwindow { "HLwindow" };
inline constexpr QLatin1StringView JClustcfg { "JClustcfg" };
inline constexpr QLatin1StringView LastURL { "LastURL" };
inline constexpr QLatin1StringView MailConfig { "MailConfig" };
inline constexpr QLatin1StringView MyCall { "MyCall" };
inline constexpr QLatin1StringView SIwindowPos { "SIwindowPos" };
inline constexpr QLatin1StringView VIEWBeaPOS { "VIEWBeaPOS" };
inline constexpr QLatin1StringView VIEWClusPOS { "VIEWClusPOS" };
inline constexpr QLatin1StringView VIEWDenPOS { "VIEWDenPOS" };
inline constexpr QLatin1StringView VIEWLogPOS { "VIEWLogPOS" };
inline constexpr QLatin1StringView WAVONOFF { "WAVONOFF" };
inline constexpr QLatin1StringView WAVPOS { "WAVPOS" };
inline constexpr QLatin1StringView WWWBeep { "WWWBeep" };
inline constexpr QLatin1StringView WWWPOS { "WWWPOS" };
inline constexpr QLatin1StringView WWWTimer { "WWWTimer" };
inline constexpr QLatin1StringView subWWWPOS { "subWWWPOS" };
inline constexpr QLatin1StringView tgURL { "tgURL" };

// The sections this program added; an older file simply lacks them.
inline constexpr QLatin1StringView AlertCenter { "AlertCenter" };
inline constexpr QLatin1StringView AwardLog { "AwardLog" };
inline constexpr QLatin1StringView BandMap { "BandMap" };
inline constexpr QLatin1StringView Cluster { "Cluster" };
inline constexpr QLatin1StringView Countries { "Countries" };
inline constexpr QLatin1StringView GridFilter { "GridFilter" };
inline constexpr QLatin1StringView History { "History" };
inline constexpr QLatin1StringView Rig { "Rig" };
inline constexpr QLatin1StringView Tray { "Tray" };
inline constexpr QLatin1StringView Wine { "Wine" };

} // namespace qolt::IniSection
