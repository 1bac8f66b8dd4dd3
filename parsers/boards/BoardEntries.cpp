/*
 * Walks the upper-cased board page with 1-based InStr and Mid searches. Each reader keeps its next
 * search start in m_from and hands back one raw entry per call. The parsers pass that entry
 * through a clean function and then splitBoardEntry. Cleaning applies its replacement pairs in
 * list order, so an earlier pair acts on text before any later pair can change it.
 */
#include "parsers/boards/BoardEntries.h"

#include "platform/text/Narrow.h"
#include "platform/text/VbString.h"

namespace qolt {

using namespace vb;

namespace {

const QString kBr = QStringLiteral("<BR>");
const QString kNewMarker = QStringLiteral("CLASS=\"NEW");
const QString kStdMarker = QStringLiteral("CLASS=\"STD");

// The entry starting at `start`: up to the first "<BR>" at least 10 characters on.
std::optional<QString> entryAt(const QString &page, qsizetype start)
{
    // InStr gives 0 when nothing is found, so 0 marks an entry that never ends; searching from
    // start + 10 passes over any "<BR>" in the first ten characters.
    const qsizetype end = InStr(start + 10, page, kBr);
    if (end == 0)
        return std::nullopt;
    return Mid(page, start, end - start);
}

QString shortenBlanks(QString text, std::initializer_list<int> runs)
{
    // Each pass replaces non-overlapping runs from left to right: with runs {4, 3, 2, 3}, seven
    // blanks become four, then two, then one, and the last pass finds nothing.
    for (int run : runs)
        text = Replace(text, Space(run), QStringLiteral(" "));
    return text;
}

QString replaceAll(QString text, std::initializer_list<std::pair<const char16_t *, const char16_t *>> pairs)
{
    for (const auto &[find, with] : pairs)
        text = Replace(text, QString::fromUtf16(find), QString::fromUtf16(with));
    return text;
}

} // namespace

std::optional<QString> BandEntryReader::next()
{
    if (m_from == 0)
        return std::nullopt;
    const qsizetype at = InStr(m_from, m_page, QStringLiteral("<SMALL>"));
    std::optional<QString> entry = at == 0 ? std::nullopt : entryAt(m_page, at + 8);
    // Resuming at at + 8, past this "<SMALL>", finds the following tag; 0 ends this call and every
    // later one.
    m_from = entry ? at + 8 : 0;
    return entry;
}

std::optional<QString> CwEntryReader::next()
{
    if (m_from == 0)
        return std::nullopt;
    qsizetype at = InStr(m_from, m_page, kNewMarker);
    if (at == 0)
        at = InStr(m_from, m_page, kStdMarker);
    std::optional<QString> entry = at == 0 ? std::nullopt : entryAt(m_page, at + 12);
    m_from = entry ? at + 12 : 0;
    return entry;
}

QString cleanBandEntry(const QString &entry, std::initializer_list<int> blankRuns)
{
    // The JCC and JCG pairs come before the general "&NBSP;" pair, or their blank would already
    // have been turned into a space.
    const QString text = replaceAll(entry,
        {
            { u"</SMALL> <B>[", u" " },
            { u"]</B>", u" " },
            { u"JCC&NBSP;", u"JCC#" },
            { u"JCG&NBSP;", u"JCG#" },
            { u"</B> :", u" " },
            { u"&NBSP;", u" " },
            { u"<BR>", u"\r\n" },
            { u"&LT;", u"<" },
            { u"&GT;", u">" },
            { u"AMP;", u"" },
        });
    return shortenBlanks(NarrowWidth(text), blankRuns);
}

QString cleanCwEntry(const QString &entry)
{
    const QString text = replaceAll(entry,
        {
            { u"</SMALL> <B CLASS=\"NAME\">", u" " },
            { u"JCC&NBSP;", u"JCC#" },
            { u"JCG&NBSP;", u"JCG#" },
            { u"</B> :", u" " },
            { u"&NBSP;", u" " },
            { u"<BR>", u"\r\n" },
            { u"&LT;", u"<" },
            { u"&GT;", u">" },
            { u"&QUOT;", u"\"" },
        });
    return shortenBlanks(NarrowWidth(text), { 6, 5, 4, 3, 2 });
}

BoardWords splitBoardEntry(const QString &entry)
{
    BoardWords out;
    const QString blank = QStringLiteral(" ");
    qsizetype last = 0; // the last blank found
    // Each search starts just past the last blank found, so two blanks in a row give an empty
    // word.
    for (int k = 1; k <= 6; ++k) {
        const qsizetype at = InStr(last + 1, entry, blank);
        if (at == 0)
            continue; // this word stays empty; the next search starts from the same blank
        out.words[k] = Mid(entry, last + 1, at - last - 1);
        if (k == 2)
            out.head = Left(entry, at - 1);
        last = at;
    }
    out.rest = Mid(entry, last + 1);
    if (out.words[6].isEmpty() && out.rest.contains(u"JC")) {
        out.words[6] = out.rest;
        out.rest.clear();
    }
    return out;
}

} // namespace qolt
