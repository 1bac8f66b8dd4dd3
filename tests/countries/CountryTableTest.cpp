// The country file as Debian ships it: the call forms that decide an entity, the overrides, the
// version entry, and a damaged file.

#include "countries/CountryTable.h"
#include "countries/CountryFiles.h"
#include "countries/MasterCalls.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace qolt::countries;

namespace {

const CountryTable &debianTable()
{
    static const CountryTable table = [] {
        const CountryFiles files = loadCountryFiles(QString(), kSystemCountryFolder);
        return files.table ? *files.table : CountryTable();
    }();
    return table;
}

struct Case {
    const char *call;
    const char *entity; // "" for no entity
    const char *prefix;
    int cqZone; // 0: not checked
};

} // namespace

TEST(CountryTable, TheDebianFileAnswersTheCallFormsPeersGetWrong)
{
    const CountryTable &table = debianTable();
    ASSERT_FALSE(table.isEmpty()) << "hamradio-files is not installed (scripts/setup.sh installs it)";
    ASSERT_TRUE(table.hasDxccNumbers());
    const Case cases[] = {
        { "JA1ABC", "Japan", "JA", 25 },
        { "JA1ABC/5", "Japan", "JA", 25 }, // area digit: still Japan
        { "7K4XYZ", "Japan", "JA", 25 },
        { "W1AW", "United States of America", "K", 5 },
        { "W1AW/P", "United States of America", "K", 5 }, // portable suffixes keep the home entity
        { "W1AW/M", "United States of America", "K", 5 },
        { "W1AW/QRP", "United States of America", "K", 5 },
        { "W1AW/6", "United States of America", "K", 3 }, // the area digit picks the W6 zone
        { "W6ABC", "United States of America", "K", 3 }, // a prefix's (CQ) override
        { "KH6XX/W0", "United States of America", "K", 0 }, // the prefix side decides
        { "W0/KH6XX", "United States of America", "K", 0 },
        { "VE1ABC/VP9", "Bermuda", "VP9", 5 },
        { "DL/G3ABC", "Fed. Rep. of Germany", "DL", 14 },
        { "F/ON4XX/P", "France", "F", 14 },
        { "KH6ABC", "Hawaii", "KH6", 31 },
        { "UA9ABC", "Asiatic Russia", "UA9", 0 },
        { "UA9ABC/1", "European Russia", "UA", 16 }, // area digit after the call changes entity
        { "UA9ABC/P/1", "European Russia", "UA", 16 }, // ... also after a suffix
        { "UA1ABC/9", "Asiatic Russia", "UA9", 0 },
        { "3Y0J", "Bouvet", "3Y/b", 38 }, // 3Y is shared: exact entries pick the island
        { "3Y0X", "Peter 1 Island", "3Y/p", 12 },
        { "3Y0K", "Antarctica", "CE9", 0 }, // ... any other 3Y call is Antarctica
        { "3D2C", "Conway Reef", "3D2/c", 32 }, // only the exact entry overrides the prefix
        { "3D2CA", "Fiji", "3D2", 32 },
        { "3D2AG/P", "Rotuma Island", "3D2/r", 32 }, // an exact entry with its suffix
        { "IT9ABC", "Italy", "I", 15 }, // Sicily counts for Italy
        { "4U1VIC", "Austria", "OE", 15 }, // the Vienna centre counts for Austria
        { "  ja1abc ", "Japan", "JA", 25 }, // case and blanks
        { "W1AW/MM", "", "", 0 }, // at sea: no entity
        { "JA1ABC/AM", "", "", 0 },
        { "", "", "", 0 },
        { "0000", "", "", 0 },
        { "JA1ÄBC", "", "", 0 },
        { "////", "", "", 0 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.call);
        const CountryInfo info = table.lookup(QString::fromUtf8(c.call));
        EXPECT_EQ(info.found, *c.entity != '\0');
        EXPECT_EQ(info.entity, QString::fromLatin1(c.entity));
        EXPECT_EQ(info.prefix, QString::fromLatin1(c.prefix));
        if (c.cqZone) {
            EXPECT_EQ(info.cqZone, c.cqZone);
        }
    }
    EXPECT_TRUE(table.lookup(u"W1AW/MM").maritime);
}

TEST(CountryTable, PlacesAreEastPositiveAndNumbersComeFromTheCsv)
{
    const CountryTable &table = debianTable();
    ASSERT_FALSE(table.isEmpty());
    const CountryInfo japan = table.lookup(u"JA1ABC");
    EXPECT_NEAR(japan.longitude, 138.38, 0.01); // the file writes -138.38: west positive
    EXPECT_NEAR(japan.latitude, 36.40, 0.01);
    EXPECT_EQ(japan.continent, u"AS");
    EXPECT_EQ(japan.ituZone, 45);
    EXPECT_EQ(japan.dxcc, 339);
    EXPECT_EQ(japan.entityKey(), u"339");
    EXPECT_NEAR(table.lookup(u"W1AW").longitude, -91.87, 0.01);
    // The Sicily place and zones stay Sicily's while the entity is Italy's.
    const CountryInfo sicily = table.lookup(u"IT9ABC");
    EXPECT_EQ(sicily.dxcc, 248);
    EXPECT_NEAR(sicily.latitude, 37.5, 0.01);
    // The <lat/lon> override of a prefix.
    EXPECT_EQ(table.version(), u"2023-05-02");
    EXPECT_EQ(table.versionEntity(), u"Serbia");
}

