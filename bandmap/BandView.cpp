/*
 * Maps frequencies to heights around a centre that setCentre keeps inside the band, with the scale
 * set by kHz per step and pixels per step. Zoom moves through the fixed step list. Following,
 * revealing and panning all work by moving that centre.
 */
#include "bandmap/BandView.h"

#include <algorithm>
#include <cmath>

namespace qolt::bandmap {

const std::vector<double> &zoomSteps()
{
    static const std::vector<double> steps { 0.1, 0.2, 0.5, 1.0, 2.0, 5.0, 10.0 };
    return steps;
}

BandView::BandView(double lowKHz, double highKHz)
{
    setBand(lowKHz, highKHz);
    // setBand has already clamped the default centre into the band; this line moves it to the
    // middle.
    setCentre((lowKHz + highKHz) / 2);
}

void BandView::setBand(double lowKHz, double highKHz)
{
    m_low = std::min(lowKHz, highKHz);
    m_high = std::max(lowKHz, highKHz);
    // Clamps the current centre again, so narrowing the band cannot leave it outside.
    setCentre(m_centre);
}

void BandView::setCentre(double kHz)
{
    if (!std::isfinite(kHz))
        return;
    m_centre = std::clamp(kHz, m_low, m_high);
}

void BandView::setKHzPerStep(double kHz)
{
    const auto &steps = zoomSteps();
    double best = steps.front();
    for (double step : steps)
        if (std::abs(std::log(step / kHz)) < std::abs(std::log(best / kHz)))
            best = step;
    // A NaN, infinite, zero or negative request falls back to 1 kHz per step.
    m_kHzPerStep = std::isfinite(kHz) && kHz > 0 ? best : 1.0;
}

double BandView::yFor(double kHz) const
{
    // With centre 7100, 1 kHz per step, 24 pixels per step and height 600, 7105 kHz sits at 300 +
    // 5 * 24 = 420.
    return m_height / 2 + (kHz - m_centre) / m_kHzPerStep * m_pixelsPerStep;
}

double BandView::kHzAt(double y) const
{
    return m_centre + (y - m_height / 2) / m_pixelsPerStep * m_kHzPerStep;
}

bool BandView::zoom(int notches, double anchorY)
{
    const auto &steps = zoomSteps();
    // Steps are compared exactly; only this file sets the step, always to a list value or 1.0.
    const auto at = std::find(steps.begin(), steps.end(), m_kHzPerStep);
    const int index = int(at - steps.begin());
    // notches is subtracted: index 3 (1 kHz) zoomed in by 2 notches becomes index 1 (0.2 kHz); at
    // 0.1 a further notch clamps back and returns false.
    const int next = std::clamp(index - notches, 0, int(steps.size()) - 1);
    if (next == index)
        return false;
    const double anchor = kHzAt(anchorY);
    m_kHzPerStep = steps[std::size_t(next)];
    // Keep the anchor's frequency under the pointer.
    setCentre(anchor - (anchorY - m_height / 2) / m_pixelsPerStep * m_kHzPerStep);
    return true;
}

void BandView::panPixels(double dy)
{
    setCentre(m_centre - dy / m_pixelsPerStep * m_kHzPerStep);
}

bool BandView::followRig(double rigKHz)
{
    const double y = yFor(rigKHz);
    // Within the middle half nothing moves: with a height of 600, that is rig heights from 150 to
    // 450.
    if (y >= m_height / 4 && y <= m_height * 3 / 4)
        return false;
    const double before = m_centre;
    setCentre(rigKHz);
    // False when clamping to the band left the centre where it was.
    return m_centre != before;
}

bool BandView::reveal(double kHz)
{
    const double y = yFor(kHz);
    // A frequency at least one step from either edge already counts as visible.
    if (y >= m_pixelsPerStep && y <= m_height - m_pixelsPerStep)
        return false;
    setCentre(kHz);
    return true;
}

QList<double> BandView::ticks() const
{
    QList<double> ticks;
    // Ticks are whole multiples of the step, starting at the top of the view; the 1e-9 keeps a
    // tick sitting right at the top despite rounding (top 7087.5 at 1 kHz starts at 7088).
    const double first = std::ceil(topKHz() / m_kHzPerStep - 1e-9);
    for (double n = first;; ++n) {
        const double kHz = n * m_kHzPerStep;
        // The size check bounds the loop for a tall view at a fine step.
        if (kHz > bottomKHz() || ticks.size() > 2000)
            break;
        ticks.append(kHz);
    }
    return ticks;
}

int BandView::tickDecimals() const
{
    // One decimal for the 0.1, 0.2 and 0.5 steps.
    return m_kHzPerStep < 1.0 ? 1 : 0;
}

bool nearRig(qint64 markHz, qint64 rigHz)
{
    // A rig frequency of zero or below means there is no rig, so no mark is near.
    return rigHz > 0 && std::abs(markHz - rigHz) <= kNearRigHz;
}

std::optional<int> stepMark(int count, std::optional<int> current, int direction)
{
    if (count <= 0)
        return std::nullopt;
    // An index out of range counts as none.
    if (!current || *current < 0 || *current >= count)
        return direction > 0 ? 0 : count - 1;
    return std::clamp(*current + (direction > 0 ? 1 : -1), 0, count - 1);
}

} // namespace qolt::bandmap
