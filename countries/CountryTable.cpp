/*
 * Turns cty.dat text into a vector of entities and a vector of places, with two hash maps that
 * lead from exact calls and from prefixes to a place index. parse() cuts the text into ';'-ended
 * records, checks the eight header fields, builds a base place from them and stores one copy per
 * alias with that alias's overrides applied. setDxccNumbers() then gives entities their ADIF
 * numbers and links each contest-only entity to the full entity of the same number. exact() and
 * longestPrefix() find a place, and info() turns it into a CountryInfo.
 */
#include "countries/CountryTable.h"

#include <QFile>
#include <QList>

#include <algorithm>
#include <cmath>

namespace qolt::countries {

namespace {

// Bytes of one field, blanks around it removed.
QByteArray field(const QByteArray &text, qsizetype from, qsizetype to)
{
    return text.mid(from, to - from).trimmed();
}

// Every number of the file is a zone, a degree or an hour: one far outside those (a damaged
// file) does not read, so it never reaches a zone's int or a place's float.
bool readNumber(const QByteArray &text, double *value)
{
    // Text that does not read as a number, including the empty text of an absent override, gives
    // false, so the caller keeps its base value; "99999" is also refused.
    bool ok = false;
    *value = text.toDouble(&ok);
    return ok && std::abs(*value) <= 1000;
}

// The text between `open` and `close` in an alias, removed from it; "" when it holds none.
QByteArray takeOverride(QByteArray &alias, char open, char close)
{
    // Only the first `open` counts. For "~" as both marks the close is searched from one past the
    // open, so "JA1~9.5~" yields "9.5" and leaves "JA1".
    const qsizetype from = alias.indexOf(open);
    if (from < 0)
        return {};
    const qsizetype to = alias.indexOf(close, from + 1);
    if (to < 0) {
        // Truncating at the open mark also drops any overrides written after it in the same alias.
        alias.truncate(from); // an override never closed: drop it
        return {};
    }
    const QByteArray inside = alias.mid(from + 1, to - from - 1);
    alias.remove(from, to - from + 1);
    return inside;
}

// Upper-case letters, digits and "/", at most 24 of them; callers upper-case the alias first.
bool plainCall(const QByteArray &text)
{
    if (text.isEmpty() || text.size() > 24)
        return false;
    for (char c : text)
        if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '/'))
            return false;
    return true;
}

} // namespace

QString CountryInfo::entityKey() const
{
    if (!found)
        return {};
    return dxcc > 0 ? QString::number(dxcc) : prefix;
}

