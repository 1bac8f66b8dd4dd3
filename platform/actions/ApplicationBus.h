#pragma once
// Where a running QOLT answers on the session bus: a well-known name per program folder (two
// programs on two folders never meet), the object path and the interfaces.
//
//   name      jp.qolt.QOLT.f<16 hex digits of the folder's hash>
//   path      /jp/qolt/QOLT
//   org.freedesktop.Application   Activate(a{sv}), Open(as, a{sv}), ActivateAction(s, av, a{sv})
//   jp.qolt.Actions               ListActions() -> as
//
// ActivateAction answers the errors below, their message naming the action.

#include <QString>

namespace qolt {

// The program's desktop entry (jp.qolt.QOLT.desktop) and icon name.
inline constexpr const char *kDesktopAppId = "jp.qolt.QOLT";
inline constexpr const char *kApplicationPath = "/jp/qolt/QOLT";
inline constexpr const char *kApplicationInterface = "org.freedesktop.Application";
inline constexpr const char *kActionsInterface = "jp.qolt.Actions";
inline constexpr const char *kUnknownActionError = "jp.qolt.QOLT.Error.UnknownAction";
inline constexpr const char *kDisabledActionError = "jp.qolt.QOLT.Error.ActionDisabled";

// The bus name of the program running on `programFolder`.
QString applicationBusName(const QString &programFolder);

} // namespace qolt
