#pragma once
// The domestic boards (the 50/144 MHz real-time boards and the CW portable-operation board) list
// their entries newest first as short HTML paragraphs in the upper-cased page text. These are the
// pieces both board parsers use: finding the entries, cleaning them up and splitting them into
// words. Positions are 1-based.

#include <QString>

#include <initializer_list>
#include <optional>

namespace qolt {

// Entries of a real-time board: each starts at the second character after "<SMALL>" (the opening
// parenthesis of the head is skipped) and ends before the first "<BR>" at least 10 characters
// further on. Each search starts at the previous entry's start. Once no further entry is found
// (or it never ends), next() gives nothing, now and afterwards.
class BandEntryReader
{
public:
    explicit BandEntryReader(QString page)
        : m_page(std::move(page))
    {
    }
    std::optional<QString> next();

private:
    QString m_page;
    qsizetype m_from = 1; // 0 once the entries have run out
};

// Entries of the CW board: each starts 12 characters after a CLASS="NEW marker (the marker and
// the two characters after it are skipped), or, when no further one follows, after a CLASS="STD
// marker; it ends as a real-time board entry does.
class CwEntryReader
{
public:
    explicit CwEntryReader(QString page)
        : m_page(std::move(page))
    {
    }
    std::optional<QString> next();

private:
    QString m_page;
    qsizetype m_from = 1;
};

// Clean-up of one real-time board entry: markup and entities to text, "JCC&NBSP;"/"JCG&NBSP;" to
// "JCC#"/"JCG#", full-width to half-width, then each run length of `blankRuns` replaced by one
// blank, one pass each in the given order.
QString cleanBandEntry(const QString &entry, std::initializer_list<int> blankRuns);
// The same for a CW board entry (its head and entities differ; runs of six down to two blanks).
QString cleanCwEntry(const QString &entry);

// A cleaned entry split at single blanks.
struct BoardWords {
    QString head; // the entry up to, not including, the second blank: date and time
    QString words[7]; // words 1 to 6 at index 1..6; a word without a blank after it is empty
    QString rest; // everything after the sixth blank (or the last blank found)
};

// Splits the entry; then, when word 6 is empty and the rest holds "JC" (an area code written
// last), the rest moves into word 6.
BoardWords splitBoardEntry(const QString &entry);

} // namespace qolt
