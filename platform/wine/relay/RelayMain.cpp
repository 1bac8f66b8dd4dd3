// The relay's process: a hidden window on the user-interface thread that carries out the requests
// a reader thread takes from standard input (protocol in Relay.h).
#include "Relay.h"

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <io.h>

namespace {

constexpr UINT WM_RELAY_REQUEST = WM_APP + 1;
constexpr UINT WM_RELAY_END = WM_APP + 2;

HWND g_main = nullptr; // the hidden window: set once before the reader starts

void writeLine(const std::string &line)
{
    std::string out = line + "\n";
    fwrite(out.data(), 1, out.size(), stdout);
    fflush(stdout);
}

std::string number(unsigned long long value)
{
    return std::to_string(value);
}

HWND windowOf(const std::string &field)
{
    return HWND(std::uintptr_t(std::strtoull(field.c_str(), nullptr, 10)));
}

std::string programPathOf(HWND window)
{
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid);
    if (!process)
        return {};
    wchar_t path[MAX_PATH * 2];
    DWORD size = MAX_PATH * 2;
    const bool ok = QueryFullProcessImageNameW(process, 0, path, &size);
    CloseHandle(process);
    if (!ok)
        return {};
    // Under Wine the Unix path lets QOLT read the program file itself.
    using UnixName = char *(CDECL *)(const wchar_t *);
    const auto unixName = UnixName(reinterpret_cast<void *>(
        GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name")));
    if (unixName) {
        if (char *name = unixName(path)) {
            std::string out(name);
            HeapFree(GetProcessHeap(), 0, name);
            return out;
        }
    }
    return relay::utf8OfWide(path);
}

std::string windowText(HWND window)
{
    // Read from the window manager's copy: a hung window is still described.
    wchar_t text[512];
    const int n = InternalGetWindowText(window, text, 512);
    return relay::utf8OfWide(std::wstring(text, std::size_t(n > 0 ? n : 0)));
}

std::string describe(HWND window)
{
    if (!IsWindow(window))
        return "gone";
    wchar_t className[256];
    const int n = GetClassNameW(window, className, 256);
    return "ok " + relay::hexOf(relay::utf8OfWide(std::wstring(className, std::size_t(n > 0 ? n : 0)))) + " "
        + relay::hexOf(windowText(window)) + " " + relay::hexOf(programPathOf(window));
}

std::string find(const std::string &classHex, const std::string &titleHex)
{
    std::string className, title;
    if (!relay::bytesOfHex(classHex, className) || !relay::bytesOfHex(titleHex, title))
        return "error";
    const std::wstring wideClass = relay::wideOfUtf8(className), wideTitle = relay::wideOfUtf8(title);
    const HWND window = FindWindowW(
        className.empty() ? nullptr : wideClass.c_str(), title.empty() ? nullptr : wideTitle.c_str());
    return "ok " + number(std::uintptr_t(window));
}

std::string send(const std::vector<std::string> &f)
{
    std::string bytes;
    if (f.size() != 7 || !relay::bytesOfHex(f[6], bytes))
        return "error";
    const HWND target = windowOf(f[1]);
    if (!IsWindow(target))
        return "gone";
    COPYDATASTRUCT data;
    data.dwData = ULONG_PTR(std::strtoul(f[3].c_str(), nullptr, 10));
    const DWORD cbData = DWORD(std::strtoul(f[4].c_str(), nullptr, 10));
    // Never let the receiver read beyond what was sent.
    data.cbData = cbData < bytes.size() ? cbData : DWORD(bytes.size());
    data.lpData = bytes.empty() ? nullptr : bytes.data();
    const UINT timeout = UINT(std::strtoul(f[5].c_str(), nullptr, 10));
    DWORD_PTR answer = 0;
    // Sent messages to the hidden window (the logger's replies) are handled while this waits.
    if (!SendMessageTimeoutW(
            target, WM_COPYDATA, WPARAM(windowOf(f[2])), LPARAM(&data), SMTO_NORMAL, timeout, &answer))
        return IsWindow(target) ? "timeout" : "gone";
    return "ok " + std::to_string(LONG_PTR(answer));
}

bool waitProcessed(HWND window, UINT timeout)
{
    DWORD_PTR ignored = 0;
    return SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL, timeout, &ignored) != 0;
}

std::string activate(HWND window, UINT timeout)
{
    if (!IsWindow(window))
        return "gone";
    if (IsIconic(window))
        ShowWindow(window, SW_RESTORE);
    SetForegroundWindow(window);
    waitProcessed(window, timeout);
    return GetForegroundWindow() == window ? "ok 1" : "ok 0";
}

void press(WORD vk, bool down, std::vector<INPUT> &inputs)
{
    INPUT input {};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = vk;
    input.ki.wScan = WORD(MapVirtualKeyW(vk, MAPVK_VK_TO_VSC));
    input.ki.dwFlags = down ? 0 : KEYEVENTF_KEYUP;
    if (vk == VK_DOWN || vk == VK_UP || vk == VK_LEFT || vk == VK_RIGHT || vk == VK_HOME || vk == VK_END
        || vk == VK_DELETE)
        input.ki.dwFlags |= KEYEVENTF_EXTENDEDKEY;
    inputs.push_back(input);
}

std::string keys(const std::vector<std::string> &f)
{
    std::string text;
    if (f.size() != 4 || !relay::bytesOfHex(f[3], text))
        return "error";
    const HWND window = windowOf(f[1]);
    if (!IsWindow(window))
        return "gone";
    std::vector<relay::KeyPress> presses;
    if (!relay::parseKeys(relay::wideOfUtf8(text), presses))
        return "ok 0";
    const UINT timeout = UINT(std::strtoul(f[2].c_str(), nullptr, 10));
    if (GetForegroundWindow() != window)
        SetForegroundWindow(window);
    std::vector<INPUT> inputs;
    for (const relay::KeyPress &p : presses) {
        if (p.ctrl)
            press(VK_CONTROL, true, inputs);
        if (p.shift)
            press(VK_SHIFT, true, inputs);
        if (p.alt)
            press(VK_MENU, true, inputs);
        press(p.vk, true, inputs);
        press(p.vk, false, inputs);
        if (p.alt)
            press(VK_MENU, false, inputs);
        if (p.shift)
            press(VK_SHIFT, false, inputs);
        if (p.ctrl)
            press(VK_CONTROL, false, inputs);
    }
    if (SendInput(UINT(inputs.size()), inputs.data(), sizeof(INPUT)) != inputs.size())
        return "ok 0";
    // Input goes through the window's queue after any sent message; give it a moment to be taken
    // from the queue, then make sure the window is answering again.
    Sleep(50);
    return waitProcessed(window, timeout) ? "ok 1" : "ok 0";
}

std::string handle(const std::string &line)
{
    const std::vector<std::string> f = relay::splitFields(line);
    if (f.empty())
        return "error";
    const std::string &verb = f[0];
    if (verb == "hello" && f.size() == 1)
        return "ok " + number(std::uintptr_t(g_main));
    if (verb == "find" && f.size() == 3)
        return find(f[1], f[2]);
    if (verb == "describe" && f.size() == 2)
        return describe(windowOf(f[1]));
    if (verb == "send")
        return send(f);
    if (verb == "activate" && f.size() == 3)
        return activate(windowOf(f[1]), UINT(std::strtoul(f[2].c_str(), nullptr, 10)));
    if (verb == "keys")
        return keys(f);
    return "error";
}

LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_COPYDATA: {
        const auto *data = reinterpret_cast<const COPYDATASTRUCT *>(lParam);
        const std::string bytes(static_cast<const char *>(data->lpData), data->lpData ? data->cbData : 0);
        writeLine("copydata " + number(std::uintptr_t(wParam)) + " " + number(data->dwData) + " "
            + number(data->cbData) + " " + relay::hexOf(bytes));
        return 0;
    }
    case WM_RELAY_REQUEST: {
        auto *line = reinterpret_cast<std::string *>(lParam);
        const bool quit = relay::splitFields(*line) == std::vector<std::string> { "quit" };
        if (!quit)
            writeLine(handle(*line));
        delete line;
        if (quit)
            PostQuitMessage(0);
        return 0;
    }
    case WM_RELAY_END:
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
}

DWORD WINAPI readRequests(void *)
{
    std::string line;
    int c;
    while ((c = fgetc(stdin)) != EOF) {
        if (c == '\n') {
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            PostMessageW(g_main, WM_RELAY_REQUEST, 0, LPARAM(new std::string(line)));
            line.clear();
        } else {
            line += char(c);
        }
    }
    // QOLT went away: so does the relay.
    PostMessageW(g_main, WM_RELAY_END, 0, 0);
    return 0;
}

} // namespace

int main()
{
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
    WNDCLASSW windowClass {};
    windowClass.lpfnWndProc = windowProc;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = L"QoltRelay";
    if (!RegisterClassW(&windowClass))
        return 1;
    g_main = CreateWindowExW(0, L"QoltRelay", L"QOLT relay", WS_OVERLAPPED, 0, 0, 0, 0, nullptr, nullptr,
        windowClass.hInstance, nullptr);
    if (!g_main) {
        fprintf(stderr, "relay: cannot create its window (error %lu)\n", GetLastError());
        return 1;
    }
    writeLine("ready " + number(std::uintptr_t(g_main)));
    CloseHandle(CreateThread(nullptr, 0, readRequests, nullptr, 0, nullptr));
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return 0;
}
