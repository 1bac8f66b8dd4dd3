// A changed page's new rows reach the spot stream once, before the alert cycle goes on unchanged.

#include "core/SpotPublishing.h"
#include "model/GridLayouts.h"
#include "model/GridRegistry.h"
#include "model/SourceKeys.h"
#include "model/SpotStream.h"

#include <gtest/gtest.h>

namespace qolt {
namespace {

// Records each alert step as one line of text, in call order, so a test can compare the whole
// cycle as a single list.
class RecordingHandoff : public AlertHandoff
{
public:
    void arrivalSound(const QString &key) override { steps << u"sound "_qs + key; }
    void scanNewRows(const QString &key, int n) override { steps << u"scan %1 %2"_qs.arg(key).arg(n); }
    void newRows(const QString &key, int n) override { steps << u"rows %1 %2"_qs.arg(key).arg(n); }
    QStringList steps;
};

TEST(SpotPublishing, NewRowsBecomeSpotsThenEveryStepGoesOn)
{
    SpotGrid grid;
    // The DXSCAPE layout reads the call from column 2; both rows get a call, but pageChanged
    // reports only one new row, so only row 1's VK9DX may become a spot.
    applyLayout(grid, layoutForSourceKey(SourceKey::DXSCAPE));
    grid.setTextMatrix(1, 2, u"VK9DX"_qs);
    grid.setTextMatrix(2, 2, u"P5DX"_qs);
    GridRegistry grids;
    grids.add(SourceKey::DXSCAPE, &grid);
    SpotStream stream;
    QList<SpotList> batches;
    QObject::connect(&stream, &SpotStream::spotsArrived, [&](const SpotList &s) { batches << s; });
    RecordingHandoff next;

    // Runs once without a pane, where the spot's origin must fall back to Main, and once with
    // Watch, which the spot must carry.
    for (const std::optional<SpotPane> pane : { std::optional<SpotPane>(), std::optional(SpotPane::Watch) }) {
        batches.clear();
        next.steps.clear();
        SpotPublishing publishing(
            grids, [&](const SpotList &s) { stream.publish(s); }, [&]() -> AlertHandoff & { return next; },
            pane);
        publishing.pageChanged(SourceKey::DXSCAPE, 1);
        ASSERT_EQ(batches.size(), 1);
        ASSERT_EQ(batches.at(0).size(), 1);
        EXPECT_EQ(batches.at(0).at(0).call, u"VK9DX"_qs);
        EXPECT_EQ(batches.at(0).at(0).origin.pane, pane.value_or(SpotPane::Main));
        // Rows come first, then the sound, then the scan, each with the key and row count that
        // pageChanged was given.
        EXPECT_EQ(
            next.steps, (QStringList { u"rows DXSCAPE 1"_qs, u"sound DXSCAPE"_qs, u"scan DXSCAPE 1"_qs }));
    }

    // A key no open window shows publishes nothing, and the cycle still goes on.
    batches.clear();
    next.steps.clear();
    SpotPublishing publishing(
        grids, [&](const SpotList &s) { stream.publish(s); }, [&]() -> AlertHandoff & { return next; });
    // CWIDO2 has no grid in the registry, so no batch is published, yet all three steps are still
    // recorded.
    publishing.pageChanged(SourceKey::CWIDO2, 2);
    EXPECT_TRUE(batches.isEmpty());
    EXPECT_EQ(next.steps.size(), 3);
}

} // namespace
} // namespace qolt
