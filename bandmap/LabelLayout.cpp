#include "bandmap/LabelLayout.h"

#include <algorithm>
#include <cmath>

namespace qolt::bandmap {

namespace {

// Spreads labels (sorted by wanted centre) so that none overlap and all lie within the span, each
// crowd centred on the mean of what its members want. Needs count * height <= span.
void spread(
    QList<LabelPlace> &places, const std::vector<LabelWant> &wants, double top, double bottom, double height)
{
    struct Group {
        int first, count;
        double sum; // of (want - k * height) over its members
        double start; // top edge of the group's first label
    };
    std::vector<Group> groups;
    const auto placeGroup = [&](Group &group) {
        group.start = group.sum / group.count - height / 2;
        group.start = std::clamp(group.start, top, bottom - group.count * height);
    };
    for (int i = 0; i < places.size(); ++i) {
        Group group { i, 1, wants[std::size_t(places[i].index)].y, 0 };
        placeGroup(group);
        // Merge with the groups before while they overlap.
        while (!groups.empty() && groups.back().start + groups.back().count * height > group.start) {
            Group before = groups.back();
            groups.pop_back();
            for (int k = 0; k < group.count; ++k)
                before.sum
                    += wants[std::size_t(places[group.first + k].index)].y - (before.count + k) * height;
            before.count += group.count;
            group = before;
            placeGroup(group);
        }
        groups.push_back(group);
    }
    for (const Group &group : groups)
        for (int k = 0; k < group.count; ++k) {
            LabelPlace &place = places[group.first + k];
            place.y = group.start + k * height + height / 2;
            place.leader = std::abs(place.y - wants[std::size_t(place.index)].y) > height / 2;
        }
}

} // namespace

QList<LabelPlace> placeLabels(
    const std::vector<LabelWant> &wants, double top, double bottom, double labelHeight)
{
    QList<LabelPlace> places;
    if (labelHeight <= 0 || bottom - top < labelHeight)
        return places;
    std::vector<int> inside;
    for (int i = 0; i < int(wants.size()); ++i)
        if (wants[std::size_t(i)].y >= top && wants[std::size_t(i)].y <= bottom)
            inside.push_back(i);
    const int capacity = int(std::floor((bottom - top) / labelHeight));
    if (int(inside.size()) <= capacity) {
        for (int i : inside)
            places.append(LabelPlace { i, wants[std::size_t(i)].y, false, 0 });
    } else {
        // One label per stretch of one label height; the rest counted on it.
        int slot = -1;
        for (int i : inside) {
            const int at = std::min(capacity - 1, int((wants[std::size_t(i)].y - top) / labelHeight));
            if (at != slot || places.isEmpty()) {
                slot = at;
                places.append(LabelPlace { i, wants[std::size_t(i)].y, false, 0 });
                continue;
            }
            LabelPlace &shown = places.last();
            ++shown.more;
            if (wants[std::size_t(i)].priority < wants[std::size_t(shown.index)].priority)
                shown.index = i;
        }
    }
    spread(places, wants, top, bottom, labelHeight);
    return places;
}

} // namespace qolt::bandmap
