/*
 * Cuts one upper-cased J-Cluster block into grid cells. field finds the text between a pair of
 * pseudo-tags, and the spot and announcement builders combine several fields with the date,
 * reporter and serial helpers into nine-cell rows.
 */
#include "parsers/jcluster/JClusterBlock.h"

#include "platform/text/VbString.h"

namespace qolt::jcluster {
namespace {

// The date field drops the year and its separator ("2024/").
constexpr int kYearChars = 5;

QString dateTime(const QString &block)
{
    return field(block, QStringLiteral("<DATE>"), QStringLiteral("</DATE>"), kYearChars) + u' '
        + field(block, QStringLiteral("<TIME>"), QStringLiteral("</TIME>"));
}

QString serial(const QString &block)
{
    QString text = field(block, kLineStart, QStringLiteral("</LINESTART>"));
    // Leaves only the number of "<!--123456-->".
    for (const QChar c : { u'<', u'!', u'-', u'>' })
        text.remove(c);
    return text;
}

QString reporter(const QString &block)
{
    return field(block, QStringLiteral("<CALLSIGNFROM>"), QStringLiteral("</CALLSIGNFROM>"));
}

} // namespace

QString field(const QString &block, const QString &open, const QString &close, int skip)
{
    // Example: "<DATE>2024/05/03</DATE>" at position 1 with a skip of 5 gives from 1+6+5 = 12 and
    // to 17, so the result is "05/03".
    const qsizetype from = vb::InStr(block, open) + open.size() + skip;
    const qsizetype to = vb::InStr(block, close);
    // A close tag that is missing, or found before the value's start, yields an empty field.
    if (to <= 0 || to < from)
        return {};
    return vb::Mid(block, from, to - from);
}

bool isAnnouncement(const QString &block)
{
    return block.contains(kAnnounce);
}

QStringList spotCells(const QString &block)
{
    return { dateTime(block), field(block, QStringLiteral("<FREQ>"), QStringLiteral("</FREQ>")),
        field(block, QStringLiteral("<CALLSIGNTO>"), QStringLiteral("</CALLSIGNTO>")),
        field(block, QStringLiteral("<QTH>"), QStringLiteral("</QTH>")),
        field(block, QStringLiteral("<QTHNAME>"), QStringLiteral("</QTHNAME>")),
        field(block, QStringLiteral("<MODE>"), QStringLiteral("</MODE>")),
        field(block, QStringLiteral("<COMMENTS>"), QStringLiteral("</COMMENTS>")), reporter(block),
        serial(block) };
}

QStringList announcementCells(const QString &block)
{
    // Announcements keep their date, reporter and serial, so they sort by serial among the spots.
    return { dateTime(block), {}, {}, {}, {}, {}, kAnnouncementRemark, reporter(block), serial(block) };
}

} // namespace qolt::jcluster
