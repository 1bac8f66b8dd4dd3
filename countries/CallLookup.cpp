// CountryTable::lookup: the call forms a spot gives and which part of them decides the entity.

#include "countries/CountryTable.h"

#include <array>

namespace qolt::countries {

namespace {

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool isLetter(char c)
{
    return c >= 'A' && c <= 'Z';
}

// Suffixes that say how or where the station works, not which entity it is in.
bool isOperatingSuffix(std::string_view part)
{
    static constexpr std::array<std::string_view, 9> kSuffixes
        = { "P", "M", "QRP", "QRPP", "A", "B", "LH", "J", "PM" };
    return std::find(kSuffixes.begin(), kSuffixes.end(), part) != kSuffixes.end();
}

// A whole call: a prefix with a digit, then letters after the last digit ("G3ABC", "3D2AG");
// "VP9", "W0", "DL" and "EA8" are prefixes.
bool looksLikeCall(std::string_view part)
{
    size_t lastDigit = std::string_view::npos;
    for (size_t i = 0; i < part.size(); ++i)
        if (isDigit(part[i]))
            lastDigit = i;
    if (lastDigit == std::string_view::npos || lastDigit + 1 >= part.size())
        return false;
    // At least two characters before the letters of the suffix ("K1A" is a call, "E7" a prefix).
    return lastDigit >= 1 || part.size() - lastDigit > 2;
}

// The call with its area digit (the last digit before the final letters) replaced: JA1ABC with 5
// gives JA5ABC, UA9ABC with 1 gives UA1ABC.
std::string withAreaDigit(std::string_view call, char digit)
{
    std::string out(call);
    for (size_t i = out.size(); i-- > 0;)
        if (isDigit(out[i])) {
            out[i] = digit;
            return out;
        }
    return out;
}

} // namespace

CountryInfo CountryTable::lookup(QStringView call) const
{
    // Calls are ASCII; anything else is no call of the file.
    std::string text;
    text.reserve(size_t(call.size()));
    for (QChar ch : call) {
        char c = ch.unicode() < 0x80 ? char(ch.unicode()) : '\0';
        if (c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
        if (c == ' ')
            continue;
        if (!(isLetter(c) || isDigit(c) || c == '/'))
            return {};
        text.push_back(c);
    }
    if (text.empty() || m_entities.empty())
        return {};
    if (const Place *place = exact(text))
        return info(place);
    if (text.find('/') == std::string::npos)
        return info(longestPrefix(text));

    // Cut into parts; a portable suffix says nothing of the entity, /MM and /AM leave it.
    std::array<std::string_view, 4> parts;
    size_t count = 0;
    char areaDigit = 0;
    std::string_view rest(text);
    while (!rest.empty()) {
        const size_t slash = rest.find('/');
        const std::string_view part = rest.substr(0, slash);
        rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
        if (part.empty())
            continue;
        if (count > 0 && (part == "MM" || part == "AM")) {
            CountryInfo atSea;
            atSea.maritime = true;
            return atSea;
        }
        if (count > 0 && part.size() == 1 && isDigit(part[0])) {
            areaDigit = part[0];
            continue;
        }
        if (count > 0 && isOperatingSuffix(part))
            continue;
        if (count < parts.size())
            parts[count++] = part;
    }
    if (count == 0)
        return {};

    std::string_view home = parts[0];
    if (count >= 2) {
        // The prefix side decides: the part that is no whole call, else the shorter one.
        const bool firstCall = looksLikeCall(parts[0]);
        const bool secondCall = looksLikeCall(parts[1]);
        std::string_view prefixSide;
        if (firstCall != secondCall)
            prefixSide = firstCall ? parts[1] : parts[0];
        else
            prefixSide = parts[1].size() < parts[0].size() ? parts[1] : parts[0];
        if (const Place *place = exact(prefixSide))
            return info(place);
        return info(longestPrefix(prefixSide));
    }
    if (areaDigit && looksLikeCall(home)) {
        const std::string moved = withAreaDigit(home, areaDigit);
        if (const Place *place = exact(moved))
            return info(place);
        return info(longestPrefix(moved));
    }
    if (const Place *place = exact(home))
        return info(place);
    return info(longestPrefix(home));
}

} // namespace qolt::countries