TEST(CountryTable, OverridesAndDamagedRecords)
{
    const QByteArray text = "Testland:  10:  20:  EU:  50.00:  -10.00:  -1.0:  T0:\n"
                            "    T0,T1(11)[21]<40.5/-20.25>{AF}~-3.0~,=T0ZZ(12);\n"
                            "Broken:  xx:  20:  EU:  1:  1:  1:  B0:\n    B0;\n"
                            "Short: 1: 2:\n";
    QString error;
    CountryTable table = CountryTable::parse(text, &error);
    EXPECT_TRUE(error.isEmpty());
    EXPECT_EQ(table.entityCount(), 1);
    const CountryInfo plain = table.lookup(u"T0ABC");
    EXPECT_EQ(plain.cqZone, 10);
    EXPECT_NEAR(plain.longitude, 10.0, 1e-6);
    const CountryInfo over = table.lookup(u"T1ABC");
    EXPECT_EQ(over.cqZone, 11);
    EXPECT_EQ(over.ituZone, 21);
    EXPECT_NEAR(over.latitude, 40.5, 1e-4);
    EXPECT_NEAR(over.longitude, 20.25, 1e-4);
    EXPECT_EQ(over.continent, u"AF");
    EXPECT_NEAR(over.utcOffset, -3.0, 1e-6);
    EXPECT_EQ(table.lookup(u"T0ZZ").cqZone, 12);
    EXPECT_FALSE(table.lookup(u"B0ABC").found);
    EXPECT_EQ(plain.dxcc, 0);
    EXPECT_EQ(plain.entityKey(), u"T0"); // without numbers the prefix is the key

    CountryTable::parse("nothing of the kind", &error);
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(CountryTable::parse(QByteArray(), &error).lookup(u"JA1ABC").found);
}

TEST(CountryFiles, ANewerFileInTheProgramFolderIsPreferred)
{
    QTemporaryDir dir;
    const auto write = [&](const QString &name, const QByteArray &text) {
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    };
    write(QStringLiteral("CTY.DAT"),
        "Japan:  25:  45:  AS:  36.40:  -138.38:  -9.0:  JA:\n    JA,=VER20990101;\n");
    CountryFiles files = loadCountryFiles(dir.path(), kSystemCountryFolder);
    ASSERT_TRUE(files.table);
    EXPECT_EQ(files.tablePath, dir.filePath(QStringLiteral("CTY.DAT")));
    EXPECT_EQ(files.table->version(), u"2099-01-01");
    EXPECT_EQ(files.table->lookup(u"JA1ABC").dxcc, 339); // numbers from Debian's cty.csv
    EXPECT_FALSE(files.masterCalls->isEmpty()); // Debian's MASTER.SCP

    // An older one is left aside; a damaged one too.
    write(QStringLiteral("CTY.DAT"),
        "Japan:  25:  45:  AS:  36.40:  -138.38:  -9.0:  JA:\n    JA,=VER20000101;\n");
    files = loadCountryFiles(dir.path(), kSystemCountryFolder);
    EXPECT_EQ(files.tablePath, kSystemCountryFolder + QStringLiteral("/cty.dat"));
    write(QStringLiteral("CTY.DAT"), "garbage");
    files = loadCountryFiles(dir.path(), kSystemCountryFolder);
    EXPECT_EQ(files.tablePath, kSystemCountryFolder + QStringLiteral("/cty.dat"));

    // No file anywhere: no table, and a reason.
    files = loadCountryFiles(dir.filePath(QStringLiteral("none")), dir.filePath(QStringLiteral("none")));
    EXPECT_FALSE(files.table);
    EXPECT_FALSE(files.error.isEmpty());
}

TEST(MasterCalls, OneCharacterAwayGivesTheLikelyCall)
{
    const MasterCalls calls = MasterCalls::parse("# comment\nJA1ABC\nW1AW\nDL1XYZ\r\nK1ABCD\n");
    EXPECT_EQ(calls.size(), 4);
    EXPECT_TRUE(calls.contains(QStringLiteral("dl1xyz")));
    const struct {
        const char *call, *likely;
    } cases[] = {
        { "JA1ABC", "" }, // in the list
        { "JA1ABD", "JA1ABC" }, // one changed
        { "JA1BAC", "JA1ABC" }, // two swapped
        { "W1AWW", "W1AW" }, // one added
        { "K1ABC", "K1ABCD" }, // one dropped
        { "VK2XYZ", "" }, // nothing near
        { "", "" },
    };
    for (const auto &c : cases)
        EXPECT_EQ(calls.nearCall(QString::fromLatin1(c.call)), QString::fromLatin1(c.likely)) << c.call;

    const MasterCalls debian = MasterCalls::readFile(kSystemCountryFolder + QStringLiteral("/MASTER.SCP"));
    EXPECT_GT(debian.size(), 50000);
    EXPECT_TRUE(debian.contains(QStringLiteral("W1AW")));
    EXPECT_TRUE(debian.nearCall(QStringLiteral("W1AW")).isEmpty());
}
