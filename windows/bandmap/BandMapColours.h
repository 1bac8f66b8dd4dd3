#pragma once
// The band map's colours: the four classes of the legend (the needed and worked-not-confirmed
// ones are the spot grids' own), band-plan shades, the rig marker; a light and a dark set, chosen
// by the palette the desktop gives the window. Older marks fade towards the background.

#include "bandmap/BandPlan.h"
#include "bandmap/SpotMarks.h"

#include <QColor>
#include <QPalette>

#include <array>

namespace qolt {

struct MarkColours {
    QColor fill; // invalid: no chip behind the label
    QColor text;
};

class BandMapColours
{
public:
    explicit BandMapColours(const QPalette &palette);

    bool dark() const { return m_dark; }
    QColor background() const { return m_background; }
    QColor text() const { return m_text; }
    QColor scale() const { return m_scale; }
    QColor outOfBand() const { return m_outOfBand; }
    QColor rig() const { return m_rig; }
    QColor selection() const { return m_selection; }
    QColor selectionText() const { return m_selectionText; }
    // `ageStep` 0 (fresh) .. kAgeSteps - 1.
    MarkColours mark(bandmap::MarkClass kind, int ageStep) const;
    QColor segment(bandmap::SegmentKind kind) const;

private:
    // `keep` 1: the colour itself, 0: the background.
    QColor fade(const QColor &colour, double keep) const;

    static constexpr int kMarkClasses = 5; // bandmap::MarkClass
    static constexpr int kAgeSteps = 4;
    MarkColours markColours(bandmap::MarkClass kind, int ageStep) const;

    bool m_dark;
    QColor m_background, m_text, m_scale, m_outOfBand, m_rig, m_selection, m_selectionText;
    std::array<std::array<MarkColours, kAgeSteps>, kMarkClasses> m_marks {};
};

// The contrast ratio of two colours (1 to 21), as the web's accessibility guidelines define it.
double contrastRatio(const QColor &a, const QColor &b);

// The legend's captions, in its order.
QString markClassName(bandmap::MarkClass kind);

} // namespace qolt
