/*
 * Maps the Rig section of the settings file to RigSettings, one key per field. read trims every
 * value, and write stores the same keys so a read after a write gives back the same struct.
 * hamlibModel and hamlibPath pick what RigLink opens.
 */
#include "rig/RigSettings.h"

#include "settings/IniSections.h"
#include "settings/IniStore.h"

namespace qolt {

namespace {

const QString kSection = IniSection::Rig;
// Hamlib's network rig: a client of rigctld.
constexpr int kNetworkRigModel = 2;

} // namespace

RigSettings RigSettings::read(const IniStore &ini)
{
    RigSettings s;
    const QString enabled = ini.read(kSection, QStringLiteral("Enabled")).trimmed();
    s.enabled
        = enabled == QStringLiteral("1") || enabled.compare(QStringLiteral("True"), Qt::CaseInsensitive) == 0;
    // toInt gives 0 for text that is not a number, and qMax turns negatives into 0, so "-5" or
    // "abc" both mean no model.
    s.model = qMax(0, ini.read(kSection, QStringLiteral("Model")).trimmed().toInt());
    s.port = ini.read(kSection, QStringLiteral("Port")).trimmed();
    s.speed = qMax(0, ini.read(kSection, QStringLiteral("Speed")).trimmed().toInt());
    s.rigctld = ini.read(kSection, QStringLiteral("Rigctld")).trimmed();
    return s;
}

void RigSettings::write(IniStore &ini) const
{
    ini.write(kSection, QStringLiteral("Enabled"), enabled ? QStringLiteral("1") : QStringLiteral("0"));
    ini.write(kSection, QStringLiteral("Model"), QString::number(model));
    ini.write(kSection, QStringLiteral("Port"), port);
    ini.write(kSection, QStringLiteral("Speed"), QString::number(speed));
    ini.write(kSection, QStringLiteral("Rigctld"), rigctld);
}

int RigSettings::hamlibModel() const
{
    // With Rigctld set, the result is 2 even when Model is 0, so complete() is true for a
    // rigctld-only setup.
    return rigctld.isEmpty() ? model : kNetworkRigModel;
}

QString RigSettings::hamlibPath() const
{
    return rigctld.isEmpty() ? port : rigctld;
}

} // namespace qolt
