/*
 * Reads a band plan from text into two lists sorted by low edge, allocated bands and segments, and
 * answers range queries on them. load tries the program folder's file first and falls back to the
 * text built into the program's resources. parse skips any line it cannot read and reports that
 * line's number.
 */
#include "bandmap/BandPlan.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <cmath>

// Qt resources of a static library are registered by name, from outside any namespace.
static void initPlanResource()
{
    // shippedText runs this before each open of the resource path.
    Q_INIT_RESOURCE(bandplan);
}

namespace qolt::bandmap {

namespace {

struct KindWord {
    const char *word;
    SegmentKind kind;
};

// Matched against a line's first word after it is upper-cased, so "cw" reads as CW.
constexpr KindWord kKinds[] = {
    { "CW", SegmentKind::CW },
    { "NARROW", SegmentKind::Narrow },
    { "PHONE", SegmentKind::Phone },
    { "DATA", SegmentKind::Data },
    { "ALL", SegmentKind::All },
    { "WIDE", SegmentKind::Wide },
    { "SAT", SegmentKind::Satellite },
    { "EME", SegmentKind::Eme },
    { "BEACON", SegmentKind::Beacon },
};

// Keeps the list's order, so a sorted list gives a sorted answer.
QList<PlanRange> overlapping(const QList<PlanRange> &ranges, double low, double high)
{
    QList<PlanRange> found;
    for (const PlanRange &range : ranges)
        if (range.highKHz >= low && range.lowKHz <= high)
            found.append(range);
    return found;
}

} // namespace

QString segmentName(SegmentKind kind)
{
    switch (kind) {
    case SegmentKind::CW:
        return QStringLiteral("CW");
    case SegmentKind::Narrow:
        return QStringLiteral("狭帯域");
    case SegmentKind::Phone:
        return QStringLiteral("電話");
    case SegmentKind::Data:
        return QStringLiteral("データ");
    case SegmentKind::All:
        return QStringLiteral("全電波形式");
    case SegmentKind::Wide:
        return QStringLiteral("広帯域");
    case SegmentKind::Satellite:
        return QStringLiteral("衛星");
    case SegmentKind::Eme:
        return QStringLiteral("EME");
    case SegmentKind::Beacon:
        return QStringLiteral("ビーコン");
    }
    // Reached only for a value outside the enumeration.
    return {};
}

// Works line by line; n counts from zero, so the numbers reported in skipped are n + 1.
BandPlan BandPlan::parse(const QString &text, QList<int> *skipped)
{
    BandPlan plan;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (int n = 0; n < lines.size(); ++n) {
        QString line = lines[n].trimmed();
        // A whole-line comment; only "# source:" lines keep their text, joined with single spaces
        // into the plan's source.
        if (line.startsWith(QLatin1Char('#'))) {
            const QString body = line.mid(1).trimmed();
            // mid(7) drops the seven characters of "source:".
            if (body.startsWith(QStringLiteral("source:"), Qt::CaseInsensitive))
                plan.m_source
                    += (plan.m_source.isEmpty() ? QString() : QStringLiteral(" ")) + body.mid(7).trimmed();
            continue;
        }
        // A trailing comment is cut off before the words are split.
        const int hash = line.indexOf(QLatin1Char('#'));
        if (hash >= 0)
            line = line.left(hash).trimmed();
        if (line.isEmpty())
            continue;
        const QStringList words = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        bool lowOk = false, highOk = false;
        PlanRange range;
        // With fewer than three words both flags stay false, so the line is skipped below.
        if (words.size() >= 3) {
            range.lowKHz = words[1].toDouble(&lowOk);
            range.highKHz = words[2].toDouble(&highOk);
        }
        const QString kind = words.value(0).toUpper();
        const auto known = std::find_if(std::begin(kKinds), std::end(kKinds),
            [&](const KindWord &word) { return kind == QLatin1String(word.word); });
        const bool isBand = kind == QStringLiteral("BAND");
        // Rejected: unreadable or non-positive edges, an empty or reversed range such as "CW 7100
        // 7000", or an unknown kind.
        if (!lowOk || !highOk || !std::isfinite(range.lowKHz) || !std::isfinite(range.highKHz)
            || range.lowKHz <= 0 || range.highKHz <= range.lowKHz || (!isBand && known == std::end(kKinds))) {
            if (skipped)
                skipped->append(n + 1);
            continue;
        }
        // Words after the third form the caption, single-spaced: "CW 7000 7030 CW only" gets "CW
        // only".
        range.caption = words.mid(3).join(QLatin1Char(' '));
        if (isBand) {
            plan.m_bands.append(range);
        } else {
            range.kind = known->kind;
            // A segment without a caption gets its kind's Japanese name; a BAND line keeps an
            // empty caption.
            if (range.caption.isEmpty())
                range.caption = segmentName(range.kind);
            plan.m_segments.append(range);
        }
    }
    // Sorted so allocations and segments answer lowest first; std::sort does not keep the file's
    // order among ranges sharing a low edge.
    const auto byLow = [](const PlanRange &a, const PlanRange &b) { return a.lowKHz < b.lowKHz; };
    std::sort(plan.m_bands.begin(), plan.m_bands.end(), byLow);
    std::sort(plan.m_segments.begin(), plan.m_segments.end(), byLow);
    return plan;
}

QString BandPlan::shippedText()
{
    initPlanResource();
    QFile file(QStringLiteral(":/bandmap/BandPlan.txt"));
    // An unopened resource gives an empty string, which parses to an empty plan.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

BandPlan BandPlan::load(const QString &programFolder)
{
    // The file must be under 1 MiB and must parse to at least one BAND range; a file holding only
    // segments falls through to the shipped plan.
    QFile own(QDir(programFolder).filePath(QLatin1String(kFileName)));
    // The operator's copy, unless it is unreadable or holds no band at all.
    if (own.size() < 1024 * 1024 && own.open(QIODevice::ReadOnly)) {
        BandPlan plan = parse(QString::fromUtf8(own.readAll()));
        if (!plan.isEmpty())
            return plan;
    }
    return parse(shippedText());
}

QList<PlanRange> BandPlan::allocations(double lowKHz, double highKHz) const
{
    return overlapping(m_bands, lowKHz, highKHz);
}

QList<PlanRange> BandPlan::segments(double lowKHz, double highKHz) const
{
    return overlapping(m_segments, lowKHz, highKHz);
}

bool BandPlan::inBand(double kHz) const
{
    // Inclusive at both edges, so a band's exact edge counts as in band.
    return std::any_of(m_bands.begin(), m_bands.end(),
        [kHz](const PlanRange &range) { return kHz >= range.lowKHz && kHz <= range.highKHz; });
}

bool BandPlan::edges(double lowKHz, double highKHz, double *low, double *high) const
{
    // Every allocation touching the window counts with its full extent, even where it reaches past
    // the window: ranges 1800-1875 and 1907-1913 within a 1800-2000 window give 1800 and 1913.
    const QList<PlanRange> found = allocations(lowKHz, highKHz);
    if (found.isEmpty())
        return false;
    *low = found.front().lowKHz;
    *high = found.front().highKHz;
    for (const PlanRange &range : found) {
        *low = std::min(*low, range.lowKHz);
        *high = std::max(*high, range.highKHz);
    }
    return true;
}

} // namespace qolt::bandmap
