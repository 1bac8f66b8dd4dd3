// Importing the operator's log: a generated log of 100,000 QSOs read from its file into the worked
// table, as ADIF and as the logger's CP932 CSV. Goal: under 2 s each.

#include "awards/LogImport.h"
#include "platform/text/Cp932.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

using namespace qolt::awards;

// The number of records each generated log holds; the import must report exactly this many QSOs
// for an iteration to count.
constexpr int kQsos = 100000;

const char *const kBands[] = { "160m", "80m", "40m", "20m", "15m", "10m", "6m", "2m", "70cm" };
// Parallel to kBands: the same index i % 9 gives a band and its MHz figure, so the ADIF and CSV
// logs name the same band for each QSO.
const char *const kMhz[] = { "1.9", "3.5", "7", "14", "21", "28", "50", "144", "430" };
const char *const kModes[] = { "CW", "SSB", "FM", "FT8" };

// Picks the format by i % 4. For example, i = 5 gives case 1 and "01006", i = 2 gives "01003A",
// and i = 3 gives "100104".
QString code(int i)
{
    // JCC, JCG with and without a town letter, and ku numbers, spread over a few thousand codes.
    switch (i % 4) {
    case 0:
        return QStringLiteral("%1").arg(1001 + i % 4000, 4, 10, QLatin1Char('0'));
    case 1:
        return QStringLiteral("%1").arg(1001 + i % 9000, 5, 10, QLatin1Char('0'));
    case 2:
        return QStringLiteral("%1A").arg(1001 + i % 9000, 5, 10, QLatin1Char('0'));
    default:
        return QStringLiteral("1001%1").arg(i % 23 + 1, 2, 10, QLatin1Char('0'));
    }
}

QByteArray field(const char *name, const QByteArray &value)
{
    // Builds an ADIF field as <NAME:length>value, with the length counted in bytes. For example,
    // field("BAND", "20m") gives "<BAND:3>20m".
    return '<' + QByteArray(name) + ':' + QByteArray::number(value.size()) + '>' + value;
}

QByteArray adifLog()
{
    QByteArray log = "Generated log\r\n<ADIF_VER:5>3.1.4<EOH>\r\n";
    for (int i = 0; i < kQsos; ++i) {
        log += field("CALL", "JA" + QByteArray::number(i % 10) + "ABC") + field("QSO_DATE", "20240501")
            + field("TIME_ON", "1234") + field("BAND", kBands[i % 9]) + field("MODE", kModes[i % 4])
            + field("RST_SENT", "599") + field("RST_RCVD", "599") + field("CNTY", code(i).toLatin1())
            + field("STATE", "10") + field("QSL_RCVD", i % 3 ? "N" : "Y") + field("NAME", "Taro")
            + "<EOR>\r\n";
    }
    return log;
}

QByteArray csvLog()
{
    QString log;
    for (int i = 0; i < kQsos; ++i)
        log += QStringLiteral(
            "JA%1ABC,24/05/01,12:34J,599,599,%2,%3,%4,PM95,%5,山田,東京都千代田区,備考,\r\n")
                   .arg(i % 10)
                   .arg(QLatin1String(kMhz[i % 9]), QLatin1String(kModes[i % 4]), code(i),
                       i % 3 ? QStringLiteral("J  ") : QStringLiteral("J *"));
    // The CSV holds kanji, so it is encoded to CP932 bytes before it is written to the file.
    return qolt::toCp932(log);
}

void import(benchmark::State &state, const QByteArray &bytes, const QString &name)
{
    // The log is written once, before the timed loop, so only importLogs is measured; the
    // temporary directory is removed when it goes out of scope.
    QTemporaryDir dir;
    const QString path = dir.filePath(name);
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
    file.close();
    for (auto _ : state) {
        const LogImport result = importLogs({ path });
        if (result.qsos != kQsos || result.damaged != 0)
            state.SkipWithError("the generated log did not read back whole");
        // Using the table keeps the import from being optimised away.
        benchmark::DoNotOptimize(result.table.isEmpty());
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
    state.counters["QSOs"] = kQsos;
}

void BM_ImportAdif100k(benchmark::State &state)
{
    // The static log is built once and shared by every run of this benchmark, so generating it is
    // never timed.
    static const QByteArray bytes = adifLog();
    import(state, bytes, QStringLiteral("log.adi"));
}
BENCHMARK(BM_ImportAdif100k)->Unit(benchmark::kMillisecond);

void BM_ImportCsv100k(benchmark::State &state)
{
    static const QByteArray bytes = csvLog();
    import(state, bytes, QStringLiteral("log.csv"));
}
BENCHMARK(BM_ImportCsv100k)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
