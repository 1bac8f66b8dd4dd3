/*
 * Reads and writes the Rig section through an IniStore in a temporary directory. It checks which
 * Enabled values switch rig control on, that written settings read back equal, and which Hamlib
 * model and path each connection choice gives.
 */
#include "rig/RigSettings.h"

#include "settings/IniStore.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace qolt;

TEST(RigSettingsTest, AFileWithoutTheSectionIsOff)
{
    QTemporaryDir dir;
    IniStore ini(dir.path());
    // The file has only a MyCall section, so every rig value reads as its default.
    ini.write(QStringLiteral("MyCall"), QStringLiteral("MyCall"), QStringLiteral("JA1ABC"));
    const RigSettings s = RigSettings::read(ini);
    EXPECT_FALSE(s.enabled);
    EXPECT_EQ(s.model, 0);
    EXPECT_FALSE(s.complete());

    // A section with a model but no Enabled key is still off.
    ini.write(QStringLiteral("Rig"), QStringLiteral("Model"), QStringLiteral("1"));
    EXPECT_FALSE(RigSettings::read(ini).enabled);
    // "1", "True" and "true" all turn rig control on.
    for (const char *on : { "1", "True", "true" }) {
        ini.write(QStringLiteral("Rig"), QStringLiteral("Enabled"), QLatin1String(on));
        EXPECT_TRUE(RigSettings::read(ini).enabled) << on;
    }
    // "0", "False" and an empty value all leave it off.
    for (const char *off : { "0", "False", "" }) {
        ini.write(QStringLiteral("Rig"), QStringLiteral("Enabled"), QLatin1String(off));
        EXPECT_FALSE(RigSettings::read(ini).enabled) << off;
    }
}

TEST(RigSettingsTest, WrittenSettingsReadBackAndChooseTheConnection)
{
    QTemporaryDir dir;
    IniStore ini(dir.path());
    RigSettings serial;
    serial.enabled = true;
    serial.model = 1035;
    serial.port = QStringLiteral("/dev/ttyUSB0");
    serial.speed = 38400;
    // Every field written here must read back equal.
    serial.write(ini);
    const RigSettings back = RigSettings::read(ini);
    EXPECT_EQ(back, serial);
    EXPECT_EQ(back.hamlibModel(), 1035);
    EXPECT_EQ(back.hamlibPath(), QStringLiteral("/dev/ttyUSB0"));

    // A rigctld address wins over model and port: the rig is reached through Hamlib's network rig.
    RigSettings net = serial;
    // With a rigctld address set, Hamlib model 2 is used with the address as its path. Model 1035
    // and the serial port stay stored, so netBack still equals net.
    net.rigctld = QStringLiteral("127.0.0.1:4532");
    net.write(ini);
    const RigSettings netBack = RigSettings::read(ini);
    EXPECT_EQ(netBack, net);
    EXPECT_EQ(netBack.hamlibModel(), 2);
    EXPECT_EQ(netBack.hamlibPath(), QStringLiteral("127.0.0.1:4532"));
    EXPECT_TRUE(netBack.complete());
}
