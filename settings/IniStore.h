#pragma once
// The settings store: the only code that touches QOLT.INI in the program's folder.
//
// Every call names its section. Every read goes to the file (there is no cache), so a value
// written by one window is seen by the next read anywhere. The file is in CP932; section and key
// names compare without regard to case; comments, blank lines, order and unknown keys are left as
// they are.
//
// Reading: a missing file, section or key, or a stored value equal to the section's name (the
// file's only not-found signal), gives the caller's fallback or no value; a stored empty value
// gives "". A value comes back cut to 127 bytes of CP932, never splitting a two-byte character.
// Writing replaces the file atomically: the new text goes to a temporary beside the file
// ("QOLT.INI.XXXXXX"), is synced and then renamed over it. A write that fails for any reason (no
// space, an I/O or sync error, a failed rename, an unreadable file) leaves the previous file byte
// for byte, removes its temporary and makes `write` answer false. The key "NEW" writes
// nothing and deletes the file, resetting every setting at the next start.
//
// A file an editor saved in another encoding (a UTF-8 or UTF-16 byte-order mark, or UTF-8 without
// a mark) is read by its encoding and written back in CP932 at the next write.
//
// Not re-entrant; use from the user-interface thread.

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace qolt {

class IniStore
{
public:
    explicit IniStore(QString programFolder);
    // A store on a settings file of another name (tools and tests).
    static IniStore onFile(const QString &filePath);

    // Calls that carry their section. A missing file, section or key (or a stored value equal to
    // the section's name, which the file contract cannot tell from a missing one) gives the
    // fallback or an empty optional. write answers false when the file was not changed.
    QString read(const QString &section, const QString &key, const QString &fallback = {}) const;
    std::optional<QString> readOptional(const QString &section, const QString &key) const;
    // A stored whole number (blanks around it allowed), or nothing when the key is missing or
    // does not hold one.
    std::optional<int> readNumber(const QString &section, const QString &key) const;
    bool write(const QString &section, const QString &key, const QString &value);

    const QString &path() const { return m_path; }

    // From now on nothing is written (the program ends at once without saving: Ctrl+Alt+Z);
    // every write answers false and leaves the file as it is, without telling the observer.
    void stopWriting() { m_stopped = true; }

    // Removes temporaries that a write killed between creating and renaming them left beside the
    // file; answers how many. Call at start, while no other write can be under way.
    int removeStaleTemporaries() const;

    // The pure text operations, exposed for tests and tools: the value of key in section within
    // the file bytes (empty optional when missing), and the bytes after writing one key.
    static bool findValue(
        const QByteArray &file, const QByteArray &section, const QByteArray &key, QByteArray &value);
    static QByteArray withValue(
        const QByteArray &file, const QByteArray &section, const QByteArray &key, const QByteArray &value);

    static constexpr qsizetype kMaxValueBytes = 127;

    // What a write tells the program besides its answer: the file was written back in CP932 from
    // another encoding, or the write failed (the file is as it was). Called after the write; an
    // event while no one observes is kept (once) and told to the next observer set.
    enum class WriteEvent { Converted, Failed };
    void setWriteObserver(std::function<void(WriteEvent)> observer);

private:
    void tell(WriteEvent event);

    QString m_path;
    std::function<void(WriteEvent)> m_observer;
    QList<WriteEvent> m_unheard;
    bool m_stopped = false;
};

// True when the file at `path` can be opened for reading.
bool FileExists(const QString &path);

} // namespace qolt
