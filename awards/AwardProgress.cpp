/*
 * Builds the progress table from a worked table. The columns are the bands with a positive worked
 * count in the mode. The rows are the codes that pass the prefix and length filter and are worked
 * on at least one of those bands, and the totals count per column. progressCsv writes the same
 * table as Latin-1 text.
 */
#include "awards/AwardProgress.h"

namespace qolt::awards {

namespace {

bool ofKind(const QString &code, CodeKind kind)
{
    switch (kind) {
    case CodeKind::Jcc:
        return code.size() == 4;
    case CodeKind::Jcg:
        return code.size() == 5;
    case CodeKind::Ku:
        return code.size() == 6;
    case CodeKind::All:
        break;
    }
    // CodeKind::All takes a code of any length.
    return true;
}

} // namespace

AwardProgress awardProgress(const WorkedTable &table, const QString &codeStart, CodeKind kind, ModeGroup mode)
{
    AwardProgress progress;
    const QStringList codes = table.codes();
    for (int band = 0; band < bandCount(); ++band)
        if (table.workedCount(band, mode) > 0)
            progress.bands.append(band);
    progress.worked.assign(size_t(progress.bands.size()), 0);
    progress.confirmed.assign(size_t(progress.bands.size()), 0);
    // An empty or blank start matches every code, since every string starts with "".
    const QString start = codeStart.trimmed();
    for (const QString &code : codes) {
        if (!code.startsWith(start) || !ofKind(code, kind))
            continue;
        ProgressRow row { code, {} };
        bool any = false;
        for (int i = 0; i < progress.bands.size(); ++i) {
            const CodeStatus status = table.status(code, progress.bands[i], mode);
            row.perBand.push_back(status);
            // Worked includes confirmed, so a confirmed code adds one to both totals of its band.
            if (status != CodeStatus::Needed) {
                any = true;
                ++progress.worked[size_t(i)];
            }
            if (status == CodeStatus::Confirmed)
                ++progress.confirmed[size_t(i)];
        }
        // A code needed on every shown band gets no row and adds to no total.
        if (any)
            progress.rows.append(std::move(row));
    }
    return progress;
}

QString progressMark(CodeStatus status)
{
    switch (status) {
    case CodeStatus::Confirmed:
        return QStringLiteral("C");
    case CodeStatus::WorkedOnly:
        return QStringLiteral("W");
    case CodeStatus::Needed:
        break;
    }
    return {};
}

QByteArray progressCsv(const AwardProgress &progress)
{
    QByteArray csv = "CODE";
    for (int band : progress.bands)
        csv += ',' + bandKey(band).toLatin1();
    csv += "\r\n";
    for (const ProgressRow &row : progress.rows) {
        csv += row.code.toLatin1();
        for (CodeStatus status : row.perBand)
            csv += ',' + progressMark(status).toLatin1();
        csv += "\r\n";
    }
    // Example: two band columns with 3 and 1 codes worked give the line "WORKED,3,1".
    const auto totals = [&](const char *name, const std::vector<int> &counts) {
        csv += name;
        for (int count : counts)
            csv += ',' + QByteArray::number(count);
        csv += "\r\n";
    };
    totals("WORKED", progress.worked);
    totals("CONFIRMED", progress.confirmed);
    return csv;
}

} // namespace qolt::awards
