#include "Relay.h"

#include <cstring>

namespace relay {

std::string hexOf(const std::string &bytes)
{
    if (bytes.empty())
        return "-";
    static const char digits[] = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 2);
    for (const unsigned char c : bytes) {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

static int nibble(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

bool bytesOfHex(const std::string &hex, std::string &out)
{
    out.clear();
    if (hex == "-")
        return true;
    if (hex.size() % 2 != 0)
        return false;
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        const int hi = nibble(hex[i]), lo = nibble(hex[i + 1]);
        if (hi < 0 || lo < 0)
            return false;
        out += char(hi << 4 | lo);
    }
    return true;
}

std::vector<std::string> splitFields(const std::string &line)
{
    std::vector<std::string> fields;
    std::size_t start = 0;
    while (start <= line.size()) {
        const std::size_t space = line.find(' ', start);
        const std::size_t end = space == std::string::npos ? line.size() : space;
        if (end > start)
            fields.push_back(line.substr(start, end - start));
        if (space == std::string::npos)
            break;
        start = space + 1;
    }
    return fields;
}

std::wstring wideOfUtf8(const std::string &text)
{
    if (text.empty())
        return {};
    const int n = MultiByteToWideChar(CP_UTF8, 0, text.data(), int(text.size()), nullptr, 0);
    std::wstring out(std::size_t(n), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), int(text.size()), out.data(), n);
    return out;
}

std::string utf8OfWide(const std::wstring &text)
{
    if (text.empty())
        return {};
    const int n
        = WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), nullptr, 0, nullptr, nullptr);
    std::string out(std::size_t(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), out.data(), n, nullptr, nullptr);
    return out;
}

static bool namedKey(const std::wstring &name, WORD &vk)
{
    static const struct {
        const wchar_t *name;
        WORD vk;
    } keys[] = { { L"DOWN", VK_DOWN }, { L"UP", VK_UP }, { L"LEFT", VK_LEFT }, { L"RIGHT", VK_RIGHT },
        { L"ENTER", VK_RETURN }, { L"TAB", VK_TAB }, { L"ESC", VK_ESCAPE }, { L"HOME", VK_HOME },
        { L"END", VK_END }, { L"DEL", VK_DELETE }, { L"BS", VK_BACK } };
    for (const auto &key : keys) {
        if (name == key.name) {
            vk = key.vk;
            return true;
        }
    }
    return false;
}

bool parseKeys(const std::wstring &keys, std::vector<KeyPress> &out)
{
    out.clear();
    KeyPress press { 0, false, false, false };
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const wchar_t c = keys[i];
        if (c == L'%') {
            press.alt = true;
            continue;
        }
        if (c == L'^') {
            press.ctrl = true;
            continue;
        }
        if (c == L'+') {
            press.shift = true;
            continue;
        }
        if (c == L'{') {
            const std::size_t close = keys.find(L'}', i + 1);
            if (close == std::wstring::npos || !namedKey(keys.substr(i + 1, close - i - 1), press.vk))
                return false;
            i = close;
        } else {
            const SHORT scan = VkKeyScanW(c);
            if (scan == -1)
                return false;
            press.vk = WORD(scan & 0xFF);
            press.shift = press.shift || (scan & 0x100);
        }
        out.push_back(press);
        press = { 0, false, false, false };
    }
    return true;
}

} // namespace relay
