/*
 * Runs the real scan over a list of wait-list records against the grids shown now and gathers what
 * it would alert on, without delivering anything. For each key that has an open grid, each record
 * in turn becomes the criterion and MatchSpots runs over all data rows. The alert lines it
 * collects are split into hits, each tagged with the record's index and the key.
 */
#include "alerting/center/WaitListPreview.h"

#include "alerting/matcher/AlertOutputs.h"
#include "alerting/matcher/SpotMatcher.h"
#include "alerting/matcher/WaitListFile.h"
#include "model/AppContext.h"
#include "model/GridRegistry.h"
#include "model/SourceKeys.h"

namespace qolt {

namespace {

// The preview delivers nothing.
class NoOutputs : public AlertOutputs
{
public:
    void showPopup(const QString &, const QString &) override { }
    void playAlertSound() override { }
    void notifyTool(const QString &, const QString &) override { }
    void appendLog(const QString &, const QDateTime &) override { }
    void waitListError(const QString &) override { }
};

} // namespace

QStringList allSourceKeys()
{
    using namespace SourceKey;
    return { JCLUSTER, JCLUSTER1, DXSCAPE, DXSUMIT, DXSCAPE2, IN50M, IN144M, IN50M2, IN144M2, CWIDO, CWIDO2,
        BBB, BBBSSB, CLUSTER };
}

QList<PreviewHit> previewWaitList(const QList<WaitListRecord> &records, const GridRegistry &grids,
    const QStringList &sourceKeys, const awards::SpotCodeStatus *operatorLog)
{
    QList<PreviewHit> hits;
    AlertState state;
    // With ListCheck not 0, MatchSpots returns before PerformAlert, so even the no-op outputs are
    // never reached.
    state.ListCheck = 1; // match only; the preview delivers nothing
    NoOutputs outputs;
    // The empty wait-list path is never read, since WaitListScan is not called here.
    SpotMatcher matcher(state, grids, outputs, QString(), operatorLog);
    for (const QString &key : sourceKeys) {
        const SpotGrid *grid = grids.grid(key);
        if (!grid)
            continue;
        for (int i = 0; i < records.size(); ++i) {
            setCriterion(state, records[i]);
            // Cleared per record, because addLine appends to what is there; the lines left
            // afterwards belong to this record alone.
            state.AlertText.clear();
            // Row 0 is the header, so Rows() - 1 treats every data row as new (a grid with 1
            // header and 20 spots scans rows 1 to 20).
            matcher.MatchSpots(key, grid->Rows() - 1);
            if (state.AlertText.isEmpty())
                continue;
            for (const QString &line : state.AlertText.split(QStringLiteral("\r\n")))
                hits.append({ i, key, line });
        }
    }
    return hits;
}

} // namespace qolt
