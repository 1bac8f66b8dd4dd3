/*
 * Implements the probe's parse command. The source key chooses a parser from a fixed table, and
 * the key's layout is applied to a single grid. Each page file is then read as CP932, upper-cased
 * and run through that parser in order. The grid and Session are shared by all pages, so each page
 * is parsed against what the earlier ones left. After each page it prints tab-separated lines to
 * standard output: the path, the new-row count, any noted alert hand-off, the header row and every
 * row, each marked new or not.
 */
#include "tools/probe/ParseCommand.h"

#include "model/AppContext.h"
#include "model/GridLayouts.h"
#include "model/SourceKeys.h"
#include "model/SpotGrid.h"
#include "parsers/AlertHandoff.h"
#include "parsers/boards/BandBoardParser.h"
#include "parsers/boards/CwBoardParser.h"
#include "parsers/dx/DxPageParser.h"
#include "parsers/jcluster/JClusterParser.h"
#include "platform/text/Cp932.h"
#include "platform/text/VbString.h"

#include <QFile>

#include <cstdio>
#include <map>
#include <optional>

namespace qolt::probe {
namespace {

// Notes the hand-off of a changed page so that it can be printed with the grid.
class NotedHandoff : public AlertHandoff
{
public:
    // Sounds are ignored, because the probe only prints.
    void arrivalSound(const QString &) override { }
    void scanNewRows(const QString &sourceKey, int newRowCount) override
    {
        // Only the latest hand-off is kept; parseCommand clears it before each page, so it always
        // belongs to the current page.
        last = { sourceKey, newRowCount };
    }
    std::optional<std::pair<QString, int>> last;
};

// What the parsers keep between two loads, and where they deliver.
struct Session {
    QString programFolder;
    NotedHandoff alerts;
    JClusterState jcluster;
    MainPageState main; // the main window's DX and board parsers
    DxSubState dxSub; // "DXSCAPE2"
    BoardSubState bandSub, cwSub; // "IN50M2"/"IN144M2", "CWIDO2"
    // Its folder is empty; only its main and alert settings are read and written here.
    AppContext context { QString() }; // for the sub-window bindings: which sub-window is open
};

// A sub-window reads the first 4096 characters of a response.
QString subPage(const QString &page)
{
    // Applied to the sub-window keys DXSCAPE2, IN50M2, IN144M2 and CWIDO2, so a longer page is cut
    // to its head before parsing.
    return page.left(4096);
}

// Parses one upper-cased page into the grid and answers the stored new-row count.
using ParseFn = int (*)(const QString &page, SpotGrid &grid, Session &session);

// Source key -> parser. One line per key.
const std::map<QString, ParseFn> &parsers()
{
    // Built once, on first use; being a map, it keeps the keys sorted, so the usage text lists
    // them in that order.
    static const std::map<QString, ParseFn> table = {
        { SourceKey::JCLUSTER,
            [](const QString &page, SpotGrid &grid, Session &s) {
                // The page's change goes to the alert cycle, so a hand-off can be noted for the
                // alert line.
                s.alerts.startAlertCycle(ParseJClusterPage(page, grid, s.jcluster, s.programFolder).change);
                return s.jcluster.newRowCount;
            } },
        { SourceKey::JCLUSTER1,
            [](const QString &page, SpotGrid &grid, Session &s) {
                // The sub-window reads only the head of the page.
                s.alerts.startAlertCycle(
                    ParseJClusterSubPage(page.left(kJClusterSubPageChars), grid, s.jcluster).change);
                return s.jcluster.newRowCount;
            } },
        { SourceKey::DXSCAPE,
            [](const QString &page, SpotGrid &grid, Session &s) {
                ParseDxscapePage(page, grid, s.main);
                return s.main.newRowCount;
            } },
        { SourceKey::DXSUMIT,
            [](const QString &page, SpotGrid &grid, Session &s) {
                ParseDxSummitPage(page, grid, s.main);
                return s.main.newRowCount;
            } },
        { SourceKey::DXSCAPE2,
            [](const QString &page, SpotGrid &grid, Session &s) {
                // Set before every parse, because the sub-page parser reads it from the context it
                // is given.
                s.context.main.SubWindowMode = 2;
                s.alerts.startAlertCycle(ParseDxscapeSubPage(subPage(page), grid, s.dxSub, s.context.alert));
                return s.dxSub.newRowCount;
            } },
        { SourceKey::IN50M,
            [](const QString &page, SpotGrid &grid, Session &s) {
                ParseBandBoardPage(page, grid, s.main);
                return s.main.newRowCount;
            } },
        { SourceKey::IN144M,
            [](const QString &page, SpotGrid &grid, Session &s) {
                ParseBandBoardPage(page, grid, s.main);
                return s.main.newRowCount;
            } },
        { SourceKey::IN50M2,
            [](const QString &page, SpotGrid &grid, Session &s) {
                // The sub-window's board is scanned under the board the main window shows.
                s.context.main.SubWindowMode = 1;
                // IN50M2 and IN144M2 share bandSub, and differ only in which main-window board is
                // set here.
                s.context.main.SourceNumber = Source::Board50;
                s.alerts.startAlertCycle(ParseBandBoardSubPage(subPage(page), grid, s.bandSub, s.context));
                return s.bandSub.newRowCount;
            } },
        { SourceKey::IN144M2,
            [](const QString &page, SpotGrid &grid, Session &s) {
                s.context.main.SubWindowMode = 1;
                s.context.main.SourceNumber = Source::Board144;
                s.alerts.startAlertCycle(ParseBandBoardSubPage(subPage(page), grid, s.bandSub, s.context));
                return s.bandSub.newRowCount;
            } },
        { SourceKey::CWIDO,
            [](const QString &page, SpotGrid &grid, Session &s) {
                ParseCwBoardPage(page, grid, s.main);
                return s.main.newRowCount;
            } },
        { SourceKey::CWIDO2,
            [](const QString &page, SpotGrid &grid, Session &s) {
                // Unlike the band boards, no source number is set for the CW sub-window.
                s.context.main.SubWindowMode = 1;
                s.alerts.startAlertCycle(ParseCwBoardSubPage(subPage(page), grid, s.cwSub, s.context));
                return s.cwSub.newRowCount;
            } },
    };
    return table;
}

void printLine(const QStringList &fields)
{
    // Fields are joined with tabs and written as UTF-8; an empty list prints a blank line.
    const QByteArray utf8 = fields.join(u'\t').toUtf8();
    std::fwrite(utf8.constData(), 1, size_t(utf8.size()), stdout);
    std::fputc('\n', stdout);
}

QStringList rowFields(const QString &marker, const QStringList &cells)
{
    QStringList out { marker };
    for (QString cell : cells) {
        // Tabs and line breaks in a cell become spaces, so each row stays on one line with its
        // fields in place.
        cell.replace(u'\t', u' ').replace(u'\r', u' ').replace(u'\n', u' ');
        out << cell;
    }
    return out;
}

} // namespace

int parseCommand(const QStringList &args, const QString &programFolder)
{
    // Needs the command word, a key and at least one page; with fewer arguments, or an unknown
    // key, the usage text is shown.
    const auto parser = args.size() >= 3 ? parsers().find(args[1]) : parsers().end();
    if (parser == parsers().end()) {
        std::fputs("usage: qolt-probe parse KEY PAGE... [--home DIR]\n  keys:", stderr);
        for (const auto &entry : parsers())
            std::fprintf(stderr, " %s", qPrintable(entry.first));
        std::fputc('\n', stderr);
        // Exit code 2 for bad usage, and 1 for a page that cannot be read.
        return 2;
    }
    const QString &key = args[1];
    SpotGrid grid;
    // The grid takes the key's layout once, before the first page, and keeps its rows between
    // pages.
    applyLayout(grid, layoutForSourceKey(key));
    Session session;
    session.programFolder = programFolder;

    for (const QString &path : args.mid(2)) {
        QFile file(path);
        // Stops at the first unreadable file; the pages before it have already been printed.
        if (!file.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "qolt-probe: cannot read %s\n", qPrintable(path));
            return 1;
        }
        // As the page dispatcher hands a page over: the site's bytes as text, upper-cased.
        const QString page = vb::UCase(fromCp932(file.readAll()));
        // Cleared so that an alert line only appears for a page that made a hand-off itself.
        session.alerts.last.reset();
        const int count = parser->second(page, grid, session);

        printLine({ QStringLiteral("page"), path });
        printLine({ QStringLiteral("new"), QString::number(count) });
        if (session.alerts.last)
            printLine({ QStringLiteral("alert"), session.alerts.last->first,
                QString::number(session.alerts.last->second) });
        // Row 0 is the header and is always marked "#".
        printLine(rowFields(QStringLiteral("#"), grid.rowTexts(0)));
        for (int r = 1; r < grid.Rows(); ++r)
            printLine(rowFields(
                grid.CellBackColor(r, 0) == kNewRowColor ? QStringLiteral("*") : QStringLiteral("-"),
                grid.rowTexts(r)));
        // A blank line separates one page's report from the next.
        printLine({});
    }
    return 0;
}

} // namespace qolt::probe
