// The country lookup as the running program keeps it: off until chosen, the settings in their own
// section, and the needed entities of a small ADIF log on each band.

#include "countries/CountryBook.h"
#include "awards/AwardLog.h"
#include "awards/AwardLogSettings.h"
#include "settings/IniStore.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace qolt;
using namespace qolt::countries;
using awards::CodeStatus;

namespace {

const QString kLog = QStringLiteral(QOLT_TEST_DATA "/countries/dx-log.adi");

// Waits until the entity log has been read (the award log first, then the entities).
void waitForLog(CountryBook &book)
{
    for (int i = 0; i < 200 && !book.answersEntities(); ++i) {
        QSignalSpy changed(&book, &CountryBook::changed);
        changed.wait(50);
    }
}

} // namespace

TEST(CountryBook, OffUntilChosenAndAnOldFileStaysAsItWas)
{
    QTemporaryDir dir;
    IniStore ini(dir.path());
    ini.write(QStringLiteral("MailConfig"), QStringLiteral("Chkout"), QStringLiteral("Sound"));
    awards::AwardLog log(ini);
    CountryBook book(ini, log, dir.path());
    book.load();
    EXPECT_FALSE(book.enabled());
    EXPECT_EQ(book.table(), nullptr);
    EXPECT_TRUE(book.countryText(QStringLiteral("W1AW"), 14025000).isEmpty());
    EXPECT_FALSE(book.info(QStringLiteral("W1AW")).found);
    EXPECT_FALSE(book.answersEntities());
    EXPECT_FALSE(ini.readOptional(kCountriesSection, QStringLiteral("Enabled")).has_value());

    ASSERT_TRUE(book.apply({ true, QStringLiteral(" pm95vq ") }));
    EXPECT_EQ(ini.read(kCountriesSection, QStringLiteral("Enabled")), u"1");
    EXPECT_EQ(ini.read(kCountriesSection, QStringLiteral("Locator")), u"pm95vq");
    EXPECT_EQ(ini.read(QStringLiteral("MailConfig"), QStringLiteral("Chkout")), u"Sound");
    EXPECT_EQ(book.version(), u"2023-05-02");
    EXPECT_TRUE(book.filePath().endsWith(u"cty.dat"));

    // Read back by a new program run.
    CountryBook again(ini, log, dir.path());
    again.load();
    EXPECT_TRUE(again.enabled());
    EXPECT_EQ(again.settings().locator, u"pm95vq");
}

TEST(CountryBook, TooltipHeadingAndTheBustedCallHint)
{
    QTemporaryDir dir;
    IniStore ini(dir.path());
    awards::AwardLog log(ini);
    CountryBook book(ini, log, dir.path());
    book.apply({ true, QStringLiteral("PM95vq") });

    const SpotCountry w1aw = book.spotCountry(QStringLiteral("W1AW"), 14.025);
    EXPECT_EQ(w1aw.info.entity, u"United States of America");
    ASSERT_TRUE(w1aw.headingDeg && w1aw.distanceKm);
    EXPECT_NEAR(*w1aw.headingDeg, 30, 15); // over the pole, north-east from Tokyo
    EXPECT_GT(*w1aw.distanceKm, 9000);
    EXPECT_FALSE(w1aw.suspect);
    EXPECT_FALSE(w1aw.status.has_value()); // no log: no mark
    const QString text = book.countryText(QStringLiteral("W1AW"), 14025000);
    EXPECT_TRUE(text.startsWith(u"United States of America (K)  NA  CQ 5  ITU 8\n")) << text.toStdString();
    EXPECT_TRUE(text.contains(u" km")) << text.toStdString();
    // A call in no entity is suspect even without a near call.
    const SpotCountry nowhere = book.spotCountry(QStringLiteral("0Q0QQQ"), 14.025);
    EXPECT_TRUE(nowhere.suspect);
    EXPECT_TRUE(nowhere.text().contains(u"?"));
    // At sea is no busted call.
    EXPECT_FALSE(book.spotCountry(QStringLiteral("W1AW/MM"), 14.025).suspect);

    // An empty locator shows no heading.
    book.apply({ true, QString() });
    EXPECT_FALSE(book.spotCountry(QStringLiteral("W1AW"), 14.025).headingDeg.has_value());
    EXPECT_FALSE(book.countryText(QStringLiteral("W1AW"), 14025000).contains(u" km"));
}

TEST(CountryBook, NeededEntitiesFromAnAdifLogPerBand)
{
    QTemporaryDir dir;
    IniStore ini(dir.path());
    awards::writeLogFiles(ini, { kLog });
    awards::AwardLog log(ini);
    CountryBook book(ini, log, dir.path());
    book.apply({ true, QStringLiteral("PM95") });
    log.load();
    waitForLog(book);
    ASSERT_TRUE(book.answersEntities());

    const struct {
        const char *call;
        double mhz;
        std::optional<CodeStatus> status;
        const char *mark;
    } cases[] = {
        { "K5XYZ", 14.025, CodeStatus::Confirmed, "" }, // DXCC field 291, QSL received
        { "K5XYZ", 7.025, CodeStatus::Needed, "未交信 DXCC (7 MHz)" },
        { "G4AAA", 14.2, CodeStatus::WorkedOnly, "未確認 DXCC (14 MHz)" }, // looked up from CALL
        { "DL2AAA", 7.074, CodeStatus::Confirmed, "" },
        { "DL2AAA", 14.074, CodeStatus::Needed, "未交信 DXCC (14 MHz)" },
        { "F5XYZ", 14.01, CodeStatus::WorkedOnly, "未確認 DXCC (14 MHz)" }, // the DXCC field beats the call
        { "XX9ABC", 14.01, CodeStatus::Needed, "未交信 DXCC (14 MHz)" }, // XX9 Macao, not in the log
        { "VK2ABC", 9.0, std::nullopt, "" }, // on no band
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.call);
        const SpotCountry spot = book.spotCountry(QString::fromLatin1(c.call), c.mhz);
        EXPECT_EQ(spot.status, c.status);
        EXPECT_EQ(spot.markText(), QString::fromUtf8(c.mark));
    }
    // The wait list's "NEW": overseas stations by entity, Japanese ones have nothing to say here.
    EXPECT_EQ(book.entityStatus(QStringLiteral("DL2AAA"), 14.074), CodeStatus::Needed);
    EXPECT_EQ(book.entityStatus(QStringLiteral("DL2AAA"), 7.074), CodeStatus::Confirmed);
    EXPECT_FALSE(book.entityStatus(QStringLiteral("JA1ZZZ"), 21.0).has_value());
    EXPECT_FALSE(book.entityStatus(QStringLiteral("JD1ABC"), 21.0).has_value());

    // Switched off: nothing is answered.
    book.apply({ false, QString() });
    EXPECT_FALSE(book.answersEntities());
    EXPECT_FALSE(book.entityStatus(QStringLiteral("DL2AAA"), 14.074).has_value());
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
