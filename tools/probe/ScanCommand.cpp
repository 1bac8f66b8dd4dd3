/*
 * Implements the scan subcommand. It checks the arguments, builds a grid with the source key's
 * layout, fills it from a saved parse output and registers it under the key so that SpotMatcher
 * can find it. The matcher then runs either the wait-list scan or the single-criterion match over
 * the first N rows and writes into an AlertState, whose text and title are printed afterwards.
 * PrintedOutputs drops the popup, sound, tool and log deliveries. It prints a wait-list error and
 * flags it, so the command exits with 1 before printing anything.
 */
#include "tools/probe/ScanCommand.h"

#include "alerting/matcher/AlertOutputs.h"
#include "alerting/matcher/SpotMatcher.h"
#include "alerting/matcher/WaitListFile.h"
#include "model/AppContext.h"
#include "model/GridLayouts.h"
#include "model/GridRegistry.h"
#include "model/SpotGrid.h"
#include "platform/text/VbString.h"

#include <QFile>

#include <cstdio>

namespace qolt::probe {
namespace {

int usage()
{
    std::fputs(
        "usage: qolt-probe scan KEY N GRIDFILE (--list MACHILIST | --band B --call C --qth Q --code D)\n",
        stderr);
    // Exit code 2 marks a usage error; 1 is kept for an unreadable grid file or a failed wait
    // list.
    return 2;
}

void print(const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    std::fwrite(utf8.constData(), 1, size_t(utf8.size()), stdout);
    std::fputc('\n', stdout);
}

// Only the failed wait list reaches the user; the alert itself is printed by the command.
class PrintedOutputs : public AlertOutputs
{
public:
    void showPopup(const QString &, const QString &) override { }
    void playAlertSound() override { }
    void notifyTool(const QString &, const QString &) override { }
    void appendLog(const QString &, const QDateTime &) override { }
    void waitListError(const QString &text) override
    {
        std::fprintf(stderr, "%s\n", text.toUtf8().constData());
        failed = true;
    }
    // Set by waitListError; scanCommand reads it after matching to return 1 instead of printing
    // the alert.
    bool failed = false;
};

// Fills the grid from parse output: a "#" line starts a grid (row 0), each following "*" or "-"
// line is the next row. With several pages the last one stays, as in the window after its loads.
bool loadGrid(const QString &path, SpotGrid &grid)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // The "#" line itself writes nothing, so row 0 keeps its layout header. Each data line fills
    // the next row, with its cells shifted one column left past the marker. For example, "#" then
    // "*\tA\tB" puts A at (1,0) and B at (1,1), and a following "-" line goes to row 2.
    int row = 1;
    for (QString line : QString::fromUtf8(file.readAll()).split(u'\n')) {
        if (line.endsWith(u'\r'))
            line.chop(1);
        const QStringList cells = line.split(u'\t');
        // split always returns at least one element, so first() exists. An empty line gives the
        // marker "", which matches neither branch and is skipped.
        const QString &marker = cells.first();
        if (marker == u"#") {
            // A later page starts over at row 1 and overwrites, so rows it does not reach keep the
            // earlier page's text.
            row = 1;
        } else if (marker == u"*" || marker == u"-") {
            for (int c = 1; c < cells.size(); ++c)
                grid.setTextMatrix(row, c - 1, cells[c]);
            ++row;
        }
    }
    return true;
}

} // namespace

int scanCommand(const QStringList &args)
{
    // The shortest valid call is "scan KEY N GRIDFILE" plus one option with its value, which is 6
    // arguments.
    if (args.size() < 6)
        return usage();
    const QString key = args[1];
    bool number = false;
    const int count = args[2].toInt(&number);
    if (!number)
        return usage();

    AlertState alert; // alert kind "Off", no log: nothing is delivered
    QString list;
    QString band, call, qth, code;
    // Options follow GRIDFILE at index 4 as name/value pairs. A trailing name without a value is a
    // usage error, and a repeated option keeps its last value.
    for (qsizetype i = 4; i < args.size(); i += 2) {
        if (i + 1 >= args.size())
            return usage();
        const QString &option = args[i];
        const QString &value = args[i + 1];
        if (option == u"--list")
            list = value;
        else if (option == u"--band")
            band = value;
        else if (option == u"--call")
            call = value;
        else if (option == u"--qth")
            qth = value;
        else if (option == u"--code")
            code = value;
        else
            return usage();
    }

    SpotGrid grid;
    applyLayout(grid, layoutForSourceKey(key));
    if (!loadGrid(args[3], grid)) {
        std::fprintf(stderr, "qolt-probe: cannot read %s\n", qPrintable(args[3]));
        return 1;
    }
    GridRegistry grids;
    grids.add(key, &grid);
    PrintedOutputs outputs;
    SpotMatcher matcher(alert, grids, outputs, list);
    // A non-empty --list takes precedence, and any criterion options given with it are ignored.
    if (!list.isEmpty()) {
        alert.ListCheck = 1;
        matcher.WaitListScan(key, count);
    } else {
        // As the alert settings window sets the single criterion when it closes.
        alert.AlertBand = normaliseBand(band);
        alert.AlertCall = vb::UCase(vb::Trim(call));
        alert.AlertQth = vb::Trim(qth);
        alert.AlertCode = vb::UCase(vb::Trim(code));
        // The length is taken after trimming and upper-casing, so " ab1 " gives "AB1" and 3.
        alert.AlertCodeLen = int(alert.AlertCode.size());
        matcher.MatchSpots(key, count);
    }
    if (outputs.failed)
        return 1;
    // Hits are CRLF-separated and empty pieces are dropped, so a scan without hits prints no text
    // lines but still prints the title line.
    for (const QString &line : alert.AlertText.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
        print(QStringLiteral("text\t") + line);
    print(QStringLiteral("title\t") + alert.AlertTitle);
    return 0;
}

} // namespace qolt::probe