CountryTable CountryTable::parse(const QByteArray &text, QString *error)
{
    CountryTable table;
    qsizetype pos = 0;
    int damaged = 0;
    while (pos < text.size()) {
        // A last record without ";" runs to the end of the text; pos then lands past the end and
        // the loop stops.
        qsizetype end = text.indexOf(';', pos);
        if (end < 0)
            end = text.size();
        const QByteArray record = text.mid(pos, end - pos);
        pos = end + 1;
        if (record.trimmed().isEmpty())
            continue;
        // Eight header fields, each ended by ":", then the aliases.
        qsizetype at = 0;
        QList<QByteArray> head;
        // Fewer than eight colons leave head short, and the check below counts the record as
        // damaged.
        for (int i = 0; i < 8; ++i) {
            const qsizetype colon = record.indexOf(':', at);
            if (colon < 0)
                break;
            head.append(field(record, at, colon));
            at = colon + 1;
        }
        double cq = 0, itu = 0, lat = 0, lon = 0, offset = 0;
        // A record needs a name, a prefix, five numbers that read and a continent of exactly two
        // characters; otherwise it is counted and skipped, so its aliases are never stored.
        if (head.size() < 8 || head[0].isEmpty() || head[7].isEmpty() || !readNumber(head[1], &cq)
            || !readNumber(head[2], &itu) || !readNumber(head[4], &lat) || !readNumber(head[5], &lon)
            || !readNumber(head[6], &offset) || head[3].size() != 2) {
            ++damaged;
            continue;
        }
        Entity entity;
        entity.name = QString::fromLatin1(head[0]);
        entity.contestOnly = head[7].startsWith('*');
        entity.prefix = QString::fromLatin1(entity.contestOnly ? head[7].mid(1) : head[7]);
        // The index is taken before push_back so it names the entity just added.
        const int entityIndex = int(table.m_entities.size());
        table.m_entities.push_back(entity);

        Place base;
        base.entity = entityIndex;
        base.cqZone = int(cq);
        base.ituZone = int(itu);
        base.continent[0] = head[3][0];
        base.continent[1] = head[3][1];
        base.latitude = float(lat);
        // The file writes west positive; negating makes a file value of -139.75 into 139.75 east,
        // as Place keeps it.
        base.longitude = float(-lon);
        base.utcOffset = float(offset);

        for (QByteArray alias : record.mid(at).split(',')) {
            // simplified() then removing blanks joins "JA 1" into "JA1" before the overrides are
            // cut out.
            alias = alias.simplified().replace(' ', "");
            if (alias.isEmpty())
                continue;
            Place place = base;
            // Each takeOverride removes its own text, so after the five calls only the call or
            // prefix is left in alias.
            const QByteArray cqText = takeOverride(alias, '(', ')');
            const QByteArray ituText = takeOverride(alias, '[', ']');
            const QByteArray latLon = takeOverride(alias, '<', '>');
            const QByteArray continent = takeOverride(alias, '{', '}');
            const QByteArray offsetText = takeOverride(alias, '~', '~');
            double value = 0;
            if (readNumber(cqText, &value))
                place.cqZone = int(value);
            if (readNumber(ituText, &value))
                place.ituZone = int(value);
            const qsizetype slash = latLon.indexOf('/');
            double plat = 0, plon = 0;
            // slash > 0 needs latitude text before "/"; if either half fails, the place keeps the
            // header's position.
            if (slash > 0 && readNumber(latLon.left(slash), &plat)
                && readNumber(latLon.mid(slash + 1), &plon)) {
                place.latitude = float(plat);
                place.longitude = float(-plon);
            }
            if (continent.size() == 2) {
                place.continent[0] = continent[0];
                place.continent[1] = continent[1];
            }
            if (readNumber(offsetText, &value))
                place.utcOffset = float(value);
            const bool isExact = alias.startsWith('=');
            if (isExact)
                alias.remove(0, 1);
            alias = alias.toUpper();
            // An alias that is not plain after the overrides are removed is dropped without
            // storing a place.
            if (!plainCall(alias))
                continue;
            if (isExact && alias == "VERSION")
                table.m_versionEntity = entity.name;
            // "VER20230502" has 11 characters; its eight digits become "2023-05-02". A later such
            // entry replaces an earlier one.
            if (isExact && alias.size() == 11 && alias.startsWith("VER")) {
                const QByteArray date = alias.mid(3);
                if (std::all_of(date.begin(), date.end(), [](char c) { return c >= '0' && c <= '9'; }))
                    table.m_version
                        = QString::fromLatin1(date.left(4) + '-' + date.mid(4, 2) + '-' + date.mid(6));
            }
            const int placeIndex = int(table.m_places.size());
            table.m_places.push_back(place);
            Keys &keys = isExact ? table.m_exact : table.m_prefixes;
            // The first entity that names a key keeps it, as the file's order intends.
            keys.emplace(alias.toStdString(), placeIndex);
            if (!isExact)
                table.m_longestPrefix = std::max(table.m_longestPrefix, size_t(alias.size()));
        }
    }
    // Error is filled only when no entity was read; the damaged count shows only then.
    if (error) {
        if (table.m_entities.empty())
            *error = damaged > 0 ? QStringLiteral("no entity could be read (%1 damaged records)").arg(damaged)
                                 : QStringLiteral("the file holds no entity");
        else
            error->clear();
    }
    return table;
}

