/*
 * Reads numbers out of text and writes them through digit patterns. Outside the "&H" case, Val
 * copies the characters it accepts into an ASCII string and leaves the conversion to strtod.
 * IsNumeric walks a similar grammar, but the whole trimmed text must match it. Format turns its
 * pattern into counts of places and hands the rounding to roundedDigits, which rounds the 15-digit
 * decimal form of the value, not its binary value.
 */
#include "platform/text/VbNumber.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace qolt::vb {

double Val(const QString &text)
{
    // Collects an ASCII copy of the sign, digits, point and exponent for strtod.
    std::string digits;
    qsizetype i = 0;
    const qsizetype n = text.size();
    auto skipBlanks = [&] {
        while (i < n && (text[i] == u' ' || text[i] == u'\t' || text[i] == u'\n' || text[i] == u'\r'))
            ++i;
    };
    skipBlanks();
    // "&H" is read only right after the leading blanks, with no sign before it; "&H" with no hex
    // digits gives 0.
    if (i + 1 < n && text[i] == u'&' && (text[i + 1] == u'H' || text[i + 1] == u'h')) {
        long long v = 0;
        for (i += 2; i < n; ++i) {
            // Only ASCII 0-9 count as digits; letters are upper-cased before the A-F test.
            const int d = QChar(text[i]).isDigit() && text[i].unicode() < 128
                ? text[i].unicode() - u'0'
                : (text[i].toUpper() >= u'A' && text[i].toUpper() <= u'F'
                        ? text[i].toUpper().unicode() - u'A' + 10
                        : -1);
            // Reading stops once the value passes 2^40, before the next multiply, so v never
            // overflows; the digits already read give the result.
            if (d < 0 || v > (1LL << 40))
                break;
            v = v * 16 + d;
        }
        return double(v);
    }
    // A sign counts only before the first digit; blanks after it are skipped, so "- 5" reads as
    // -5.
    if (i < n && (text[i] == u'-' || text[i] == u'+')) {
        digits += char(text[i].unicode());
        ++i;
    }
    bool seenDigit = false, seenPoint = false;
    for (; i < n; ++i) {
        const char16_t c = text[i].unicode();
        if (c == u' ' || c == u'\t' || c == u'\n' || c == u'\r')
            continue;
        if (c >= u'0' && c <= u'9') {
            digits += char(c);
            seenDigit = true;
        } else if (c == u'.' && !seenPoint) {
            digits += '.';
            seenPoint = true;
        } else {
            break;
        }
    }
    // The exponent letter must stand right where the digit scan stopped, and blanks are not
    // skipped inside the exponent. A letter without digits is ignored: "3e" is 3, "3D2" is 300.
    if (seenDigit && i < n && (text[i] == u'E' || text[i] == u'e' || text[i] == u'D' || text[i] == u'd')) {
        std::string exp = "e";
        qsizetype j = i + 1;
        if (j < n && (text[j] == u'-' || text[j] == u'+'))
            exp += char(text[j++].unicode());
        bool expDigit = false;
        // exp.size() < 8 caps the exponent at seven digits, or six with a sign.
        for (; j < n && text[j] >= u'0' && text[j] <= u'9' && exp.size() < 8; ++j) {
            exp += char(text[j].unicode());
            expDigit = true;
        }
        if (expDigit)
            digits += exp;
    }
    if (!seenDigit)
        return 0.0;
    const double v = std::strtod(digits.c_str(), nullptr);
    // An exponent beyond the double range makes strtod give infinity, which comes back as 0.
    return std::isfinite(v) ? v : 0.0;
}

double CSng(double value)
{
    // The float cast keeps 24 significant bits: 0.1 comes back as 0.100000001490116.
    return double(static_cast<float>(value));
}

