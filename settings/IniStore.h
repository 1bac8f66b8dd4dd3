#pragma once
// The settings store: the only code that touches QOLT.INI in the program's folder.
//
// A caller sets `IniSection`, then calls IniRead or IniWrite as often as it needs. Every read goes
// to the file (there is no cache), so a value written by one window is seen by the next read
// anywhere. The file is in CP932; section and key names compare without regard to case; comments,
// blank lines, order and unknown keys are left as they are.
//
// Reading: a missing file, section or key gives the section's name (the only not-found signal);
// a stored empty value gives "". A value comes back cut to 127 bytes of CP932, never splitting a
// two-byte character. Writing replaces the file atomically, so a crash or a full disk never leaves
// a damaged or empty file; a write that fails is dropped without a word. The key "NEW" writes
// nothing and deletes the file, resetting every setting at the next start.
//
// Not re-entrant; use from the user-interface thread.

#include <QByteArray>
#include <QString>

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
    bool write(const QString &section, const QString &key, const QString &value);

    // The section the next IniRead or IniWrite uses. Shared by every window: set it right before
    // your own calls and never count on what another caller left in it.
    QString IniSection;

    QString IniRead(const QString &key) const;
    void IniWrite(const QString &key, const QString &value);

    // Reads into `value`, discarding what it held, as the windows' load handlers do.
    void IniRead(const QString &key, QString &value) const { value = IniRead(key); }

    const QString &path() const { return m_path; }

    // The pure text operations, exposed for tests and tools: the value of key in section within
    // the file bytes (empty optional when missing), and the bytes after writing one key.
    static bool findValue(
        const QByteArray &file, const QByteArray &section, const QByteArray &key, QByteArray &value);
    static QByteArray withValue(
        const QByteArray &file, const QByteArray &section, const QByteArray &key, const QByteArray &value);

    static constexpr qsizetype kMaxValueBytes = 127;

private:
    QString m_path;
};

// True when the file at `path` can be opened for reading.
bool FileExists(const QString &path);

} // namespace qolt
