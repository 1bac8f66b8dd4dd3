/*
 * Holds a set of upper-case calls read one per line from a MASTER.SCP text. contains() tests one
 * call, and nearCall() looks for a known call one edit away from an unknown one, trying changed,
 * swapped, dropped and added characters in that order and returning the first hit.
 */
#include "countries/MasterCalls.h"

#include <QFile>

namespace qolt::countries {

namespace {

constexpr std::string_view kCallCharacters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";

} // namespace

MasterCalls MasterCalls::parse(const QByteArray &text)
{
    MasterCalls calls;
    // Assumes about seven bytes per line to size the set once.
    calls.m_calls.reserve(size_t(text.size() / 7));
    qsizetype pos = 0;
    while (pos < text.size()) {
        qsizetype end = text.indexOf('\n', pos);
        if (end < 0)
            end = text.size();
        const QByteArray line = text.mid(pos, end - pos).trimmed().toUpper();
        pos = end + 1;
        // Blank lines, "#" comment lines and lines over 20 characters are left out.
        if (!line.isEmpty() && !line.startsWith('#') && line.size() <= 20)
            calls.m_calls.insert(line.toStdString());
    }
    return calls;
}

MasterCalls MasterCalls::readFile(const QString &path)
{
    QFile file(path);
    // An unreadable file gives an empty set, for which nearCall always returns "".
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return parse(file.readAll());
}

bool MasterCalls::contains(const QString &call) const
{
    return has(call.toUpper().toLatin1().toStdString());
}

QString MasterCalls::nearCall(const QString &call) const
{
    const std::string text = call.trimmed().toUpper().toLatin1().toStdString();
    // A call already known, empty or over 20 characters gets no hint.
    if (text.empty() || text.size() > 20 || m_calls.empty() || has(text))
        return {};
    const auto found
        = [](const std::string &s) { return QString::fromLatin1(s.data(), qsizetype(s.size())); };
    std::string probe = text;
    for (size_t i = 0; i < text.size(); ++i) { // one character changed
        // Letters and digits only, in order A to Z then 0 to 9, so "/" is never put into a call
        // and the first hit by position and then character is returned.
        for (char c : kCallCharacters) {
            if (c == text[i])
                continue;
            probe[i] = c;
            if (has(probe))
                return found(probe);
        }
        // Restores the character so the next position changes from the original call.
        probe[i] = text[i];
    }
    for (size_t i = 0; i + 1 < text.size(); ++i) { // two neighbours swapped
        std::swap(probe[i], probe[i + 1]);
        // Swapping two equal neighbours gives the call itself, which is already known to be
        // missing.
        if (probe != text && has(probe))
            return found(probe);
        std::swap(probe[i], probe[i + 1]);
    }
    // Dropping only from calls over three characters keeps any hint at three characters or more.
    for (size_t i = 0; i < text.size() && text.size() > 3; ++i) { // one dropped
        std::string shorter = text;
        shorter.erase(i, 1);
        if (has(shorter))
            return found(shorter);
    }
    // Going up to size() also tries a character added after the last one.
    for (size_t i = 0; i <= text.size(); ++i) { // one added
        for (char c : kCallCharacters) {
            std::string longer = text;
            longer.insert(i, 1, c);
            if (has(longer))
                return found(longer);
        }
    }
    return {};
}

} // namespace qolt::countries
