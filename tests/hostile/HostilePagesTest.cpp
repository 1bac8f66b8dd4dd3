// Every page parser binding on pages no site should send: each saved page cut short at many
// points (inside two-byte characters too) after a normal load, a page of megabytes, binary noise
// and bytes that are not CP932. The grid keeps its shape, the new-row count stays inside the
// grid, and a huge page still shows the spots at its top.

#include "model/AppContext.h"
#include "model/GridLayouts.h"
#include "model/SpotGrid.h"
#include "parsers/boards/BandBoardParser.h"
#include "parsers/boards/CwBoardParser.h"
#include "parsers/dx/DxPageParser.h"
#include "parsers/jcluster/JClusterParser.h"
#include "tests/parsers/PageFixture.h"

#include <QRandomGenerator>
#include <QTemporaryDir>

#include <functional>
#include <memory>

namespace qolt {
namespace {

using namespace qolt::test;

// One window's grid and what its parser keeps between loads.
struct Binding {
    // Printed with every failure, so the failing binding can be identified.
    QString name;
    GridLayout layout;
    // Paths under the test data folder. The huge-page and noise tests use only the first one.
    QStringList fixtures; // in tests/data
    // Captures the Window by reference, so the parser state persists across loads in the same
    // Window, and a new Window starts clean.
    std::function<void(const QString &page, SpotGrid &grid)> load; // a fresh state per binding
    // Reads the new-row count the parser left in its state after the last load.
    std::function<int()> count;
};

// A grid laid out for the binding and a parser with fresh state.
struct Window {
    // binding is declared last, so every other member is already built when make runs. That lets
    // make write into context before the parser needs it.
    explicit Window(const std::function<Binding(Window &)> &make)
        : binding(make(*this))
    {
        // The layout comes from the binding, so the grid can only be laid out after the binding is
        // built.
        applyLayout(grid, binding.layout);
    }
    // Decodes CP932 and upper-cases the page, the same treatment upperPage gives a fixture.
    void load(const QByteArray &bytes) { binding.load(vb::UCase(fromCp932(bytes)), grid); }
    void expectIntact(const char *what) const
    {
        // The extra row is the header row, row 0.
        EXPECT_EQ(grid.Rows(), binding.layout.spotRows + 1) << qPrintable(binding.name) << ' ' << what;
        EXPECT_EQ(grid.Cols(), binding.layout.columns.size()) << qPrintable(binding.name) << ' ' << what;
        // The count must stay between 0 and spotRows, whatever page was loaded.
        const int count = binding.count();
        EXPECT_TRUE(count >= 0 && count <= binding.layout.spotRows)
            << qPrintable(binding.name) << ' ' << what << " count " << count;
    }

