#pragma once
// The country lookup of a running program: the settings (section Countries), the country file
// and MASTER.SCP in use, and the needed entities of the operator's log. Every DX source, the
// band map and the spot history ask it about a call:
//
//   book.spotCountry(call, mhz, mode)  the whole answer as a value (SpotCountry)
//   book.countryText(call, hz)         the tooltip text; "" while the lookup is off
//
// Off until chosen: with Enabled not "1" no file is read and every answer is empty.
// User-interface thread; the files are read there (tens of milliseconds), the log on a thread of
// the entity log.

#include "countries/CountryFiles.h"
#include "countries/CountrySettings.h"
#include "countries/EntityLog.h"
#include "countries/EntityNeeds.h"
#include "countries/Locator.h"
#include "countries/SpotCountry.h"

#include <QHash>
#include <QObject>

namespace qolt {
class IniStore;
}

namespace qolt::awards {
class AwardLog;
}

namespace qolt::countries {

class CountryBook : public QObject, public EntityNeeds
{
    Q_OBJECT
public:
    CountryBook(IniStore &ini, const awards::AwardLog &log, QString programFolder,
        QString systemFolder = kSystemCountryFolder, QObject *parent = nullptr);

    // Reads the settings and, when on, the files.
    void load();
    // Stores the settings and applies them; false when QOLT.INI could not be written (they
    // still apply for this run).
    bool apply(const CountrySettings &settings);
    const CountrySettings &settings() const { return m_settings; }
    bool enabled() const { return m_settings.enabled; }

    // The cty.dat in use ("" while off or when none could be read), its release date
    // ("2023-05-02", "" when it has none) and why none was read.
    QString filePath() const { return m_files.tablePath; }
    QString version() const;
    QString loadError() const { return m_files.error; }
    // The whole table, nullptr while off or without a file.
    const CountryTable *table() const { return m_settings.enabled ? m_files.table.get() : nullptr; }

    // The entity of a call; an empty answer while off.
    CountryInfo info(const QString &call) const;
    SpotCountry spotCountry(const QString &call, double mhz, const QString &mode = {}) const;
    QString countryText(const QString &call, qint64 frequencyHz, const QString &mode = {}) const;

    bool answersEntities() const override;
    std::optional<awards::CodeStatus> entityStatus(
        const QString &call, double mhz, const QString &mode = {}) const override;

signals:
    // The settings, the file or the log changed: marks and tooltips are to be drawn again.
    void changed();

private:
    void reload();
    // The likely call of a busted spot, kept per call (the same calls come again and again).
    struct Hint {
        bool suspect = false;
        QString likelyCall;
    };
    Hint hint(const QString &call, const CountryInfo &info) const;

    IniStore &m_ini;
    QString m_programFolder;
    QString m_systemFolder;
    CountrySettings m_settings;
    CountryFiles m_files;
    std::optional<LatLon> m_home;
    EntityLog m_entities;
    mutable QHash<QString, Hint> m_hints;
};

} // namespace qolt::countries
