/*
 * Holds the country settings, the loaded files and the entity log, and answers per-call questions
 * from them. load and apply both end in reload, which empties the hint cache, recomputes the home
 * position and either drops or rereads the files. Every answer goes through table(), which is null
 * while the lookup is off. spotCountry joins the lookup, heading, band, entity status and
 * busted-call hint into one value.
 */
#include "countries/CountryBook.h"

#include "awards/Bands.h"

#include <QStringList>

namespace qolt::countries {

namespace {

constexpr int kMaxHints = 4096; // calls whose hint is kept before the list starts anew

// The station's own call of a call with additions: the longest part that holds a digit
// ("W1AW/P" gives W1AW, "DL/G3ABC" G3ABC).
QString homeCall(const QString &call)
{
    QString best;
    for (const QString &part : call.split(u'/', Qt::SkipEmptyParts)) {
        const bool digit = std::any_of(part.begin(), part.end(), [](QChar c) { return c.isDigit(); });
        if (digit && part.size() > best.size())
            best = part;
    }
    // A call with no part holding a digit is used whole.
    return best.isEmpty() ? call : best;
}

} // namespace

bool isJapaneseEntity(const QString &primaryPrefix)
{
    // Only these three prefixes count as Japan; entityStatus gives no answer for them.
    return primaryPrefix == u"JA" || primaryPrefix == u"JD/o" || primaryPrefix == u"JD/m";
}

CountryBook::CountryBook(
    IniStore &ini, const awards::AwardLog &log, QString programFolder, QString systemFolder, QObject *parent)
    : QObject(parent)
    , m_ini(ini)
    , m_programFolder(std::move(programFolder))
    , m_systemFolder(std::move(systemFolder))
    , m_entities(log)
{
    // Forwards the log's import, so a finished log read redraws marks like any other change.
    connect(&m_entities, &EntityLog::imported, this, &CountryBook::changed);
}

void CountryBook::load()
{
    m_settings = readCountrySettings(m_ini);
    reload();
}

bool CountryBook::apply(const CountrySettings &settings)
{
    const bool stored = writeCountrySettings(m_ini, settings);
    m_settings = settings;
    // The locator is normalised in memory only; what was written is the text as given.
    m_settings.locator = settings.locator.trimmed().toUpper();
    reload();
    return stored;
}

void CountryBook::reload()
{
    // Hints depend on the files, so they are dropped before the files change.
    m_hints.clear();
    m_home = locatorToLatLon(m_settings.locator);
    if (!m_settings.enabled) {
        m_files = CountryFiles();
        m_entities.setTable(nullptr);
        emit changed();
        return;
    }
    m_files = loadCountryFiles(m_programFolder, m_systemFolder);
    m_entities.setTable(m_files.table); // emits changed once the log is read
    emit changed();
}

QString CountryBook::version() const
{
    const CountryTable *countries = table();
    if (!countries)
        return {};
    return countries->version().isEmpty() ? countries->versionEntity() : countries->version();
}

CountryInfo CountryBook::info(const QString &call) const
{
    const CountryTable *countries = table();
    return countries ? countries->lookup(call.trimmed()) : CountryInfo();
}

CountryBook::Hint CountryBook::hint(const QString &call, const CountryInfo &info) const
{
    // Cached by the call text as given; spotCountry passes it trimmed and upper-cased, so case
    // variants share an entry there.
    const auto known = m_hints.constFind(call);
    if (known != m_hints.cend())
        return *known;
    Hint hint;
    const QString home = homeCall(call);
    if (m_files.masterCalls && !m_files.masterCalls->isEmpty())
        hint.likelyCall = m_files.masterCalls->nearCall(home);
    // Suspect when MASTER.SCP names a near call, or when no entity is found and the call is not
    // maritime.
    hint.suspect = !hint.likelyCall.isEmpty() || (!info.found && !info.maritime);
    // At the limit the cache is emptied whole rather than trimmed, so it never holds more than
    // 4096 calls.
    if (m_hints.size() >= kMaxHints)
        m_hints.clear();
    m_hints.insert(call, hint);
    return hint;
}

SpotCountry CountryBook::spotCountry(const QString &call, double mhz, const QString &mode) const
{
    SpotCountry spot;
    spot.call = call.trimmed().toUpper();
    if (!table() || spot.call.isEmpty())
        return spot;
    spot.info = table()->lookup(spot.call);
    // Heading and distance need both a found entity and a valid home locator; otherwise they keep
    // their defaults.
    if (spot.info.found && m_home) {
        const LatLon there { spot.info.latitude, spot.info.longitude };
        spot.headingDeg = beamHeading(*m_home, there);
        spot.distanceKm = distanceKm(*m_home, there);
    }
    const int band = awards::bandForMhz(mhz);
    spot.band = band == awards::kNoBand ? QString() : awards::bandDisplay(band);
    spot.status = m_entities.status(spot.info.entityKey(), mhz, mode);
    const Hint h = hint(spot.call, spot.info);
    spot.suspect = h.suspect;
    spot.likelyCall = h.likelyCall;
    return spot;
}

QString CountryBook::countryText(const QString &call, qint64 frequencyHz, const QString &mode) const
{
    if (!table())
        return {};
    // Hz to MHz: 14025000 gives 14.025.
    return spotCountry(call, double(frequencyHz) / 1e6, mode).text();
}

bool CountryBook::answersEntities() const
{
    return table() && m_entities.loaded();
}

std::optional<awards::CodeStatus> CountryBook::entityStatus(
    const QString &call, double mhz, const QString &mode) const
{
    if (!answersEntities())
        return std::nullopt;
    const CountryInfo found = table()->lookup(call.trimmed());
    if (!found.found || isJapaneseEntity(found.prefix))
        return std::nullopt;
    return m_entities.status(found.entityKey(), mhz, mode);
}

} // namespace qolt::countries
