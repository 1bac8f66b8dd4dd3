#pragma once
// A grid's filter: the bands and mode groups whose spots the grid hides. A spot's band comes from
// its frequency (a figure above 1300 is kHz, else MHz); a spot on no known band counts as the band
// "other". The mode group (CW, phone, data) comes from the grid's MODE column; a grid without one,
// or a spot without a mode, is never hidden by mode.
//
// Hidden rows stay in the grid: the wait-list scan still sees them unless the operator chose
// "filtered spots do not alert" (see AlertCenter). Stored as one settings value, "7,14|CW".

#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>

namespace qolt {

class SpotGrid;

class SpotFilter : public QObject
{
    Q_OBJECT
public:
    // The band keys the toolbar offers, in order, and the key of a spot on no known band.
    static QStringList bandKeys();
    static const QString kOtherBand;
    // "CW", "Phone", "Data".
    static QStringList modeNames();

    using QObject::QObject;

    bool bandHidden(const QString &bandKey) const { return m_bands.contains(bandKey); }
    bool modeHidden(const QString &modeName) const { return m_modes.contains(modeName); }
    void setBandHidden(const QString &bandKey, bool hidden);
    void setModeHidden(const QString &modeName, bool hidden);
    bool isEmpty() const { return m_bands.isEmpty() && m_modes.isEmpty(); }

    // The band key of a frequency as a grid shows it.
    static QString bandOf(const QString &frequency);
    bool hides(const QString &frequency, const QString &mode) const;
    bool hidesRow(const SpotGrid &grid, int row) const;

    QString toText() const;
    void setFromText(const QString &text);

signals:
    void changed();

private:
    QSet<QString> m_bands, m_modes;
};

} // namespace qolt
