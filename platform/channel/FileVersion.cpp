/*
 * Reads the four-part fixed file version from a Windows PE file's version resource.
 * ReadFileVersion loads the file and ParseFileVersion does the work in three steps. PeImage::open
 * checks the DOS and PE signatures, finds the resource data directory and records the section
 * table. versionResource then walks the resource tree (type, name, language) down to the data's
 * bytes, and fixedInfo finds VS_FIXEDFILEINFO inside them. Every read goes through Reader, which
 * answers nothing past the end of its bytes. A truncated or malformed file therefore gives
 * std::nullopt rather than a read out of range.
 */
#include "platform/channel/FileVersion.h"

#include <QFile>

namespace qolt {

namespace {

// Larger files are refused before readAll, so at most 256 MiB is ever loaded.
constexpr qint64 MaxFileSize = 256 * 1024 * 1024;
// The top-level resource type of version information.
constexpr quint32 ResourceTypeVersion = 16;
// The dwSignature that opens VS_FIXEDFILEINFO.
constexpr quint32 FixedInfoSignature = 0xFEEF04BD;

// Little-endian reads that fail instead of running past the end of the file.
class Reader
{
public:
    explicit Reader(const QByteArray &bytes)
        : m_bytes(bytes)
    {
    }

    // Written as size <= total - offset after offset <= total, so offset + size never overflows.
    // With 10 bytes, has(8, 2) is true, has(9, 2) is false and has(11, 0) is false.
    bool has(quint64 offset, quint64 size) const
    {
        return offset <= quint64(m_bytes.size()) && size <= quint64(m_bytes.size()) - offset;
    }
    std::optional<quint16> u16(quint64 offset) const
    {
        if (!has(offset, 2))
            return std::nullopt;
        // Low byte first: the bytes 4D 5A read as 0x5A4D.
        return quint16(byte(offset) | byte(offset + 1) << 8);
    }
    std::optional<quint32> u32(quint64 offset) const
    {
        if (!has(offset, 4))
            return std::nullopt;
        return quint32(byte(offset)) | quint32(byte(offset + 1)) << 8 | quint32(byte(offset + 2)) << 16
            | quint32(byte(offset + 3)) << 24;
    }

private:
    // Only called after has() has passed, so the index is in range.
    quint32 byte(quint64 offset) const { return quint8(m_bytes[qsizetype(offset)]); }
    // Refers to the caller's array, which must outlive the Reader; PeImage's reader refers to the
    // file given to ParseFileVersion.
    const QByteArray &m_bytes;
};

struct Section {
    quint32 virtualAddress = 0;
    quint32 virtualSize = 0;
    quint32 rawSize = 0;
    quint32 rawOffset = 0;
};

class PeImage
{
public:
    explicit PeImage(const QByteArray &file)
        : m_in(file)
    {
    }

    // Reads the headers; false when the file is no PE image.
    bool open()
    {
        if (m_in.u16(0) != quint16(0x5A4D)) // "MZ"
            return false;
        // The 32-bit value at 0x3C is the file offset of the PE signature.
        const auto peOffset = m_in.u32(0x3C);
        if (!peOffset || m_in.u32(*peOffset) != quint32(0x00004550)) // "PE\0\0"
            return false;
        // The 20-byte COFF header follows the signature: section count at +2, optional-header size
        // at +16, optional header right after it.
        const quint64 coff = quint64(*peOffset) + 4;
        const auto sectionCount = m_in.u16(coff + 2);
        const auto optionalSize = m_in.u16(coff + 16);
        if (!sectionCount || !optionalSize)
            return false;
        const quint64 optional = coff + 20;
        const auto magic = m_in.u16(optional);
        quint64 directories = 0, directoryCountAt = 0;
        // PE32 (0x10B) and PE32+ (0x20B) place the directory count and table at 92/96 or 108/112
        // bytes into the optional header.
        if (magic == quint16(0x10B)) {
            directoryCountAt = optional + 92;
            directories = optional + 96;
        } else if (magic == quint16(0x20B)) {
            directoryCountAt = optional + 108;
            directories = optional + 112;
        } else {
            return false;
        }
        const auto directoryCount = m_in.u32(directoryCountAt);
        // The resource directory is the third 8-byte entry, so at least three must exist inside
        // the optional header.
        if (!directoryCount || *directoryCount < 3 || directories + 3 * 8 > optional + *optionalSize)
            return false;
        const auto resourceRva = m_in.u32(directories + 2 * 8);
        // A resource address of 0 means the image has no resources.
        if (!resourceRva || *resourceRva == 0)
            return false;
        // The section table follows the optional header; each 40-byte header holds VirtualSize at
        // +8, VirtualAddress at +12, SizeOfRawData at +16 and PointerToRawData at +20.
        const quint64 table = optional + *optionalSize;
        for (quint32 i = 0; i < *sectionCount; ++i) {
            const quint64 at = table + quint64(i) * 40;
            const auto va = m_in.u32(at + 12), vsize = m_in.u32(at + 8), rsize = m_in.u32(at + 16),
                       roffset = m_in.u32(at + 20);
            if (!va || !vsize || !rsize || !roffset)
                return false;
            m_sections.push_back({ *va, *vsize, *rsize, *roffset });
        }
        const auto root = fileOffset(*resourceRva);
        if (!root)
            return false;
        m_resourceRoot = *root;
        return true;
    }

