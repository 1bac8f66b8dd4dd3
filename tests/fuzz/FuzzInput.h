#pragma once
// Shared by the fuzz targets: the fuzzer's bytes as the program would receive them, two loads in
// a row for parsers that keep state between loads, and a check that stops the run with a report.

#include "parsers/AlertHandoff.h"
#include "platform/text/Cp932.h"
#include "platform/text/VbString.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <utility>

namespace qolt::fuzz {

inline QByteArray bytesOf(const uint8_t *data, size_t size)
{
    return QByteArray(reinterpret_cast<const char *>(data), qsizetype(size));
}

// A page body as the dispatcher hands it to a parser: CP932 bytes decoded, then upper-cased.
inline QString upperPage(const QByteArray &bytes)
{
    return vb::UCase(fromCp932(bytes));
}

// Marks where the first load of an input ends and the second begins (the seed pairs use it).
inline constexpr char kNextLoad[] = "\nQOLT-NEXT-LOAD\n";

// The input as two loads of the same page: split at the marker, or else in halves.
inline std::pair<QByteArray, QByteArray> twoLoads(const QByteArray &bytes)
{
    const qsizetype at = bytes.indexOf(kNextLoad);
    if (at >= 0)
        return { bytes.left(at), bytes.mid(at + qsizetype(sizeof kNextLoad) - 1) };
    return { bytes.left(bytes.size() / 2), bytes.mid(bytes.size() / 2) };
}

// A broken invariant is a finding: report it and abort so the fuzzer keeps the input.
inline void require(bool ok, const char *what)
{
    if (!ok) {
        std::fprintf(stderr, "invariant broken: %s\n", what);
        std::abort();
    }
}

// Counts the parsers' alert hand-offs and checks what they hand on.
class CheckingHandoff : public AlertHandoff
{
public:
    void arrivalSound(const QString &sourceKey) override
    {
        require(!sourceKey.isEmpty(), "arrival sound without a source key");
    }
    void scanNewRows(const QString &sourceKey, int newRowCount) override
    {
        require(!sourceKey.isEmpty(), "hand-off without a source key");
        require(newRowCount >= 0, "negative new-row count handed on");
        ++calls;
    }
    int calls = 0;
};

} // namespace qolt::fuzz
