/*
 * Derives the band map's colours from the widget palette. The map is dark when the window colour's
 * lightness is under 128; the base colour is the background, and the rig, out-of-band hatch and
 * band-plan segments use fixed light or dark shades. Mark colours for every class and age step are
 * computed once in the constructor and served from a table by mark(). Ageing blends a colour
 * towards the background, and for chipless labels the blend stops where text would fall below a
 * 4:1 contrast.
 */
#include "windows/bandmap/BandMapColours.h"

#include "windows/main/SpotGridModel.h"

#include <algorithm>
#include <cmath>

namespace qolt {

using bandmap::MarkClass;
using bandmap::SegmentKind;

namespace {

// Relative luminance of an sRGB colour. Each channel is linearised (values up to 0.03928 are
// divided by 12.92, higher ones raised to the power 2.4) and then weighted, so white gives 1 and
// black 0.
double luminance(const QColor &colour)
{
    const auto channel
        = [](double c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF())
        + 0.0722 * channel(colour.blueF());
}

// The faintest an old label's text may get: still readable at the desktop's font size.
constexpr double kMinTextContrast = 4.0;

} // namespace

BandMapColours::BandMapColours(const QPalette &palette)
    : m_dark(palette.color(QPalette::Window).lightness() < 128)
    , m_background(palette.color(QPalette::Base))
    , m_text(palette.color(QPalette::Text))
{
    // The table built below reads m_dark, m_background and m_text, which the initialiser list has
    // already set.
    m_scale = palette.color(QPalette::WindowText);
    m_outOfBand = m_dark ? QColor(90, 90, 90) : QColor(170, 170, 170);
    m_rig = m_dark ? QColor(80, 200, 255) : QColor(0, 90, 200);
    m_selection = palette.color(QPalette::Highlight);
    m_selectionText = palette.color(QPalette::HighlightedText);
    // Worked out once: a crowded map asks for a label's colours thousands of times a paint.
    for (int kind = 0; kind < kMarkClasses; ++kind)
        for (int step = 0; step < kAgeSteps; ++step)
            m_marks[kind][step] = markColours(MarkClass(kind), step);
}

double contrastRatio(const QColor &a, const QColor &b)
{
    const double la = luminance(a), lb = luminance(b);
    // Lighter over darker, with 0.05 added to each: white on black gives 1.05 / 0.05 = 21, and
    // equal colours give 1.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor BandMapColours::fade(const QColor &colour, double keep) const
{
    // A straight per-channel blend; for example, keep 0.58 takes 58 % of the colour and 42 % of
    // the background. Alpha is not carried over.
    return QColor::fromRgbF(float(colour.redF() * keep + m_background.redF() * (1 - keep)),
        float(colour.greenF() * keep + m_background.greenF() * (1 - keep)),
        float(colour.blueF() * keep + m_background.blueF() * (1 - keep)));
}

MarkColours BandMapColours::mark(MarkClass kind, int ageStep) const
{
    // Out-of-range classes and age steps are clamped, so an age step of 9 gives the faintest
    // entry.
    return m_marks[qBound(0, int(kind), kMarkClasses - 1)][qBound(0, ageStep, kAgeSteps - 1)];
}

MarkColours BandMapColours::markColours(MarkClass kind, int ageStep) const
{
    MarkColours colours;
    switch (kind) {
    case MarkClass::WatchHit:
        colours = { m_dark ? QColor(220, 50, 70) : QColor(190, 0, 30), QColor(255, 255, 255) };
        break;
    case MarkClass::Needed:
        colours = m_dark
            ? MarkColours { QColor(140, 55, 55), QColor(255, 235, 235) }
            : MarkColours { SpotGridModel::colorFor(SpotGridModel::kNeededColor), QColor(0, 0, 0) };
        break;
    case MarkClass::WorkedOnly:
        colours = m_dark
            ? MarkColours { QColor(125, 100, 30), QColor(255, 245, 220) }
            : MarkColours { SpotGridModel::colorFor(SpotGridModel::kWorkedOnlyColor), QColor(0, 0, 0) };
        break;
    case MarkClass::Worked:
        // An invalid fill means the label has no chip, so only its text fades below.
        colours = { QColor(), m_dark ? QColor(150, 150, 150) : QColor(110, 110, 110) };
        break;
    case MarkClass::Plain:
        colours = { QColor(), m_text };
        break;
    }
    // Four steps towards the background: a chip fades, its text stays readable on it; a label
    // without a chip fades its text, but never below a readable contrast (grey worked labels
    // would otherwise all but vanish in their last steps).
    static constexpr double kChip[] = { 1.0, 0.85, 0.7, 0.58 };
    static constexpr double kText[] = { 1.0, 0.8, 0.66, 0.52 };
    const int step = qBound(0, ageStep, 3);
    if (colours.fill.isValid()) {
        colours.fill = fade(colours.fill, kChip[step]);
    } else {
        double floor = 0;
        // Searches upward from the background in steps of 0.02 for the smallest blend that reaches
        // the minimum contrast. It stops at 1.0, the colour itself, if none does, for example when
        // the text matches the background.
        while (floor < 1.0 && contrastRatio(fade(colours.text, floor), m_background) < kMinTextContrast)
            floor = std::min(1.0, floor + 0.02);
        // The larger of the step's own blend and that floor wins: if the floor ends at 0.7, steps
        // 2 and 3 both use 0.7 while steps 0 and 1 keep 1.0 and 0.8.
        colours.text = fade(colours.text, std::max(kText[step], floor));
    }
    return colours;
}

QColor BandMapColours::segment(SegmentKind kind) const
{
    QColor colour;
    switch (kind) {
    case SegmentKind::CW:
        colour = QColor(70, 130, 220);
        break;
    case SegmentKind::Narrow:
    case SegmentKind::Data:
        colour = QColor(60, 170, 120);
        break;
    case SegmentKind::Phone:
    case SegmentKind::All:
        colour = QColor(220, 150, 60);
        break;
    case SegmentKind::Wide:
        colour = QColor(170, 110, 200);
        break;
    case SegmentKind::Satellite:
    case SegmentKind::Eme:
    case SegmentKind::Beacon:
        colour = QColor(200, 90, 140);
        break;
    }
    // Translucent, so segments tint what lies under them rather than hide it; the view also paints
    // a quarter of this alpha across the label area.
    colour.setAlpha(m_dark ? 110 : 80);
    return colour;
}

QString markClassName(MarkClass kind)
{
    switch (kind) {
    case MarkClass::WatchHit:
        return QStringLiteral("待ち受け一致");
    case MarkClass::Needed:
        return QStringLiteral("未交信");
    case MarkClass::WorkedOnly:
        return QStringLiteral("未確認");
    case MarkClass::Worked:
        return QStringLiteral("交信済み");
    case MarkClass::Plain:
        return QStringLiteral("その他");
    }
    // Reached only for a value outside the listed classes; the caption is then empty.
    return {};
}

} // namespace qolt
