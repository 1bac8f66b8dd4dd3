#pragma once
// The award progress table: per area code, worked and confirmed per band, filtered by the code's
// beginning and kind (JCC 4 digits, JCG 5, ku 6), with each band's totals; and its CSV export.

#include "awards/WorkedTable.h"

#include <QByteArray>
#include <QList>

#include <vector>

namespace qolt::awards {

enum class CodeKind { All, Jcc, Jcg, Ku };

struct ProgressRow {
    QString code;
    std::vector<CodeStatus> perBand; // one per AwardProgress::bands
};

struct AwardProgress {
    QList<int> bands; // the bands with at least one code in the log, low to high
    QList<ProgressRow> rows; // codes in ascending order
    std::vector<int> worked, confirmed; // per band, over the rows shown
};

AwardProgress awardProgress(const WorkedTable &table, const QString &codeStart = {},
    CodeKind kind = CodeKind::All, ModeGroup mode = kUnknownMode);

// "C" confirmed, "W" worked without a QSL, "" needed.
QString progressMark(CodeStatus status);

// CSV (CR LF lines): "CODE" and the band keys, one line per code with its marks, then the lines
// "WORKED" and "CONFIRMED" with each band's totals.
QByteArray progressCsv(const AwardProgress &progress);

} // namespace qolt::awards
