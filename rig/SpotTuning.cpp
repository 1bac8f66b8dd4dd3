#include "rig/SpotTuning.h"

#include "model/SourceKeys.h"
#include "model/SpotGrid.h"
#include "platform/text/Narrow.h"

#include <QHash>
#include <QRegularExpression>

#include <cmath>

namespace qolt {

namespace {

constexpr qint64 kSidebandSplitHz = 10'000'000;

enum class Word { Ssb, Mode };

struct ModeWord {
    Word kind;
    RigMode mode;
};

const QHash<QString, ModeWord> &modeWords()
{
    static const QHash<QString, ModeWord> words = [] {
        QHash<QString, ModeWord> w;
        const auto add = [&w](std::initializer_list<const char *> names, RigMode mode) {
            for (const char *name : names)
                w.insert(QLatin1String(name), { Word::Mode, mode });
        };
        w.insert(QStringLiteral("SSB"), { Word::Ssb, RigMode::Keep });
        add({ "CW" }, RigMode::CW);
        add({ "USB" }, RigMode::USB);
        add({ "LSB" }, RigMode::LSB);
        add({ "FM", "WIRES" }, RigMode::FM);
        add({ "AM" }, RigMode::AM);
        add({ "RTTY" }, RigMode::RTTY);
        // Sound-card modes go through the rig's data input. "WS" is the J-Cluster's word for
        // the WSJT modes.
        add({ "FT8", "FT4", "WS", "JT65", "JT9", "JT4", "Q65", "MSK144", "FST4", "FST4W", "WSPR", "JS8",
                "PSK", "PSK31", "PSK63", "BPSK", "BPSK31", "QPSK", "OLIVIA", "MFSK", "CONTESTIA", "THOR",
                "DOMINO", "HELL", "SSTV", "PACKET", "PKT", "DATA", "DIGI", "DIGITAL", "VARA", "ARDOP" },
            RigMode::Data);
        return w;
    }();
    return words;
}

qint64 frequencyHz(const QString &text)
{
    static const QRegularExpression number(QStringLiteral("^[0-9]*\\.?[0-9]+$"));
    QString t = NarrowWidth(text);
    t.remove(QLatin1Char(','));
    t = t.trimmed();
    if (!number.match(t).hasMatch())
        return 0;
    const double value = t.toDouble();
    // 1300 or more is kHz; below is MHz.
    const double hz = value >= 1300 ? value * 1e3 : value * 1e6;
    return std::llround(hz);
}

RigMode modeFor(const QString &modeText, qint64 hz)
{
    static const QRegularExpression separators(QStringLiteral("[^A-Z0-9]+"));
    const QStringList tokens = NarrowWidth(modeText).toUpper().split(separators, Qt::SkipEmptyParts);
    for (const QString &token : tokens) {
        const auto found = modeWords().constFind(token);
        if (found == modeWords().constEnd())
            continue;
        if (found->kind == Word::Ssb)
            return hz < kSidebandSplitHz ? RigMode::LSB : RigMode::USB;
        return found->mode;
    }
    return RigMode::Keep;
}

} // namespace

TuneRequest TuneForSpot(const QString &frequency, const QString &modeText)
{
    TuneRequest request;
    request.hz = frequencyHz(frequency);
    if (request.hz > 0)
        request.mode = modeFor(modeText, request.hz);
    return request;
}

TuneRequest TuneForRow(const SpotGrid &grid, int row, const QString &sourceKey)
{
    if (row < 1 || row >= grid.Rows())
        return {};
    const auto cell = [&](int col) { return grid.TextMatrix(row, col); };
    QString modeText;
    if (sourceKey == SourceKey::JCLUSTER || sourceKey == SourceKey::JCLUSTER1)
        modeText = cell(5);
    else if (sourceKey == SourceKey::CWIDO || sourceKey == SourceKey::CWIDO2)
        modeText = QStringLiteral("CW");
    else if (sourceKey == SourceKey::BBBSSB)
        modeText = QStringLiteral("SSB");
    else if (sourceKey == SourceKey::IN50M || sourceKey == SourceKey::IN144M || sourceKey == SourceKey::IN50M2
        || sourceKey == SourceKey::IN144M2)
        modeText = cell(3) + QLatin1Char(' ') + cell(5); // Remarks1 and Remarks2
    else
        modeText = cell(5); // the remarks of the DX pages and the QRV board, the live cluster's comment
    return TuneForSpot(cell(1), modeText);
}

QString FrequencyForPosting(qint64 hz, Source sourceNumber)
{
    if (hz <= 0)
        return QString();
    if (sourceNumber == Source::Board50 || sourceNumber == Source::Board144) {
        const qint64 khz = (hz + 500) / 1000;
        return QStringLiteral("%1.%2").arg(khz / 1000).arg(khz % 1000, 3, 10, QLatin1Char('0'));
    }
    const qint64 tenths = (hz + 50) / 100; // 100 Hz steps
    return QStringLiteral("%1.%2").arg(tenths / 10).arg(tenths % 10);
}

} // namespace qolt
