#pragma once
// The fixed version numbers of a program file: read from the version resource (VS_FIXEDFILEINFO)
// of a Windows executable (PE32 or PE32+). Any other file, a missing one, or a damaged one has
// none; the reader checks every offset against the file and never reads outside it.

#include <QByteArray>
#include <QString>

#include <optional>

namespace qolt {

struct FileVersion {
    quint16 major = 0;
    quint16 minor = 0;
    quint16 build = 0;
    quint16 revision = 0; // the "private" part

    friend bool operator==(const FileVersion &, const FileVersion &) = default;
};

std::optional<FileVersion> ReadFileVersion(const QString &path);
std::optional<FileVersion> ParseFileVersion(const QByteArray &file);

} // namespace qolt
