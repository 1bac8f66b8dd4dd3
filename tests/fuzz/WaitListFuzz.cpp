// The wait list on hostile files: the reader (file and text forms must agree), the criterion
// taken from every record, and the scan of real new rows of each kind of source against it.
#include "tests/fuzz/FuzzInput.h"

#include "alerting/matcher/AlertOutputs.h"
#include "alerting/matcher/SpotMatcher.h"
#include "alerting/matcher/WaitListFile.h"
#include "model/AppContext.h"
#include "model/GridLayouts.h"
#include "model/SourceKeys.h"
#include "model/SpotGrid.h"
#include "parsers/MainPageState.h"
#include "parsers/dx/DxPageParser.h"
#include "parsers/jcluster/JClusterParser.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <memory>

using namespace qolt;

namespace {

// Every output the matcher can produce does nothing here, so a scan makes no popup, sound, tool
// notice, log line or error report; only the state checks after each scan judge it.
class QuietOutputs : public AlertOutputs
{
public:
    void showPopup(const QString &, const QString &) override { }
    void playAlertSound() override { }
    void notifyTool(const QString &, const QString &) override { }
    void appendLog(const QString &, const QDateTime &) override { }
    void waitListError(const QString &) override { }
};

// Reads a saved page from the test data folder and returns it as the dispatcher hands pages to
// parsers, CP932 decoded and upper-cased; a missing file aborts the run instead of letting every
// input scan empty grids.
QString fixture(const char *name)
{
    QFile file(QStringLiteral(QOLT_TEST_DATA "/") + QLatin1String(name));
    if (!file.open(QIODevice::ReadOnly))
        fuzz::require(false, "fixture missing");
    return fuzz::upperPage(file.readAll());
}

// Grids holding the spots of saved J-Cluster and DXSCAPE pages, as after a load.
struct Grids {
    // Fills grids of the main window's J-Cluster and DXSCAPE layouts from saved pages, then
    // registers each under its source key so the matcher scans real rows rather than empty ones.
    Grids()
    {
        applyLayout(jcluster, jclusterLayout(GridWindow::Main, false));
        applyLayout(dxscape, dxscapeLayout(GridWindow::Main));
        JClusterState jstate;
        fuzz::CheckingHandoff alerts;
        // The fixture's hand-off goes through the checking hand-off too, so a bad source key or a
        // negative count from the saved page also aborts.
        alerts.startAlertCycle(
            ParseJClusterPage(fixture("jcluster/jc_25.html"), jcluster, jstate, QString()).change);
        MainPageState dstate;
        ParseDxscapePage(fixture("dx/dxscape_many_new.html"), dxscape, dstate);
        registry.add(SourceKey::JCLUSTER, &jcluster);
        registry.add(SourceKey::DXSCAPE, &dxscape);
    }
    SpotGrid jcluster, dxscape;
    GridRegistry registry;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // Both statics are built once per process and shared by every input; the wait-list file at the
    // same path is overwritten for each input, so no input sees the previous one's file.
    static const QTemporaryDir folder;
    static const Grids grids;
    const QByteArray bytes = fuzz::bytesOf(data, size);
    const QString path = QDir(folder.path()).filePath(kWaitListFileName);
    {
        QFile out(path);
        fuzz::require(
            out.open(QIODevice::WriteOnly | QIODevice::Truncate) && out.write(bytes) == bytes.size(),
            "cannot write the wait list");
    }

    // The same bytes are read twice, from the file on disk and as CP932-decoded text; the two
    // readers must agree on completeness and on the number of records.
    const WaitListFile fromFile = WaitListFile::read(path);
    const WaitListFile fromText = WaitListFile::fromText(fromCp932(bytes));
    fuzz::require(
        fromFile.complete == fromText.complete && fromFile.records.size() == fromText.records.size(),
        "the file and its text read differently");

    AlertState state;
    // Each record in turn sets the criterion, and the stored code length must match the code's
    // size after every one.
    for (const WaitListRecord &record : fromText.records) {
        setCriterion(state, record);
        fuzz::require(state.AlertCodeLen == state.AlertCode.size(), "criterion code length");
    }
    clearCriterion(state);

    QuietOutputs outputs;
    // The list check and both source flags are set to 1 before the matcher is built on the file
    // path, so the scans below read the fuzzed wait list against both registered grids.
    state.ListCheck = 1;
    state.JC = state.DXSC = 1;
    SpotMatcher matcher(state, grids.registry, outputs, path);
    for (const QString &key : { SourceKey::JCLUSTER, SourceKey::DXSCAPE }) {
        // Alert text is cleared before each source so one scan's text does not carry into the
        // next; after each scan the busy flag must be back at zero.
        state.AlertText.clear();
        matcher.WaitListScan(key, 25);
        fuzz::require(state.ScanBusy == 0, "the scan left ScanBusy set");
    }
    return 0;
}