CountryTable CountryTable::readFile(const QString &path, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = file.errorString();
        // An unopened file gives an empty table with the file's error text.
        return {};
    }
    return parse(file.readAll(), error);
}

void CountryTable::setDxccNumbers(const QHash<QString, int> &numbers)
{
    // Set from the map alone, even when no entity's prefix appears in it.
    m_hasNumbers = !numbers.isEmpty();
    QHash<int, int> fullEntity; // number -> the entity that is no contest-only one
    for (size_t i = 0; i < m_entities.size(); ++i) {
        Entity &e = m_entities[i];
        // Contest-only entities are looked up as "*" plus prefix ("*IT9"), matching cty.csv; a
        // prefix not listed gets 0.
        e.dxcc = numbers.value(e.contestOnly ? u'*' + e.prefix : e.prefix, 0);
        if (e.dxcc > 0 && !e.contestOnly)
            fullEntity.insert(e.dxcc, int(i));
    }
    for (Entity &e : m_entities)
        e.countsFor = e.contestOnly && e.dxcc > 0 ? fullEntity.value(e.dxcc, -1) : -1;
}

bool CountryTable::hasExact(QStringView call) const
{
    // No upper-casing here: the caller passes the call already in upper case.
    return exact(call.toLatin1().toStdString()) != nullptr;
}

const CountryTable::Place *CountryTable::exact(std::string_view call) const
{
    const auto it = m_exact.find(std::string(call));
    return it == m_exact.end() ? nullptr : &m_places[size_t(it->second)];
}

const CountryTable::Place *CountryTable::longestPrefix(std::string_view call) const
{
    // Starts at the longest stored prefix length and drops one character at a time, so "JA1ABC"
    // with a bound of 3 tries "JA1", then "JA", then "J". No prefixes at all gives an empty key
    // and nullptr.
    std::string key(call.substr(0, std::min(call.size(), m_longestPrefix)));
    while (!key.empty()) {
        const auto it = m_prefixes.find(key);
        if (it != m_prefixes.end())
            return &m_places[size_t(it->second)];
        key.pop_back();
    }
    return nullptr;
}

CountryInfo CountryTable::info(const Place *place) const
{
    CountryInfo info;
    if (!place)
        return info;
    // Name, prefix and number may come from the entity counted for, while continent, zones and
    // position always come from the place found.
    const Entity *entity = &m_entities[size_t(place->entity)];
    if (entity->contestOnly) {
        // Without the numbers it stands for itself rather than for nothing.
        if (entity->countsFor >= 0)
            entity = &m_entities[size_t(entity->countsFor)];
    }
    info.found = true;
    info.entity = entity->name;
    info.prefix = entity->prefix;
    info.dxcc = entity->dxcc;
    info.continent = QString::fromLatin1(place->continent, 2);
    info.cqZone = place->cqZone;
    info.ituZone = place->ituZone;
    info.latitude = place->latitude;
    info.longitude = place->longitude;
    info.utcOffset = place->utcOffset;
    return info;
}

QHash<QString, int> readDxccNumbers(const QByteArray &csvText)
{
    QHash<QString, int> numbers;
    // Fields are trimmed one by one, so a "\r" at the end of a line does not spoil the number in
    // the third field; a prefix listed twice keeps its later number.
    for (const QByteArray &line : csvText.split('\n')) {
        const QList<QByteArray> fields = line.split(',');
        if (fields.size() < 3)
            continue;
        bool ok = false;
        const int number = fields[2].trimmed().toInt(&ok);
        const QByteArray prefix = fields[0].trimmed();
        if (ok && number > 0 && !prefix.isEmpty())
            numbers.insert(QString::fromLatin1(prefix), number);
    }
    return numbers;
}

} // namespace qolt::countries
