// Windows stand-ins run under Wine by the tests: the logger (window class "TThwin") and the
// notification tool (title "QOLTお知らせツール"). Each owns one visible window, records what it
// receives as JSON lines (the same events as the D-Bus stand-ins' log), and prints "ready HWND".
//
//   WinPeer logger|mail [--log FILE (Windows or Unix path)] [--field CODE=TEXT]... [--hang] [--lifetime S]
//
// The logger answers the way the real one does: a write (commands 0-14 with the flags 0x10000
// and 0x20000 added, 15 all fields, 16 clear, 19 code check) returns the input window's handle; a
// read (100-115) is answered first with a copy-data message to the window in wParam, dwData the
// read command, the field's text in Shift-JIS with cbData counting the closing NUL, and then also
// returns the handle. Keys typed into it are logged in key notation ("%D", "{DOWN}").
// Other options of the D-Bus stand-ins (--stdin) are accepted and ignored.
// --hang: never answer a copy-data message (the window's thread sleeps until the lifetime ends).
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

namespace {

struct Peer {
    bool logger = false;
    bool hang = false;
    std::wstring logPath;
    std::map<unsigned, std::string> fields; // Shift-JIS texts by read command
    HWND window = nullptr;
    HWND input = nullptr;
};
Peer g_peer; // this stand-in's one window: set in main before the message loop

std::string hexOf(const char *bytes, std::size_t size)
{
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (std::size_t i = 0; i < size; ++i) {
        out += digits[(unsigned char)bytes[i] >> 4];
        out += digits[(unsigned char)bytes[i] & 15];
    }
    return out;
}

void logLine(const std::string &json)
{
    if (g_peer.logPath.empty())
        return;
    if (FILE *file = _wfopen(g_peer.logPath.c_str(), L"ab")) {
        fprintf(file, "%s\n", json.c_str());
        fclose(file);
    }
}

std::string shiftJis(const std::wstring &text)
{
    const int n = WideCharToMultiByte(932, 0, text.data(), int(text.size()), nullptr, 0, nullptr, nullptr);
    std::string out(std::size_t(n > 0 ? n : 0), '\0');
    if (n > 0)
        WideCharToMultiByte(932, 0, text.data(), int(text.size()), out.data(), n, nullptr, nullptr);
    return out;
}

LRESULT onCopyData(HWND sender, const COPYDATASTRUCT &data)
{
    const std::size_t size = data.lpData ? data.cbData : 0;
    logLine("{\"event\":\"copydata\",\"sender\":" + std::to_string(std::uintptr_t(sender)) + ",\"dwData\":"
        + std::to_string(data.dwData) + ",\"cbData\":" + std::to_string(data.cbData) + ",\"size\":"
        + std::to_string(size) + ",\"hex\":\"" + hexOf(static_cast<const char *>(data.lpData), size) + "\"}");
    if (g_peer.hang) {
        for (;;)
            Sleep(1000);
    }
    if (!g_peer.logger)
        return 0;
    const unsigned command = unsigned(data.dwData);
    if (command >= 100 && command <= 115) {
        std::string text = g_peer.fields[command];
        COPYDATASTRUCT reply;
        reply.dwData = command;
        reply.cbData = DWORD(text.size() + 1);
        reply.lpData = text.data();
        DWORD_PTR ignored = 0;
        SendMessageTimeoutW(
            sender, WM_COPYDATA, WPARAM(g_peer.window), LPARAM(&reply), SMTO_NORMAL, 5000, &ignored);
        return LRESULT(g_peer.input);
    }
    const unsigned field = command & 0xFFFF;
    const unsigned flags = command & ~0xFFFFu;
    if (field > 19 || (flags & ~0x30000u) != 0)
        return 0;
    return LRESULT(g_peer.input);
}

std::string keyName(WPARAM vk, bool alt)
{
    std::string name;
    switch (vk) {
    case VK_DOWN:
        name = "{DOWN}";
        break;
    case VK_UP:
        name = "{UP}";
        break;
    case VK_RETURN:
        name = "{ENTER}";
        break;
    case VK_TAB:
        name = "{TAB}";
        break;
    default:
        if ((vk >= 'A' && vk <= 'Z') || (vk >= '0' && vk <= '9'))
            name = std::string(1, char(vk));
        else
            return {};
    }
    return alt ? "%" + name : name;
}

LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_COPYDATA:
        return onCopyData(HWND(wParam), *reinterpret_cast<const COPYDATASTRUCT *>(lParam));
    case WM_ACTIVATE:
        if (LOWORD(wParam) != WA_INACTIVE)
            logLine("{\"event\":\"activate\"}");
        break;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN: {
        const std::string name = keyName(wParam, (lParam & (1 << 29)) != 0);
        if (!name.empty())
            logLine("{\"event\":\"keys\",\"keys\":\"" + name + "\"}");
        return 0;
    }
    case WM_SYSCHAR:
        return 0; // no menu beep for Alt+letter
    case WM_TIMER:
        PostQuitMessage(0);
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

} // namespace

int wmain(int argc, wchar_t **argv)
{
    if (argc < 2)
        return 2;
    g_peer.logger = std::wstring(argv[1]) == L"logger";
    int lifetime = 600;
    for (int i = 2; i < argc; ++i) {
        const std::wstring arg = argv[i];
        if (arg == L"--log" && i + 1 < argc) {
            g_peer.logPath = argv[++i];
            // A Unix path (as the tests give it) lies on drive Z:, Wine's view of the root.
            if (!g_peer.logPath.empty() && g_peer.logPath[0] == L'/') {
                for (wchar_t &c : g_peer.logPath)
                    c = c == L'/' ? L'\\' : c;
                g_peer.logPath = L"Z:" + g_peer.logPath;
            }
        } else if (arg == L"--hang")
            g_peer.hang = true;
        else if (arg == L"--lifetime" && i + 1 < argc)
            lifetime = _wtoi(argv[++i]);
        else if (arg == L"--field" && i + 1 < argc) {
            const std::wstring field = argv[++i];
            const std::size_t equals = field.find(L'=');
            if (equals != std::wstring::npos)
                g_peer.fields[unsigned(_wtoi(field.substr(0, equals).c_str()))]
                    = shiftJis(field.substr(equals + 1));
        }
    }
    const wchar_t *className = g_peer.logger ? L"TThwin" : L"TQoltMail";
    const wchar_t *title = g_peer.logger ? L"Turbo HAMLOG/Win" : L"QOLTお知らせツール";
    WNDCLASSW windowClass {};
    windowClass.lpfnWndProc = windowProc;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = className;
    RegisterClassW(&windowClass);
    g_peer.window = CreateWindowExW(0, className, title, WS_OVERLAPPEDWINDOW, 0, 0, 320, 200, nullptr,
        nullptr, windowClass.hInstance, nullptr);
    if (!g_peer.window) {
        fprintf(stderr, "peer: cannot create its window (error %lu)\n", GetLastError());
        return 1;
    }
    // The input window whose handle every accepted command returns.
    g_peer.input = CreateWindowExW(0, L"EDIT", L"", WS_CHILD | WS_VISIBLE, 0, 0, 300, 20, g_peer.window,
        nullptr, windowClass.hInstance, nullptr);
    if (!g_peer.input)
        g_peer.input = g_peer.window;
    ShowWindow(g_peer.window, SW_SHOWNORMAL);
    SetTimer(g_peer.window, 1, UINT(lifetime) * 1000u, nullptr);
    printf("ready %llu\n", (unsigned long long)std::uintptr_t(g_peer.window));
    fflush(stdout);
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return 0;
}
