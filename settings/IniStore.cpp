#include "settings/IniStore.h"

#include "platform/text/Cp932.h"
#include "settings/ProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <QList>
#include <QStringDecoder>

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace qolt {
namespace {

struct Line {
    qsizetype begin = 0; // first byte of the line
    qsizetype end = 0; // one past the last byte before the line break
    qsizetype next = 0; // first byte of the following line
};

QList<Line> splitLines(const QByteArray &file)
{
    QList<Line> lines;
    qsizetype pos = 0;
    while (pos < file.size()) {
        qsizetype nl = file.indexOf('\n', pos);
        Line line;
        line.begin = pos;
        line.next = nl < 0 ? file.size() : nl + 1;
        line.end = nl < 0 ? file.size() : nl;
        if (line.end > line.begin && file[line.end - 1] == '\r')
            --line.end;
        lines.append(line);
        pos = line.next;
    }
    return lines;
}

QByteArray trimmed(QByteArrayView bytes)
{
    qsizetype b = 0, e = bytes.size();
    while (b < e && (bytes[b] == ' ' || bytes[b] == '\t'))
        ++b;
    while (e > b && (bytes[e - 1] == ' ' || bytes[e - 1] == '\t'))
        --e;
    return bytes.sliced(b, e - b).toByteArray();
}

bool sameName(const QByteArray &a, const QByteArray &b)
{
    if (a.size() != b.size() && fromCp932(a).size() != fromCp932(b).size())
        return false;
    return fromCp932(a).compare(fromCp932(b), Qt::CaseInsensitive) == 0;
}

// The first "]" of a section line that is a character of its own: the second byte of a two-byte
// character may be "]" too (ゾ is 0x83 0x5D).
qsizetype closingBracket(const QByteArray &text)
{
    for (qsizetype i = 1; i < text.size(); ++i) {
        if (text[i] == ']')
            return i;
        if (isCp932LeadByte(quint8(text[i])))
            ++i;
    }
    return -1;
}

// The section name of a "[name]" line, or false when the line is not a section line.
bool sectionOf(const QByteArray &file, const Line &line, QByteArray &name)
{
    const QByteArray text = trimmed(QByteArrayView(file).sliced(line.begin, line.end - line.begin));
    if (!text.startsWith('['))
        return false;
    const qsizetype close = closingBracket(text);
    name = trimmed(QByteArrayView(text).sliced(1, (close < 0 ? text.size() : close) - 1));
    return true;
}

// Key and value of a "key=value" line.
bool entryOf(const QByteArray &file, const Line &line, QByteArray &key, QByteArray &value)
{
    const QByteArrayView text = QByteArrayView(file).sliced(line.begin, line.end - line.begin);
    const qsizetype eq = text.indexOf('=');
    if (eq < 0)
        return false;
    key = trimmed(text.first(eq));
    value = trimmed(text.sliced(eq + 1));
    return !key.isEmpty();
}

// Index range [first, last) of the lines of the section's body; first is -1 when absent.
void sectionRange(const QByteArray &file, const QList<Line> &lines, const QByteArray &section,
    qsizetype &header, qsizetype &last)
{
    header = -1;
    last = lines.size();
    QByteArray name;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (!sectionOf(file, lines[i], name))
            continue;
        if (header >= 0) {
            last = i;
            return;
        }
        if (sameName(name, section))
            header = i;
    }
}

QByteArray lineBreakOf(const QByteArray &file)
{
    return file.isEmpty() || file.contains("\r\n") ? QByteArray("\r\n") : QByteArray("\n");
}

// Writes all of `bytes` to a new temporary beside `path`, syncs it and renames it over `path`.
// Every step is checked: on any failure the temporary is removed and the file at `path` is left
// exactly as it was.
bool replaceFile(const QString &path, const QByteArray &bytes)
{
    QByteArray pattern = QFile::encodeName(path) + ".XXXXXX";
    const int fd = ::mkstemp(pattern.data());
    if (fd < 0)
        return false;
    bool ok = true;
    struct stat old {
    };
    // The new file keeps the permissions of the old one (or the usual ones for a first file).
    ok = ::fchmod(fd, ::stat(QFile::encodeName(path).constData(), &old) == 0 ? old.st_mode & 07777 : 0644)
        == 0;
    for (qsizetype done = 0; ok && done < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        ok = n > 0;
        done += ok ? n : 0;
    }
    ok = ok && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    ok = ok && ::rename(pattern.constData(), QFile::encodeName(path).constData()) == 0;
    if (!ok) {
        ::unlink(pattern.constData());
        return false;
    }
    // The rename itself is durable once the folder is synced; a folder that cannot be synced
    // still holds the complete new file.
    const int dir
        = ::open(QFile::encodeName(QFileInfo(path).absolutePath()).constData(), O_RDONLY | O_DIRECTORY);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

// The file's text as CP932 bytes. A file saved by an editor in another encoding is read by its
// byte-order mark (UTF-8, UTF-16), and a file without one that is valid UTF-8 and not plain ASCII
// as UTF-8; `converted` tells that the bytes differ from the file's.
QByteArray asCp932(const QByteArray &file, bool &converted)
{
    converted = false;
    QString text;
    if (file.startsWith("\xEF\xBB\xBF")) {
        text = QString::fromUtf8(file.mid(3));
    } else if (file.startsWith("\xFF\xFE") || file.startsWith("\xFE\xFF")) {
        QStringDecoder utf16(file.startsWith("\xFF\xFE") ? QStringDecoder::Utf16LE : QStringDecoder::Utf16BE);
        text = utf16.decode(file.mid(2));
    } else {
        bool ascii = true;
        for (const char c : file)
            ascii = ascii && quint8(c) < 0x80;
        if (ascii)
            return file;
        QStringDecoder utf8(QStringDecoder::Utf8);
        text = utf8.decode(file);
        if (utf8.hasError())
            return file; // CP932, the file's own encoding
    }
    converted = true;
    return toCp932(text);
}

// The bytes the store writes are CP932. CP932 whose only non-ASCII bytes happen to form valid
// UTF-8 (half-width "ﾝ" and "志" are DD 8E 75) would be read back as an editor's UTF-8 file and
// change under the operator's hands: such a file starts with a comment line that no UTF-8 text
// can hold, so it reads back as it was written.
QByteArray unmistakablyCp932(const QByteArray &bytes)
{
    bool looksLikeUtf8 = false;
    (void)asCp932(bytes, looksLikeUtf8);
    if (!looksLikeUtf8)
        return bytes;
    return toCp932(QStringLiteral("; 文字コードはシフトJIS（CP932）です\r\n")) + bytes;
}

// A temporary of replaceFile: the file's name, a dot and six characters.
bool isTemporaryOf(const QString &name, const QString &fileName)
{
    return name.size() == fileName.size() + 7 && name.startsWith(fileName + u'.', Qt::CaseInsensitive);
}

} // namespace

IniStore::IniStore(QString programFolder)
    : m_path(FileInFolder(programFolder, QStringLiteral("QOLT.INI")))
{
}

IniStore IniStore::onFile(const QString &filePath)
{
    IniStore store { QString() };
    store.m_path = filePath;
    return store;
}

bool IniStore::findValue(
    const QByteArray &file, const QByteArray &section, const QByteArray &key, QByteArray &value)
{
    const QList<Line> lines = splitLines(file);
    qsizetype header = -1, last = 0;
    sectionRange(file, lines, section, header, last);
    if (header < 0)
        return false;
    QByteArray k, v;
    for (qsizetype i = header + 1; i < last; ++i) {
        if (!entryOf(file, lines[i], k, v) || !sameName(k, key))
            continue;
        // A value in matching quotes comes back without them.
        if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
            v = v.mid(1, v.size() - 2);
        const qsizetype nul = v.indexOf('\0');
        if (nul >= 0)
            v.truncate(nul);
        value = v;
        return true;
    }
    return false;
}

QByteArray IniStore::withValue(
    const QByteArray &file, const QByteArray &section, const QByteArray &key, const QByteArray &value)
{
    const QList<Line> lines = splitLines(file);
    const QByteArray br = lineBreakOf(file);
    const QByteArray entry = key + '=' + value;
    qsizetype header = -1, last = 0;
    sectionRange(file, lines, section, header, last);

    if (header < 0) {
        QByteArray out = file;
        // A file ending in a lone CR gets its LF, not a second break: the last value keeps its text.
        if (out.endsWith('\r'))
            out += '\n';
        else if (!out.isEmpty() && !out.endsWith('\n'))
            out += br;
        return out + '[' + section + ']' + br + entry + br;
    }
    QByteArray k, v;
    for (qsizetype i = header + 1; i < last; ++i) {
        if (entryOf(file, lines[i], k, v) && sameName(k, key))
            return file.left(lines[i].begin) + entry + file.mid(lines[i].end);
    }
    // A new key goes after the section's last non-blank line.
    qsizetype after = header;
    for (qsizetype i = header + 1; i < last; ++i) {
        if (!trimmed(QByteArrayView(file).sliced(lines[i].begin, lines[i].end - lines[i].begin)).isEmpty())
            after = i;
    }
    const Line &at = lines[after];
    if (at.next == file.size() && !file.endsWith('\n')) {
        // The last line of the file has no line break, or only a lone CR, which does not end a
        // line here: the entry would join the line before it.
        return file + (file.endsWith('\r') ? QByteArray("\n") : br) + entry + br;
    }
    return file.left(at.next) + entry + br + file.mid(at.next);
}

QString IniStore::read(const QString &section, const QString &key, const QString &fallback) const
{
    return readOptional(section, key).value_or(fallback);
}

std::optional<QString> IniStore::readOptional(const QString &section, const QString &key) const
{
    QFile file(path());
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    bool converted = false;
    const QByteArray bytes = asCp932(file.readAll(), converted);
    QByteArray value;
    if (!findValue(bytes, toCp932(section), toCp932(key), value))
        return std::nullopt;
    QString text = fromCp932(cp932CutBytes(value, kMaxValueBytes));
    if (text == section)
        return std::nullopt;
    return text;
}

std::optional<int> IniStore::readNumber(const QString &section, const QString &key) const
{
    const std::optional<QString> text = readOptional(section, key);
    if (!text)
        return std::nullopt;
    bool ok = false;
    const int value = text->trimmed().toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

bool IniStore::write(const QString &section, const QString &key, const QString &value)
{
    if (m_stopped)
        return false;
    if (key == u"NEW")
        return QFile::remove(path()) || !QFile::exists(path());
    QByteArray current;
    QFile in(path());
    if (in.exists()) {
        if (!in.open(QIODevice::ReadOnly)) {
            tell(WriteEvent::Failed);
            return false; // an unreadable file is never overwritten with a fresh one
        }
        current = in.readAll();
        in.close();
    }
    bool converted = false;
    current = asCp932(current, converted);
    // A value cannot hold a line break: it would end the line and damage the file.
    QString flat = value;
    flat.replace(u'\r', u' ').replace(u'\n', u' ');
    const QByteArray updated
        = unmistakablyCp932(withValue(current, toCp932(section), toCp932(key), toCp932(flat)));

    const bool written = replaceFile(path(), updated);
    if (converted || !written)
        tell(written ? WriteEvent::Converted : WriteEvent::Failed);
    return written;
}

void IniStore::setWriteObserver(std::function<void(WriteEvent)> observer)
{
    m_observer = std::move(observer);
    if (!m_observer)
        return;
    // What happened before anyone listened (the program's services write before its window is up).
    const QList<WriteEvent> unheard = std::exchange(m_unheard, {});
    for (WriteEvent event : unheard)
        m_observer(event);
}

void IniStore::tell(WriteEvent event)
{
    if (m_observer)
        m_observer(event);
    else if (!m_unheard.contains(event))
        m_unheard << event;
}

int IniStore::removeStaleTemporaries() const
{
    const QFileInfo file(path());
    QDir folder = file.absoluteDir();
    int removed = 0;
    const QStringList names
        = folder.entryList({ file.fileName() + QStringLiteral(".*") }, QDir::Files | QDir::Hidden);
    for (const QString &name : names) {
        if (isTemporaryOf(name, file.fileName()) && folder.remove(name))
            ++removed;
    }
    return removed;
}

bool FileExists(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly);
}

} // namespace qolt
