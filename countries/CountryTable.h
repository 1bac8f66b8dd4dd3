#pragma once
// The country file cty.dat read into memory (Debian's hamradio-files installs it as
// /usr/share/hamradio-files/cty.dat): per entity a header line
//   Name: CQ zone: ITU zone: continent: latitude: longitude: UTC offset: primary prefix:
// (longitude positive to the WEST; a "*" before the prefix marks an entity that only the CQ WW
// and WAE contests count), then its prefixes and exact calls ("=" before them) separated by
// commas and ended by ";". A prefix or call may carry overrides for itself: (CQ zone),
// [ITU zone], <latitude/longitude>, {continent}, ~UTC offset~.
//
// A call is looked up by its exact entry first, then by its longest prefix (lookup() knows the
// call forms: portable suffixes, an area digit, a prefix on either side of "/", /MM and /AM).
// The contest-only entities count for the DXCC entity of their ADIF number (Sicily for Italy)
// when the numbers are known (setDxccNumbers), and keep their own place and zones.
//
// Immutable once read: share one between threads freely.

#include "countries/CountryInfo.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringView>

#include <string>
#include <unordered_map>
#include <vector>

namespace qolt::countries {

class CountryTable
{
public:
    // Reads the file's text. Damaged records are skipped; `error` tells why nothing was read
    // (an empty table answers every call with "not found").
    static CountryTable parse(const QByteArray &text, QString *error = nullptr);
    static CountryTable readFile(const QString &path, QString *error = nullptr);

    // ADIF entity numbers by primary prefix as cty.csv lists them ("JA" 339, "*IT9" 248).
    // Call before sharing the table; contest-only entities then count for their DXCC entity.
    void setDxccNumbers(const QHash<QString, int> &numbers);

    // The call as a spot gives it ("JA1ABC/5", "W1AW/P", "VE1ABC/VP9", "K1ABC/MM").
    CountryInfo lookup(QStringView call) const;

    bool isEmpty() const { return m_entities.empty(); }
    // True once setDxccNumbers gave numbers: a log's DXCC field can then be compared.
    bool hasDxccNumbers() const { return m_hasNumbers; }
    int entityCount() const { return int(m_entities.size()); }
    // The release date of the file from its "=VERyyyymmdd" entry ("2023-05-02"), "" when it has
    // none.
    QString version() const { return m_version; }
    // The entity under which the file lists its "=VERSION" entry, "" when it has none.
    QString versionEntity() const { return m_versionEntity; }
    // True when the call (upper case) is an exact entry of the file.
    bool hasExact(QStringView call) const;

private:
    struct Entity {
        QString name;
        QString prefix; // as the file writes it, without "*"
        bool contestOnly = false;
        int dxcc = 0;
        int countsFor = -1; // the entity a contest-only one counts for, -1 for itself
    };
    // What a prefix or exact call stands for, overrides applied.
    struct Place {
        int entity = -1;
        int cqZone = 0;
        int ituZone = 0;
        char continent[3] = { 0, 0, 0 };
        float latitude = 0;
        float longitude = 0; // east positive
        float utcOffset = 0;
    };
    using Keys = std::unordered_map<std::string, int>; // call or prefix -> place

    const Place *exact(std::string_view call) const;
    const Place *longestPrefix(std::string_view call) const;
    CountryInfo info(const Place *place) const;

    std::vector<Entity> m_entities;
    std::vector<Place> m_places;
    Keys m_prefixes;
    Keys m_exact;
    size_t m_longestPrefix = 0;
    bool m_hasNumbers = false;
    QString m_version;
    QString m_versionEntity;
};

// Reads cty.csv's ADIF entity numbers: "PREFIX,Name,number,..." per line; lines that do not
// read are skipped.
QHash<QString, int> readDxccNumbers(const QByteArray &csvText);

} // namespace qolt::countries
