#pragma once
// The arithmetic of a band map's view: which frequency sits at which height, zoom in steps from
// 0.1 to 10 kHz per scale step, panning, following the rig, and stepping from mark to mark. The
// scale runs downwards: higher frequencies lower on the map.

#include <QList>

#include <optional>
#include <vector>

namespace qolt::bandmap {

// The zoom steps, kHz per scale step.
const std::vector<double> &zoomSteps();

class BandView
{
public:
    BandView() = default;
    BandView(double lowKHz, double highKHz);

    // The band's edges: the centre stays within them.
    void setBand(double lowKHz, double highKHz);
    double bandLow() const { return m_low; }
    double bandHigh() const { return m_high; }

    void setHeight(double pixels) { m_height = pixels > 1 ? pixels : 1; }
    double height() const { return m_height; }
    // Pixels between two scale steps (follows the font).
    void setPixelsPerStep(double pixels) { m_pixelsPerStep = pixels > 4 ? pixels : 4; }
    double pixelsPerStep() const { return m_pixelsPerStep; }

    double centre() const { return m_centre; }
    void setCentre(double kHz);
    double kHzPerStep() const { return m_kHzPerStep; }
    // The nearest zoom step to `kHz`.
    void setKHzPerStep(double kHz);

    double yFor(double kHz) const;
    double kHzAt(double y) const;
    double topKHz() const { return kHzAt(0); }
    double bottomKHz() const { return kHzAt(m_height); }

    // Ctrl+wheel: `notches` > 0 zooms in (fewer kHz per step), keeping the frequency at `anchorY`
    // where it is. False when already at the end of the steps.
    bool zoom(int notches, double anchorY);
    // Moves the scale by pixels (dragging down shows lower frequencies).
    void panPixels(double dy);
    // Wheel without Ctrl: one scale step per notch.
    void panSteps(int notches) { panPixels(notches * m_pixelsPerStep); }

    // The rig moved: recentre on it only when it has left the middle half of the view. True when
    // the view moved.
    bool followRig(double rigKHz);
    // Makes a frequency visible (keys stepping to a mark off the view).
    bool reveal(double kHz);

    // The scale's ticks in view, and how many decimals their labels need.
    QList<double> ticks() const;
    int tickDecimals() const;

private:
    double m_low = 7000, m_high = 7200;
    double m_centre = 7100;
    double m_kHzPerStep = 1.0;
    double m_pixelsPerStep = 24;
    double m_height = 600;
};

// The mark within 0.3 kHz of the rig.
bool nearRig(qint64 markHz, qint64 rigHz);
inline constexpr qint64 kNearRigHz = 300;

// Up/down from mark to mark: the index (into marks sorted by frequency) after `current` in
// `direction` (+1 higher frequency, -1 lower); from none, the first or last. nullopt when there
// are no marks; at either end it stays.
std::optional<int> stepMark(int count, std::optional<int> current, int direction);

} // namespace qolt::bandmap
