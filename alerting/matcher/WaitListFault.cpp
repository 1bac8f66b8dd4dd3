/*
 * Works out why a wait list cannot be used and turns that into text for the operator. The path
 * overload handles a missing or unreadable file with a fixed fingerprint. Otherwise it hands the
 * file's bytes to the byte overload. That overload fingerprints the bytes with SHA-1, decodes them
 * as CP932 and counts fields line by line until a line leaves a part record. message() then
 * formats whichever fault was found.
 */
#include "alerting/matcher/WaitListFault.h"

#include "alerting/matcher/WaitListFile.h"
#include "platform/text/Cp932.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace qolt {

QString WaitListFault::message() const
{
    // Only the Unfinished message uses the bare file name; the Missing and Unreadable messages
    // show the full path.
    const QString name = QFileInfo(path).fileName();
    switch (kind) {
    case Kind::Missing:
        return QStringLiteral("MachiList Error\r\n%1 がありません。").arg(path);
    case Kind::Unreadable:
        return QStringLiteral("MachiList Error\r\n%1 が読めません。").arg(path);
    case Kind::Unfinished:
        break;
    }
    return QStringLiteral(
        "MachiList Error\r\n%1 の %2 行目「%3」でレコード（周波数帯,コール,コード,QTH の4項目）が"
        "途切れています。\r\n直すまで待ち受けの照合はされません。")
        .arg(name)
        .arg(line)
        .arg(lineText);
}

WaitListFault findWaitListFault(const QString &path)
{
    QFile file(path);
    if (!file.exists()) {
        WaitListFault fault;
        fault.kind = WaitListFault::Kind::Missing;
        fault.path = path;
        fault.fingerprint = QByteArrayLiteral("missing");
        return fault;
    }
    QByteArray bytes;
    if (file.open(QIODevice::ReadOnly))
        bytes = file.readAll();
    // Covers both a failed open (the file is not open) and a read error after a successful open.
    if (!file.isOpen() || file.error() != QFileDevice::NoError) {
        WaitListFault fault;
        fault.kind = WaitListFault::Kind::Unreadable;
        fault.path = path;
        fault.fingerprint = QByteArrayLiteral("unreadable");
        return fault;
    }
    return findWaitListFault(path, bytes);
}

WaitListFault findWaitListFault(const QString &path, const QByteArray &bytes)
{
    WaitListFault fault;
    fault.path = path;
    fault.fingerprint = QCryptographicHash::hash(bytes, QCryptographicHash::Sha1);
    const QStringList lines = fromCp932(bytes).split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
    // Fields run on across line ends; the first line whose end falls inside a record is where
    // the records went out of step. A file that never does is cut at its last line.
    qsizetype fields = 0;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (lines[i].trimmed().isEmpty())
            continue;
        fields += waitListFields(lines[i]).size();
        fault.line = int(i + 1);
        fault.lineText = lines[i].trimmed();
        if (fields % 4 != 0)
            break;
    }
    return fault;
}

} // namespace qolt
