// Dumps what the Windows code-page functions answer for the Japanese conversions, as plain text
// lines for tests/data/text. Built with the mingw-w64 cross compiler and run once under Wine; see
// README.md. Code points are written as hexadecimal UTF-16 units, bytes as hexadecimal pairs.

#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

std::wstring decode(UINT cp, const std::string &bytes)
{
    wchar_t out[16];
    const int n = MultiByteToWideChar(cp, 0, bytes.data(), int(bytes.size()), out, 16);
    return std::wstring(out, n > 0 ? n : 0);
}

std::string encode(const std::wstring &text)
{
    char out[16];
    const int n = WideCharToMultiByte(932, 0, text.data(), int(text.size()), out, 16, nullptr, nullptr);
    return std::string(out, n > 0 ? n : 0);
}

std::wstring halfwidth(const std::wstring &text)
{
    wchar_t out[16];
    const int n = LCMapStringW(0x0411, LCMAP_HALFWIDTH, text.data(), int(text.size()), out, 16);
    return std::wstring(out, n > 0 ? n : 0);
}

void units(FILE *f, const std::wstring &s)
{
    for (size_t i = 0; i < s.size(); ++i)
        std::fprintf(f, i ? " %04X" : "%04X", unsigned(s[i]));
}

void bytes(FILE *f, const std::string &s)
{
    for (unsigned char b : s)
        std::fprintf(f, "%02X", b);
}

bool isLead(unsigned b)
{
    return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}

} // namespace

int main()
{
    // Single bytes and every lead byte with every trail byte.
    FILE *f = std::fopen("cp932-decode.txt", "w");
    std::vector<bool> seen(0x10000);
    for (unsigned b = 0; b < 256; ++b) {
        const std::wstring w = decode(932, std::string(1, char(b)));
        std::fprintf(f, "%02X ", b), units(f, w), std::fputc('\n', f);
        if (!isLead(b))
            seen[w[0]] = true;
    }
    for (unsigned l = 0x81; l <= 0xFC; ++l) {
        if (!isLead(l))
            continue;
        for (unsigned t = 0; t < 256; ++t) {
            const std::wstring w = decode(932, std::string { char(l), char(t) });
            std::fprintf(f, "%02X%02X ", l, t), units(f, w), std::fputc('\n', f);
            if (w.size() == 1 && w[0] != 0x30FB)
                seen[w[0]] = true;
        }
    }
    std::fclose(f);

    // Every UTF-16 unit outside the surrogates, and one surrogate pair.
    f = std::fopen("cp932-encode.txt", "w");
    for (unsigned c = 0; c < 0x10000; ++c) {
        if (c >= 0xD800 && c <= 0xDFFF)
            continue;
        std::fprintf(f, "%04X ", c), bytes(f, encode(std::wstring(1, wchar_t(c)))), std::fputc('\n', f);
    }
    std::fprintf(f, "D83D DE00 "), bytes(f, encode(L"\xD83D\xDE00")), std::fputc('\n', f);
    std::fclose(f);

    // Narrowing of every character CP932 text can hold.
    f = std::fopen("narrow.txt", "w");
    for (unsigned c = 0; c < 0x10000; ++c) {
        if (!seen[c])
            continue;
        const std::wstring in(1, wchar_t(c));
        const std::wstring out = halfwidth(in);
        if (out != in)
            units(f, in), std::fputs(" > ", f), units(f, out), std::fputc('\n', f);
    }
    std::fclose(f);

    // EUC-JP as code page 20932: one-byte kana, two-byte codes, and the three-byte prefix.
    f = std::fopen("eucjp-20932.txt", "w");
    for (unsigned b = 0; b < 256; ++b)
        std::fprintf(f, "%02X ", b), units(f, decode(20932, std::string(1, char(b)))), std::fputc('\n', f);
    for (unsigned b = 0xA0; b < 256; ++b)
        std::fprintf(f, "8E%02X ", b), units(f, decode(20932, std::string { char(0x8E), char(b) })),
            std::fputc('\n', f);
    for (unsigned l = 0xA1; l <= 0xFE; ++l)
        for (unsigned t = 0xA1; t <= 0xFE; ++t)
            std::fprintf(f, "%02X%02X ", l, t), units(f, decode(20932, std::string { char(l), char(t) })),
                std::fputc('\n', f);
    std::fprintf(f, "8FB0A1 "), units(f, decode(20932, "\x8F\xB0\xA1")), std::fputc('\n', f);
    std::fclose(f);
    return 0;
}
