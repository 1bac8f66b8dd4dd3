/*
 * Reads each chosen file whole, picks ADIF or CSV for it, and adds every QSO to one table. report
 * turns the bytes read across all files into a single percentage and tells the readers when to
 * stop. A file that cannot be opened is still listed, as not readable and with no QSOs.
 */
#include "awards/LogImport.h"

#include "awards/AdifReader.h"
#include "awards/LoggerCsvReader.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

namespace qolt::awards {

namespace {

constexpr qint64 kJustWrittenMs = 2000;

bool isAdif(const QString &fileName, const QByteArray &bytes)
{
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    // The suffix decides first: a .csv file is never read as ADIF, even when it contains <EOR>.
    // Other names are sniffed, for those two spellings only.
    if (suffix == u"adi" || suffix == u"adif")
        return true;
    if (suffix == u"csv")
        return false;
    return bytes.contains("<EOR>") || bytes.contains("<eor>");
}

} // namespace

LogRead readLogBytes(const QString &fileName, const QByteArray &bytes, const ReadProgress &progress)
{
    return isAdif(fileName, bytes) ? readAdif(bytes, progress) : readLoggerCsv(bytes, progress);
}

LogImport importLogs(
    const QStringList &paths, const std::function<void(int percent)> &percent, const std::atomic_bool *cancel)
{
    LogImport result;
    qint64 total = 0;
    for (const QString &path : paths)
        total += qMax<qint64>(QFileInfo(path).size(), 1);
    qint64 before = 0;
    int shown = -1;
    const auto report = [&](qint64 done) {
        const int p = total > 0 ? int((before + done) * 100 / total) : 100;
        if (percent && p != shown) {
            shown = p;
            percent(qBound(0, p, 100));
        }
        return !(cancel && cancel->load());
    };
    report(0);
    for (const QString &path : paths) {
        LogFileSummary summary;
        summary.path = path;
        QFile file(path);
        if (file.open(QIODevice::ReadOnly)) {
            const QByteArray bytes = file.readAll();
            summary.readable = file.error() == QFileDevice::NoError;
            LogRead read = readLogBytes(path, bytes, report);
            // The logger may be writing its last line right now: in a file changed a moment ago, a
            // last line without a line end that does not read as a record is left for the next
            // import (the file's change brings one) rather than counted as damage.
            const qsizetype lineEnd = qMax(bytes.lastIndexOf('\n'), bytes.lastIndexOf('\r'));
            const QDateTime changed = QFileInfo(path).lastModified();
            if (read.damaged > 0 && lineEnd < bytes.size() - 1 && changed.isValid()
                && qAbs(changed.msecsTo(QDateTime::currentDateTime())) < kJustWrittenMs) {
                LogRead head = readLogBytes(path, bytes.left(lineEnd + 1), {});
                // The shorter read replaces the full one only when the cut tail held exactly one
                // damaged record and no QSO. With no line end at all, the head is empty.
                if (head.damaged == read.damaged - 1 && head.qsos.size() == read.qsos.size())
                    read = std::move(head);
            }
            for (const LogQso &qso : read.qsos)
                result.table.add(qso);
            summary.qsos = int(read.qsos.size());
            summary.damaged = read.damaged;
        }
        before += qMax<qint64>(QFileInfo(path).size(), 1);
        result.qsos += summary.qsos;
        result.damaged += summary.damaged;
        result.files.append(summary);
        // A cancel returns the files read so far, flagged as cancelled.
        if (cancel && cancel->load()) {
            result.cancelled = true;
            return result;
        }
    }
    // By now before equals total, so this reports 100.
    report(0);
    return result;
}

} // namespace qolt::awards
