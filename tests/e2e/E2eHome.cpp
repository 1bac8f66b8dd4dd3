#include "E2eHome.h"

#include "platform/text/Cp932.h"
#include "settings/IniStore.h"

#include <QFile>
#include <QJsonDocument>

#include <csignal>

namespace qolt::test {

namespace {

const QString kPids = QStringLiteral("mailtool.pids");
const QString kMailLog = QStringLiteral("mailtool.log");

// A missing or unreadable file reads as an empty array, so callers see "nothing yet" rather than
// an error.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

E2eHome::E2eHome() = default;

E2eHome::~E2eHome()
{
    // The body runs before m_dir is destroyed, so the pid file still exists here. The empty piece
    // after the last newline, and anything else that does not parse, gives 0 and is skipped.
    for (const QByteArray &pid : readAll(file(kPids)).split('\n'))
        if (pid.toInt() > 0)
            ::kill(pid.toInt(), SIGKILL);
}

void E2eHome::setIni(const QString &section, const QString &key, const QString &value)
{
    IniStore store(path());
    store.write(section, key, value);
}

QString E2eHome::ini(const QString &section, const QString &key) const
{
    IniStore store(path());
    // The section name is passed as read's third argument, so the tests can compare against it
    // (for example "WWWPOS") to tell a key the program has not written yet.
    return store.read(section, key, section);
}

bool E2eHome::writeWaitList(const QStringList &lines)
{
    // WriteOnly truncates any earlier list, so each call replaces the whole file.
    QFile list(file(QStringLiteral("MachiList.txt")));
    if (!list.open(QIODevice::WriteOnly))
        return false;
    for (const QString &line : lines)
        list.write(toCp932(line) + "\r\n");
    return true;
}

bool E2eHome::installMailTool(const QString &standIn)
{
    QFile script(file(QStringLiteral("QOLTmail.EXE")));
    if (!script.open(QIODevice::WriteOnly))
        return false;
    script.write("#!/bin/sh\necho $$ >> '" + file(kPids).toUtf8() + "'\nexec '" + standIn.toUtf8()
        + "' --lifetime 120 --log '" + file(kMailLog).toUtf8() + "'\n");
    script.close();
    return script.setPermissions(script.permissions() | QFileDevice::ExeOwner);
}

QList<QJsonObject> E2eHome::mailRecords() const
{
    QList<QJsonObject> records;
    // A line that is not JSON gives an empty object, whose "event" is empty, so it is skipped
    // along with every event other than copydata.
    for (const QByteArray &line : readAll(file(kMailLog)).split('\n')) {
        const QJsonObject event = QJsonDocument::fromJson(line).object();
        if (event.value(QStringLiteral("event")).toString() == u"copydata")
            records << event;
    }
    return records;
}

QString E2eHome::alertLog() const
{
    return fromCp932(readAll(file(QStringLiteral("hlt_dat.TXT"))));
}

QString E2eHome::writeWav(const QString &name)
{
    const QString wav = file(name);
    QFile out(wav);
    if (!out.open(QIODevice::WriteOnly))
        return {};
    const quint32 samples = 8000;
    const auto le32 = [](quint32 v) { return QByteArray(reinterpret_cast<const char *>(&v), 4); };
    const auto le16 = [](quint16 v) { return QByteArray(reinterpret_cast<const char *>(&v), 2); };
    // A 44-byte header followed by 8000 data bytes: the RIFF size is 36 + 8000, and the format is
    // PCM, one channel, 8000 Hz, 8000 bytes a second, 1-byte blocks, 8 bits. The value 0x80 is the
    // midpoint of unsigned 8-bit samples, so the second is silent.
    out.write("RIFF" + le32(36 + samples) + "WAVEfmt " + le32(16) + le16(1) + le16(1) + le32(8000)
        + le32(8000) + le16(1) + le16(8) + "data" + le32(samples) + QByteArray(samples, char(0x80)));
    return wav;
}

} // namespace qolt::test