namespace {

// Decimal digits of |value| rounded half away from zero to `decimals` places, as the integer part
// and the fraction part. Works from 15 significant digits so that 7.0255 stays 7.0255.
void roundedDigits(double value, int decimals, std::string &intPart, std::string &fracPart)
{
    char buf[64];
    // "%.14e" writes one digit before the point and 14 after, so buf[0] and the 14 characters from
    // buf+2 are the 15 significant digits.
    std::snprintf(buf, sizeof buf, "%.14e", std::fabs(value));
    // buf: d.dddddddddddddde[+-]xx
    std::string mant;
    mant += buf[0];
    mant.append(buf + 2, 14);
    const int exp = std::atoi(std::strchr(buf, 'e') + 1);
    // The decimal point stands after mant[exp] (exp may be negative or beyond the mantissa).
    std::string all; // digits with the point after position pointAt
    int pointAt = exp + 1;
    // For 0.0123 the exponent is -2, so two zeros go in front ("00123...", point after the first
    // digit).
    if (pointAt <= 0) {
        all = std::string(size_t(1 - pointAt), '0') + mant;
        pointAt = 1;
    } else {
        all = mant;
        if (int(all.size()) < pointAt)
            all.append(size_t(pointAt - int(all.size())), '0');
    }
    // keep counts the digits up to the last wanted decimal; places past the 15 digits are padded
    // with zeros.
    const int keep = pointAt + decimals;
    if (int(all.size()) < keep)
        all.append(size_t(keep - int(all.size())), '0');
    // Only the first dropped digit decides: 7.0255 to three places keeps "7025", sees '5' and
    // becomes "7026".
    bool up = int(all.size()) > keep && all[size_t(keep)] >= '5';
    all.resize(size_t(keep));
    // The carry runs left through nines; if it passes the first digit, a new "1" goes in front.
    // 9.996 to two places gives "999", then "000", then "1000", so the integer part is "10".
    for (int k = keep - 1; up && k >= 0; --k) {
        if (all[size_t(k)] == '9') {
            all[size_t(k)] = '0';
        } else {
            ++all[size_t(k)];
            up = false;
        }
    }
    if (up) {
        all.insert(all.begin(), '1');
        ++pointAt;
    }
    intPart = all.substr(0, size_t(pointAt));
    fracPart = all.substr(size_t(pointAt));
    // An all-zero integer part becomes empty, so "#" shows nothing for zero while "0" positions
    // put zeros back in Format.
    const size_t nz = intPart.find_first_not_of('0');
    intPart = nz == std::string::npos ? std::string() : intPart.substr(nz);
}

} // namespace

QString Format(double value, const QString &pattern)
{
    // Infinity and NaN format as 0.
    if (!std::isfinite(value))
        value = 0.0;
    // Only the first "." splits the pattern. Characters other than "0", "#", "," and "." are
    // counted nowhere and never reach the output.
    const qsizetype point = pattern.indexOf(u'.');
    const QString intPattern = point < 0 ? pattern : pattern.left(point);
    const QString fracPattern = point < 0 ? QString() : pattern.mid(point + 1);
    const bool grouping = intPattern.contains(u',');
    // Only the counts matter, not where each "0" or "#" stands: "#00" asks for at least two
    // integer digits, "#.0#" for one to two decimals.
    const int minInt = int(intPattern.count(u'0'));
    const int minFrac = int(fracPattern.count(u'0'));
    const int maxFrac = int(fracPattern.count(u'0') + fracPattern.count(u'#'));

    std::string intPart, fracPart;
    roundedDigits(value, maxFrac, intPart, fracPart);
    // Decimals beyond the "0" count go while they are zeros: 2.5 with "#.0#" rounds to "50", keeps
    // "5" and gives "2.5".
    while (int(fracPart.size()) > minFrac && fracPart.back() == '0')
        fracPart.pop_back();
    if (int(intPart.size()) < minInt)
        intPart.insert(0, size_t(minInt - int(intPart.size())), '0');
    // Zero is judged after rounding, so -0.004 with "0.00" shows "0.00" without a minus.
    const bool isZero = intPart.find_first_not_of('0') == std::string::npos
        && fracPart.find_first_not_of('0') == std::string::npos;

    QString out;
    if (value < 0 && !isZero)
        out += u'-';
    for (size_t k = 0; k < intPart.size(); ++k) {
        // A comma goes before each digit that has a multiple of three digits to its right:
        // "1234567" gives "1,234,567".
        if (grouping && k > 0 && (intPart.size() - k) % 3 == 0)
            out += u',';
        out += QChar(char16_t(intPart[k]));
    }
    // A pattern with a point always writes the point, even with no decimals left: 5 with "#.##"
    // gives "5.", and 0.5 with "#.0" gives ".5".
    if (point >= 0) {
        out += u'.';
        out += QString::fromLatin1(fracPart.data(), qsizetype(fracPart.size()));
    }
    return out;
}

bool IsNumeric(const QString &raw)
{
    // trimmed() removes all surrounding white space, tabs and line feeds too; unlike in Val, no
    // blank is allowed inside.
    const QString text = raw.trimmed();
    if (text.isEmpty())
        return false;
    qsizetype i = 0;
    if (text[i] == u'+' || text[i] == u'-')
        ++i;
    bool digit = false, point = false;
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c >= u'0' && c <= u'9') {
            digit = true;
        } else if (c == u',' && digit && !point) {
            continue;
        } else if (c == u'.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    // A sign or point alone, or text that starts with a letter, is not a number.
    if (!digit)
        return false;
    if (i < text.size() && (text[i] == u'E' || text[i] == u'e' || text[i] == u'D' || text[i] == u'd')) {
        ++i;
        if (i < text.size() && (text[i] == u'+' || text[i] == u'-'))
            ++i;
        const qsizetype start = i;
        while (i < text.size() && text[i] >= u'0' && text[i] <= u'9')
            ++i;
        // An exponent letter without digits makes the text non-numeric: "1e" and "1e+" give false.
        if (i == start)
            return false;
    }
    // Any character left after the scan, such as a second point, makes the text non-numeric.
    return i == text.size();
}

} // namespace qolt::vb