    // The file offset of a relative virtual address, when it lies in a section's file data.
    std::optional<quint64> fileOffset(quint32 rva) const
    {
        for (const Section &s : m_sections) {
            // The section is matched by its larger size, but only addresses within its raw data
            // have file bytes. With address 0x1000, virtual size 0x300, raw size 0x200 and raw
            // offset 0x400, RVA 0x1100 maps to 0x500 while RVA 0x1250 gives nothing.
            const quint64 span = qMax(s.virtualSize, s.rawSize);
            if (rva >= s.virtualAddress && rva - s.virtualAddress < span) {
                const quint64 delta = rva - s.virtualAddress;
                if (delta >= s.rawSize)
                    return std::nullopt;
                return quint64(s.rawOffset) + delta;
            }
        }
        return std::nullopt;
    }

    // The entry of a resource directory: the one with this id, or the first one when id is empty.
    // Returns the entry's offset field (subdirectory flag in the high bit).
    std::optional<quint32> entry(quint64 directory, std::optional<quint32> id) const
    {
        // Counts of named and id entries sit at +12 and +14; the 8-byte entries (name or id, then
        // target) start at +16.
        const auto named = m_in.u16(directory + 12), ids = m_in.u16(directory + 14);
        if (!named || !ids)
            return std::nullopt;
        const quint32 count = quint32(*named) + *ids;
        for (quint32 i = 0; i < count; ++i) {
            const quint64 at = directory + 16 + quint64(i) * 8;
            const auto name = m_in.u32(at), target = m_in.u32(at + 4);
            if (!name || !target)
                return std::nullopt;
            // Without an id the first entry is taken.
            if (!id || *name == *id)
                return target;
        }
        return std::nullopt;
    }

    // Follows one level down the resource tree: the subdirectory an entry points to.
    std::optional<quint64> subdirectory(std::optional<quint32> target) const
    {
        // The high bit marks a subdirectory; the low 31 bits are its offset from the resource
        // root, so 0x80000018 gives root + 0x18.
        if (!target || (*target & 0x80000000u) == 0)
            return std::nullopt;
        return m_resourceRoot + (*target & 0x7FFFFFFFu);
    }

    // The version resource's bytes: type 16, its first name, its first language.
    std::optional<QByteArray> versionResource(const QByteArray &file) const
    {
        const auto names = subdirectory(entry(m_resourceRoot, ResourceTypeVersion));
        if (!names)
            return std::nullopt;
        const auto languages = subdirectory(entry(*names, std::nullopt));
        if (!languages)
            return std::nullopt;
        const auto data = entry(*languages, std::nullopt);
        // A leaf has the high bit clear and points to a data entry holding the data's RVA and
        // size.
        if (!data || (*data & 0x80000000u) != 0)
            return std::nullopt;
        const quint64 dataEntry = m_resourceRoot + *data;
        const auto rva = m_in.u32(dataEntry), size = m_in.u32(dataEntry + 4);
        if (!rva || !size)
            return std::nullopt;
        const auto at = fileOffset(*rva);
        // The data's address is mapped through the sections again, and its whole size must lie in
        // the file.
        if (!at || !m_in.has(*at, *size))
            return std::nullopt;
        return file.mid(qsizetype(*at), qsizetype(*size));
    }

private:
    Reader m_in;
    std::vector<Section> m_sections;
    quint64 m_resourceRoot = 0;
};

// VS_VERSIONINFO: wLength, wValueLength, wType, the key "VS_VERSION_INFO" in UTF-16 with its NUL,
// padding to a 32-bit boundary, then the VS_FIXEDFILEINFO.
std::optional<FileVersion> fixedInfo(const QByteArray &resource)
{
    const Reader in(resource);
    const auto valueLength = in.u16(2);
    // wValueLength below 52 (the size of VS_FIXEDFILEINFO) means no fixed info.
    if (!valueLength || *valueLength < 52)
        return std::nullopt;
    // The key starts at 6, after three 16-bit fields; a key that never reaches its NUL gives
    // nothing.
    quint64 at = 6;
    for (;;) {
        const auto c = in.u16(at);
        if (!c)
            return std::nullopt;
        at += 2;
        if (*c == 0)
            break;
    }
    // Rounds up to a 4-byte boundary: "VS_VERSION_INFO" and its NUL take 32 bytes, so at is 38 and
    // becomes 40.
    at = (at + 3) & ~quint64(3);
    // The signature comes first, then the structure version; the MS and LS version words follow at
    // +8 and +12.
    const auto signature = in.u32(at), ms = in.u32(at + 8), ls = in.u32(at + 12);
    if (signature != FixedInfoSignature || !ms || !ls)
        return std::nullopt;
    // High word first in each: MS 0x00020001 and LS 0x00030004 give {2, 1, 3, 4}.
    return FileVersion { quint16(*ms >> 16), quint16(*ms & 0xFFFF), quint16(*ls >> 16),
        quint16(*ls & 0xFFFF) };
}

} // namespace

std::optional<FileVersion> ParseFileVersion(const QByteArray &file)
{
    PeImage image(file);
    // No PE image or no resource section.
    if (!image.open())
        return std::nullopt;
    const auto resource = image.versionResource(file);
    return resource ? fixedInfo(*resource) : std::nullopt;
}

std::optional<FileVersion> ReadFileVersion(const QString &path)
{
    QFile file(path);
    // An unreadable file counts the same as one without a version.
    if (!file.open(QIODevice::ReadOnly) || file.size() > MaxFileSize)
        return std::nullopt;
    return ParseFileVersion(file.readAll());
}

} // namespace qolt
