// The settings store on hostile settings files and values. The input is a QOLT.INI as found on
// disk, then (after the load marker, or in its second half) lines of writes: byte 0 picks the
// section, byte 1 the key, byte 2 how the value's bytes are read (CP932 or UTF-8, so characters
// CP932 cannot hold arrive too), the rest is the value.
//
// After every write through the store on a real file: the key reads back its value (line breaks
// flattened, blanks and matching quotes around it dropped, up to a NUL, cut to 127 bytes of CP932);
// every other key of the lists below reads exactly as before; nothing crashes. The pure
// findValue/withValue run on the raw bytes with names taken from the input too.
#include "tests/fuzz/FuzzInput.h"

#include "settings/IniStore.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cctype>
#include <optional>
#include <vector>

using namespace qolt;

namespace {

// Real sections and keys, names that differ only in case, and Japanese names whose second bytes
// are "\", "[" and "]".
const QString kSections[]
    = { QStringLiteral("WWWPOS"), QStringLiteral("MailConfig"), QStringLiteral("MAILCONFIG"),
          QStringLiteral("JClustcfg"), QStringLiteral("tgURL"), QStringLiteral("ゾーン設定") };
const QString kKeys[] = { QStringLiteral("Top"), QStringLiteral("TOP"), QStringLiteral("Chkout"),
    QStringLiteral("LastURL"), QStringLiteral("WAVFPOS2"), QStringLiteral("表示"), QStringLiteral("ゼロ") };

bool sameName(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

bool plainWord(const QByteArray &name)
{
    if (name.isEmpty())
        return false;
    for (const char c : name) {
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_')
            return false;
    }
    return true;
}

QByteArray trimBlanks(QByteArray v)
{
    while (!v.isEmpty() && (v.front() == ' ' || v.front() == '\t'))
        v.remove(0, 1);
    while (!v.isEmpty() && (v.back() == ' ' || v.back() == '\t'))
        v.chop(1);
    return v;
}

// What a read gives back for a value written through the store.
QString readBack(const QString &value)
{
    QString flat = value;
    flat.replace(u'\r', u' ').replace(u'\n', u' ');
    QByteArray v = trimBlanks(toCp932(flat));
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        v = v.mid(1, v.size() - 2);
    const qsizetype nul = v.indexOf('\0');
    if (nul >= 0)
        v.truncate(nul);
    return fromCp932(cp932CutBytes(v, IniStore::kMaxValueBytes));
}

using Snapshot = std::vector<std::optional<QString>>; // by section * keys + key

// Every listed key as the program reads it. A file an editor saved as UTF-8 is converted to CP932
// by the first write, so its bytes change while what the program reads stays (a character CP932
// cannot hold was never readable): the comparison is of what is read.
Snapshot snapshot(const IniStore &ini)
{
    Snapshot values;
    for (const QString &section : kSections) {
        for (const QString &key : kKeys)
            values.push_back(ini.readOptional(section, key));
    }
    return values;
}

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const QTemporaryDir folder;
    const auto [initial, writes] = fuzz::twoLoads(fuzz::bytesOf(data, size));

    // The pure operations with names straight from the input: no crash, and with names that are
    // plain words the written key is found again.
    const QList<QByteArray> words = writes.split('\n');
    const QByteArray rawSection = words.value(0), rawKey = words.value(1), rawValue = words.value(2);
    QByteArray found;
    (void)IniStore::findValue(initial, rawSection, rawKey, found);
    const QByteArray updated = IniStore::withValue(initial, rawSection, rawKey, rawValue);
    if (plainWord(rawSection) && plainWord(rawKey))
        fuzz::require(IniStore::findValue(updated, rawSection, rawKey, found), "withValue lost its key");

    const QString path = QDir(folder.path()).filePath(QStringLiteral("QOLT.INI"));
    {
        QFile out(path);
        fuzz::require(
            out.open(QIODevice::WriteOnly | QIODevice::Truncate) && out.write(initial) == initial.size(),
            "cannot write the settings file");
    }
    IniStore ini = IniStore::onFile(path);
    Snapshot expected = snapshot(ini);
    for (const QString &section : kSections) {
        for (const QString &key : kKeys)
            (void)ini.read(section, key, section);
    }

    int writesLeft = 8; // each write re-reads every key: keep an input quick
    for (const QByteArray &line : words) {
        if (line.size() < 3 || writesLeft-- == 0)
            continue;
        const std::size_t s = quint8(line[0]) % std::size(kSections);
        const std::size_t k = quint8(line[1]) % std::size(kKeys);
        const QByteArray bytes = line.mid(3);
        const QString value = quint8(line[2]) % 2 ? QString::fromUtf8(bytes) : fromCp932(bytes);

        ini.write(kSections[s], kKeys[k], value);
        const QString got = ini.read(kSections[s], kKeys[k], kSections[s]);
        if (got != readBack(value))
            std::fprintf(stderr, "[%s] %s: wrote \"%s\", read \"%s\", expected \"%s\"\n",
                qPrintable(kSections[s]), qPrintable(kKeys[k]), qPrintable(value), qPrintable(got),
                qPrintable(readBack(value)));
        fuzz::require(got == readBack(value), "a written key does not read back its value");

        const QByteArray after = fileBytes(path);
        const Snapshot now = snapshot(ini);
        QByteArray stored;
        fuzz::require(IniStore::findValue(after, toCp932(kSections[s]), toCp932(kKeys[k]), stored),
            "a written key is missing");
        const std::optional<QString> written = ini.readOptional(kSections[s], kKeys[k]);
        for (std::size_t si = 0; si < std::size(kSections); ++si) {
            for (std::size_t ki = 0; ki < std::size(kKeys); ++ki) {
                const std::size_t at = si * std::size(kKeys) + ki;
                if (sameName(kSections[si], kSections[s]) && sameName(kKeys[ki], kKeys[k]))
                    expected[at] = written;
                if (now[at] != expected[at]) {
                    std::fprintf(stderr, "[%s] %s: %s -> %s\n", qPrintable(kSections[si]),
                        qPrintable(kKeys[ki]), expected[at] ? qPrintable(*expected[at]) : "(none)",
                        now[at] ? qPrintable(*now[at]) : "(none)");
                    fuzz::require(false, "a write changed another key");
                }
            }
        }
    }
    return 0;
}
