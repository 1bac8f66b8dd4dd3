#pragma once
// The band plan the maps shade: each band's allocated ranges and the Japanese segments within
// them (CW, narrow band, phone, data...). Read from the text file BandPlan.txt: the copy in the
// program folder when there is one (the operator's edits), else the one shipped with the program.
//
// File format, one range a line, '#' starts a comment:
//     KIND LOW_KHZ HIGH_KHZ [caption]
// KIND is BAND (an allocated range: everything outside every BAND range is shaded as out of band)
// or a segment kind: CW, NARROW, PHONE, DATA, ALL, WIDE, SAT, EME, BEACON. A line "# source: ..."
// names where the figures come from. Lines that do not read are skipped and counted.

#include <QList>
#include <QString>
#include <QStringList>

namespace qolt::bandmap {

enum class SegmentKind { CW, Narrow, Phone, Data, All, Wide, Satellite, Eme, Beacon };

struct PlanRange {
    double lowKHz = 0;
    double highKHz = 0;
    SegmentKind kind = SegmentKind::All;
    QString caption; // the file's, else the kind's Japanese name
};

// "CW", "狭帯域", "電話", "データ", "全電波形式", "広帯域", "衛星", "EME", "ビーコン"
QString segmentName(SegmentKind kind);

class BandPlan
{
public:
    // Reads the text of a plan file; `skipped` gets the numbers of lines that did not read.
    static BandPlan parse(const QString &text, QList<int> *skipped = nullptr);
    // The program folder's BandPlan.txt, else the shipped one.
    static BandPlan load(const QString &programFolder);
    static QString shippedText();
    static constexpr const char *kFileName = "BandPlan.txt";

    QString source() const { return m_source; }
    // Allocated ranges overlapping [low, high], lowest first.
    QList<PlanRange> allocations(double lowKHz, double highKHz) const;
    QList<PlanRange> segments(double lowKHz, double highKHz) const;
    bool inBand(double kHz) const;
    // The lowest and highest allocated frequency within [low, high] (the band's edges); false when
    // the plan has nothing there.
    bool edges(double lowKHz, double highKHz, double *low, double *high) const;
    bool isEmpty() const { return m_bands.isEmpty(); }

private:
    QString m_source;
    QList<PlanRange> m_bands;
    QList<PlanRange> m_segments;
};

} // namespace qolt::bandmap
