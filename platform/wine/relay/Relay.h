#pragma once
// The relay: a small Windows program QOLT runs under Wine so that its message channel reaches the
// windows of programs living in a Wine prefix. QOLT starts it and talks to it over its standard
// input and output; the relay does the window work inside the Wine desktop.
//
// Protocol
// --------
// One line per message, '\n'-terminated, fields separated by one space. Texts and byte strings
// travel as lower-case hex ("-" for an empty one); texts are UTF-8 before hex-encoding, byte
// strings go as given. Numbers are decimal. Window handles are the HWND values of the Wine
// desktop (0 = no window).
//
// Requests (QOLT -> relay), answered in order, one answer line each:
//   hello                                   -> ok MAINHWND   (the relay's hidden window)
//   find CLASS TITLE                        -> ok HWND       (0 when none; "-" matches any)
//   describe HWND                           -> ok CLASS TITLE PATH   | gone
//       PATH is the owner program's Unix path when Wine can tell it, else its Windows path.
//   send HWND SENDER DWDATA CBDATA TIMEOUTMS BYTES
//                                           -> ok ANSWER | timeout | gone
//       one WM_COPYDATA with SendMessageTimeout; SENDER becomes wParam (QOLT passes MAINHWND).
//       cbData is passed as given; never more bytes are readable than were sent.
//   activate HWND TIMEOUTMS                 -> ok 1 | ok 0 | gone
//   keys HWND TIMEOUTMS KEYS                -> ok 1 | ok 0 | gone
//       KEYS in key notation: "%X" Alt+X, "^X" Ctrl+X, "+X" Shift+X, "{DOWN}", "{UP}",
//       "{ENTER}", "{TAB}", "{LEFT}", "{RIGHT}", "{ESC}"; any other character types itself.
//       The answer comes once the window has processed the keys (or the timeout passed).
//   quit                                    (no answer; the relay ends)
// A line that cannot be read is answered "error".
//
// Events (relay -> QOLT), at any time between answers, never inside one:
//   copydata SENDER DWDATA CBDATA BYTES
//       a WM_COPYDATA the hidden window received (a logger's field reply); the hidden window
//       answers it 0. One that arrives while a send waits is written before that send's answer.
//
// At start the relay writes "ready MAINHWND".

#include <windows.h>

#include <string>
#include <vector>

namespace relay {

std::string hexOf(const std::string &bytes);
// False when the text is not hex ("-" is the empty string).
bool bytesOfHex(const std::string &hex, std::string &out);
std::vector<std::string> splitFields(const std::string &line);

std::wstring wideOfUtf8(const std::string &text);
std::string utf8OfWide(const std::wstring &text);

// The virtual-key presses of one key sequence, in order; false when a {NAME} is unknown.
struct KeyPress {
    WORD vk;
    bool alt, ctrl, shift;
};
bool parseKeys(const std::wstring &keys, std::vector<KeyPress> &out);

} // namespace relay