    SpotGrid grid;
    RecordingHandoff alerts;
    QTemporaryDir folder;
    AppContext context { QString() };
    JClusterState jcluster;
    MainPageState main;
    DxSubState dxSub;
    BoardSubState boardSub;
    // Starts at 1. Only the J-Cluster main parser uses it, handed over by address.
    int fresh = 1;
    Binding binding;
};

using Maker = std::function<Binding(Window &)>;

// Nine makers, one for each window kind. They capture the fixture lists and subWindow by value, so
// they remain valid after this function returns.
QList<Maker> bindings()
{
    const QStringList jc { QStringLiteral("jcluster/jc_25.html"),
        QStringLiteral("jcluster/jc_announce.html") };
    // The DXSCAPE main, DX Summit main and DXSCAPE sub bindings all share these pages, so each
    // parser also receives pages from the other site.
    const QStringList dx { QStringLiteral("dx/dxscape_3new.html"), QStringLiteral("dx/dxsummit_2new.html"),
        QStringLiteral("dx/dxscape_sub_12new.html") };
    const QStringList band { QStringLiteral("boards/band50_2new.html") };
    const QStringList cw { QStringLiteral("boards/cw_page.html") };
    // The sub-window parsers do nothing unless a sub-window is on (see BandBoardSubTest), so this
    // sets that mode, the main window's source and the two alert flags.
    auto subWindow = [](Window &w, const char *source) {
        w.context.main.SubWindowMode = 1;
        w.context.main.SourceNumber = sourceFromNumber(QString::fromLatin1(source));
        w.context.alert.DXSC = w.context.alert.ListCheck = 1;
    };
    return {
        [=](Window &w) {
            return Binding { QStringLiteral("J-Cluster main"), jclusterLayout(GridWindow::Main, false), jc,
                [&w](const QString &p, SpotGrid &g) {
                    // The parser's change result goes through the alert hand-off, so the alert
                    // path also runs on damaged pages.
                    w.alerts.startAlertCycle(
                        ParseJClusterPage(p, g, w.jcluster, w.folder.path(), &w.fresh).change);
                },
                [&w] { return w.jcluster.newRowCount; } };
        },
        [=](Window &w) {
            return Binding { QStringLiteral("J-Cluster sub"), jclusterLayout(GridWindow::Sub, false), jc,
                [&w](const QString &p, SpotGrid &g) {
                    w.alerts.startAlertCycle(ParseJClusterSubPage(p, g, w.jcluster).change);
                },
                [&w] { return w.jcluster.newRowCount; } };
        },
        [=](Window &w) {
            return Binding { QStringLiteral("DXSCAPE main"), dxscapeLayout(GridWindow::Main), dx,
                [&w](const QString &p, SpotGrid &g) { ParseDxscapePage(p, g, w.main); },
                [&w] { return w.main.newRowCount; } };
        },
        [=](Window &w) {
            return Binding { QStringLiteral("DX Summit main"), dxSummitLayout(), dx,
                [&w](const QString &p, SpotGrid &g) { ParseDxSummitPage(p, g, w.main); },
                [&w] { return w.main.newRowCount; } };
        },
        [=](Window &w) {
            subWindow(w, "1");
            return Binding { QStringLiteral("DXSCAPE sub"), dxscapeLayout(GridWindow::Sub), dx,
                [&w](const QString &p, SpotGrid &g) {
                    w.alerts.startAlertCycle(ParseDxscapeSubPage(p, g, w.dxSub, w.context.alert));
                },
                [&w] { return w.dxSub.newRowCount; } };
        },
        [=](Window &w) {
            return Binding { QStringLiteral("50 MHz board main"), bandBoardLayout(GridWindow::Main), band,
                [&w](const QString &p, SpotGrid &g) { ParseBandBoardPage(p, g, w.main); },
                [&w] { return w.main.newRowCount; } };
        },
        [=](Window &w) {
            subWindow(w, "4");
            return Binding { QStringLiteral("50 MHz board sub"), bandBoardLayout(GridWindow::Sub), band,
                [&w](const QString &p, SpotGrid &g) {
                    w.alerts.startAlertCycle(ParseBandBoardSubPage(p, g, w.boardSub, w.context));
                },
                [&w] { return w.boardSub.newRowCount; } };
        },
        [=](Window &w) {
            return Binding { QStringLiteral("CW board main"), cwBoardLayout(GridWindow::Main), cw,
                [&w](const QString &p, SpotGrid &g) { ParseCwBoardPage(p, g, w.main); },
                [&w] { return w.main.newRowCount; } };
        },
        [=](Window &w) {
            subWindow(w, "3");
            return Binding { QStringLiteral("CW board sub"), cwBoardLayout(GridWindow::Sub), cw,
                [&w](const QString &p, SpotGrid &g) {
                    w.alerts.startAlertCycle(ParseCwBoardSubPage(p, g, w.boardSub, w.context));
                },
                [&w] { return w.boardSub.newRowCount; } };
        },
    };
}

// Returns the raw bytes, not decoded text, so cuts can fall inside a two-byte character.
QByteArray fixtureBytes(const QString &name)
{
    QFile file(QStringLiteral(QOLT_TEST_DATA "/") + name);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << qPrintable(name);
    return file.readAll();
}

TEST(HostilePages, PagesCutShortAfterANormalLoad)
{
    for (const Maker &make : bindings()) {
        // A temporary Window, built only to read the binding's fixture list.
        for (const QString &name : Window(make).binding.fixtures) {
            const QByteArray page = fixtureBytes(name);
            // The step gives about 37 cuts per page, and the + 1 keeps the step at least 1 for
            // tiny pages. For a 3700-byte page, the step is 101 and the cuts are 0, 101, … 3636,
            // which is 37 cuts. Cut 0 is an empty page.
            for (qsizetype cut = 0; cut < page.size(); cut += page.size() / 37 + 1) {
                // A new Window for each cut, so every cut is tested against the same starting
                // state.
                Window w(make);
                // A full load comes first, so the cut page arrives as an update to a grid that
                // already has rows.
                w.load(page);
                w.load(page.left(cut));
                w.expectIntact(qPrintable(name + u' ' + QString::number(cut)));
            }
        }
    }
}

TEST(HostilePages, AHugePageStillShowsTheSpotsAtItsTop)
{
    for (const Maker &make : bindings()) {
        Window alone(make);
        const QByteArray page = fixtureBytes(alone.binding.fixtures.first());
        alone.load(page);
        // Row 1 must hold a spot after a normal load; otherwise the row comparison below would
        // prove nothing.
        EXPECT_FALSE(rowIsEmpty(alone.grid, 1)) << qPrintable(alone.binding.name);
        Window huge(make);
        // For a 30000-byte page: 2097152 / 30000 = 69, plus 1 gives 70 copies, which is 2100000
        // bytes.
        huge.load(page.repeated(2 * 1024 * 1024 / page.size() + 1)); // over 2 MB
        huge.expectIntact("huge page");
        // The copies after the first must not change the top three rows.
        for (int row = 1; row <= 3; ++row)
            EXPECT_EQ(huge.grid.rowTexts(row), alone.grid.rowTexts(row))
                << qPrintable(alone.binding.name) << " row " << row;
    }
}

TEST(HostilePages, NoiseAndBytesThatAreNotCp932)
{
    // A fixed seed, so the noise is the same on every run.
    QRandomGenerator random(11);
    QByteArray noise(256 * 1024, Qt::Uninitialized);
    for (char &c : noise)
        c = char(random.bounded(256));
    // Lead bytes with trail bytes that do not exist, and a lead byte at the very end.
    const QByteArray invalid = QByteArray("\x81\x7f\xfc\x20\xa0\x85\x40\xef\xff", 9).repeated(20000) + "\x81";
    for (const Maker &make : bindings()) {
        for (const QByteArray &bytes :
            { noise, invalid, QByteArray(100000, '<'), QByteArray(100000, '\0') }) {
            Window w(make);
            // A normal page first, so the damaged input replaces a filled grid.
            w.load(fixtureBytes(w.binding.fixtures.first()));
            w.load(bytes);
            w.expectIntact("noise");
            // Garbage followed by a real page. Only the grid's shape and the count are checked,
            // not whether any spot was found.
            w.load(bytes + fixtureBytes(w.binding.fixtures.first()));
            w.expectIntact("noise before a page");
        }
    }
}

} // namespace
} // namespace qolt
