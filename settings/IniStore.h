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
// Writing replaces the file atomically, so a crash or a full disk never leaves a damaged or empty
// file; a write that fails leaves the file as it was and answers false. The key "NEW" writes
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
