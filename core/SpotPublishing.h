#pragma once
// Where a page's new rows become Spot values: an alert hand-off placed in front of another one.
// When a parser says which rows of a grid are new (newRows), their spots are read from the grid
// the key names and handed to `publish` (the program's spot stream), oldest first; then every
// step goes on to the hand-off behind it, unchanged. Rows without a call (announcements, empty
// rows) are no spots.
//
// `pane`, when given, replaces the pane the key names: the background watch reads its pages under
// the main window's keys. User-interface thread only; never lets events run itself.

#include "model/Spot.h"
#include "parsers/AlertHandoff.h"

#include <functional>
#include <optional>

namespace qolt {

class GridRegistry;

class SpotPublishing : public AlertHandoff
{
public:
    using Publish = std::function<void(const SpotList &)>;
    // The hand-off behind this one, asked at each call (the window may change it).
    using Next = std::function<AlertHandoff &()>;

    SpotPublishing(const GridRegistry &grids, Publish publish, Next next, std::optional<SpotPane> pane = {});

    void newRows(const QString &sourceKey, int newRowCount) override;
    void arrivalSound(const QString &sourceKey) override;
    void scanNewRows(const QString &sourceKey, int newRowCount) override;

private:
    const GridRegistry &m_grids;
    Publish m_publish;
    Next m_next;
    std::optional<SpotPane> m_pane;
};

} // namespace qolt
