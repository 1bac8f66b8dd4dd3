#include "cluster/ClusterLine.h"

#include <QRegularExpression>

namespace qolt {

namespace {

using Re = QRegularExpression;

// "DX de" spotter ":" frequency call rest; the spotter may carry "-#" or "-1" and long calls may
// leave a single blank between fields.
const Re &spotShape()
{
    static const Re re(
        QStringLiteral(
            R"(^DX\s+de\s+([^\s:]+)\s*:\s*(\d{2,7}(?:\.\d{1,3})?)\s+([A-Z0-9/]{3,16})(?:\s+(.*))?$)"),
        Re::CaseInsensitiveOption);
    return re;
}

// The time is the "hhmmZ" standing alone at the end or before one last word, the locator or
// the spotter's state.
const Re &timeShape()
{
    static const Re re(QStringLiteral(R"((?:^|\s)([0-2]\d[0-5]\dZ)(?:\s+(\S+))?\s*$)"));
    return re;
}

bool hasDigit(const QString &text)
{
    for (const QChar c : text) {
        if (c.isDigit())
            return true;
    }
    return false;
}

QString withoutControls(const QString &line)
{
    QString out;
    out.reserve(line.size());
    for (const QChar c : line) {
        if (c == u'\t')
            out += u' ';
        else if (c.unicode() >= 0x20 && c.unicode() != 0x7F)
            out += c;
    }
    // Trailing blanks only: the layout of node talk is kept for the console.
    while (!out.isEmpty() && out.back().isSpace())
        out.chop(1);
    return out;
}

bool parseSpot(const QString &text, ClusterSpot &spot)
{
    const auto m = spotShape().match(text);
    if (!m.hasMatch())
        return false;
    const QString call = m.captured(3).toUpper();
    bool ok = false;
    const double kHz = m.captured(2).toDouble(&ok);
    if (!ok || kHz < 100 || !hasDigit(call))
        return false;
    spot.spotter = m.captured(1).toUpper();
    spot.frequency = m.captured(2);
    spot.kHz = kHz;
    spot.call = call;
    QString rest = m.captured(4).trimmed();
    const auto t = timeShape().match(rest);
    if (t.hasMatch()) {
        spot.time = t.captured(1);
        spot.locator = t.captured(2).trimmed();
        rest = rest.left(t.capturedStart(0));
    }
    spot.comment = rest.simplified();
    spot.code = areaCodeFromComment(spot.comment);
    return true;
}

bool startsWith(const QString &text, QLatin1String head)
{
    return text.startsWith(head, Qt::CaseInsensitive);
}

} // namespace

QString areaCodeFromComment(const QString &comment)
{
    static const Re tagged(
        QStringLiteral(R"((?:^|[^A-Z0-9])(JCC|JCG|AJA)\s*[#:]?\s*(\d{3,6}[A-Z]?)(?![A-Z0-9]))"),
        Re::CaseInsensitiveOption);
    static const Re bare(
        QStringLiteral(R"((?:^|\s)#(\d{4,6})([A-Z]?)(?![A-Z0-9]))"), Re::CaseInsensitiveOption);
    if (const auto m = tagged.match(comment); m.hasMatch())
        return m.captured(1).toUpper() + u'#' + m.captured(2).toUpper();
    if (const auto m = bare.match(comment); m.hasMatch()) {
        const QString digits = m.captured(1);
        const QString letter = m.captured(2).toUpper();
        // Cities have four digits (wards six), counties five with an optional town letter.
        const bool county = digits.size() == 5;
        if (!county && !letter.isEmpty())
            return {};
        return (county ? QStringLiteral("JCG#") : QStringLiteral("JCC#")) + digits + letter;
    }
    return {};
}

ClusterLine parseClusterLine(const QString &line)
{
    ClusterLine out;
    out.text = withoutControls(line);
    const QString head = out.text.trimmed();
    if (startsWith(head, QLatin1String("DX de ")) && parseSpot(head, out.spot))
        out.kind = ClusterLine::Kind::Spot;
    else if (startsWith(head, QLatin1String("To "))
        && head.contains(QLatin1String(" de "), Qt::CaseInsensitive))
        out.kind = ClusterLine::Kind::Announcement;
    else if (startsWith(head, QLatin1String("WWV de ")))
        out.kind = ClusterLine::Kind::Wwv;
    else if (startsWith(head, QLatin1String("WCY de ")))
        out.kind = ClusterLine::Kind::Wcy;
    return out;
}

} // namespace qolt
