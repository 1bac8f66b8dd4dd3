/*
 * Turns spot text into a TuneRequest and a rig frequency back into posting text. Every TuneForSpot
 * path reaches modeFor only after a positive frequency, so a spot without one stays hz 0 with
 * Keep.
 */
#include "rig/SpotTuning.h"

#include "model/SourceKeys.h"
#include "model/SpotGrid.h"
#include "model/SpotRows.h"

#include <QHash>

namespace qolt {

namespace {

// For SSB, 7074000 Hz gives LSB, while exactly 10000000 and 14200000 give USB.
constexpr qint64 kSidebandSplitHz = 10'000'000;

RigMode modeFor(const QString &modeText, qint64 hz)
{
    const QString word = modeWordIn(modeText);
    if (word.isEmpty())
        return RigMode::Keep;
    if (word == QLatin1String("SSB"))
        return hz < kSidebandSplitHz ? RigMode::LSB : RigMode::USB;
    // Data words are checked before the plain table; a word in neither gives Keep.
    if (isDataModeWord(word))
        return RigMode::Data;
    static const QHash<QString, RigMode> plain { { QStringLiteral("CW"), RigMode::CW },
        { QStringLiteral("USB"), RigMode::USB }, { QStringLiteral("LSB"), RigMode::LSB },
        { QStringLiteral("FM"), RigMode::FM }, { QStringLiteral("AM"), RigMode::AM },
        { QStringLiteral("RTTY"), RigMode::RTTY } };
    return plain.value(word, RigMode::Keep);
}

} // namespace

TuneRequest TuneForSpot(const QString &frequency, const QString &modeText)
{
    TuneRequest request;
    request.hz = frequencyHzOfText(frequency);
    if (request.hz > 0)
        request.mode = modeFor(modeText, request.hz);
    return request;
}

TuneRequest TuneForSpot(const Spot &spot)
{
    TuneRequest request;
    request.hz = spot.frequencyHz;
    if (request.hz > 0)
        request.mode = modeFor(spot.mode, request.hz);
    return request;
}

TuneRequest TuneForRow(const SpotGrid &grid, int row, const QString &sourceKey)
{
    // Row 0 is the header, so it and any row past the end give a request with hz 0.
    if (row < 1 || row >= grid.Rows())
        return {};
    return TuneForSpot(grid.TextMatrix(row, 1), rowModeText(grid, row, sourceKey));
}

QString FrequencyForPosting(qint64 hz, Source sourceNumber)
{
    if (hz <= 0)
        return QString();
    if (sourceNumber == Source::Board50 || sourceNumber == Source::Board144) {
        // Rounds to whole kHz and pads the fraction to three digits: 144005000 Hz gives 144005,
        // written as "144.005".
        const qint64 khz = (hz + 500) / 1000;
        return QStringLiteral("%1.%2").arg(khz / 1000).arg(khz % 1000, 3, 10, QLatin1Char('0'));
    }
    // Adding 50 rounds to 100 Hz steps: 7023460 Hz gives 70235, written as "7023.5".
    const qint64 tenths = (hz + 50) / 100; // 100 Hz steps
    return QStringLiteral("%1.%2").arg(tenths / 10).arg(tenths % 10);
}

} // namespace qolt
