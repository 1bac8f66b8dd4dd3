#pragma once
// Where the labels of a band map go along its vertical frequency scale. Each label wants to sit at
// its frequency's height; labels that would overlap are pushed apart as little as possible (a
// crowd spreads around its middle) and a label moved off its frequency gets a leader line. When a
// stretch of the scale holds more labels than fit, one label per label height is shown, the most
// important one (lowest priority number), and the others of that stretch are counted on it
// ("+3"): no label is ever dropped without being counted.
//
// Pure arithmetic on pixel heights, no drawing.

#include <QList>

#include <vector>

namespace qolt::bandmap {

struct LabelWant {
    double y = 0; // the frequency's height (the label's centre wants to be there)
    int priority = 0; // lower is more important
};

struct LabelPlace {
    int index = 0; // into the wants
    double y = 0; // the label's centre
    bool leader = false; // moved off its frequency by more than half a label
    int more = 0; // labels of this stretch counted on this one ("+more")
};

// `wants` sorted by y; only wants within [top, bottom] are placed (the caller counts the others
// above and below the view). Every want inside is either placed or counted on a placed label.
QList<LabelPlace> placeLabels(
    const std::vector<LabelWant> &wants, double top, double bottom, double labelHeight);

} // namespace qolt::bandmap
