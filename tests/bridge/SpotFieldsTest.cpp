// How a spot's texts are cleaned and checked before a transfer, and how the logger's version
// picks its command set.
#include "bridge/logger/SpotFields.h"
#include "bridge/logger/HamlogCommands.h"

#include <gtest/gtest.h>

using namespace qolt;

namespace {

// Turns a UTF-16 literal into a QString, so the cases can hold Japanese and full-width characters
// exactly as written.
QString S(const char16_t *text)
{
    return QString::fromUtf16(text);
}

} // namespace

TEST(SpotFieldsTest, CodesLoseTheirTagsAndTheLoggerGetsNoDoubleByteCharacters)
{
    struct Case {
        QString code;
        TransferTo to;
        QString expected;
    };
    // A tag before "#", ":" or "/" is removed, and so is a trailing "=": "JCC/1001=" leaves
    // "1001". For the logger, every double-byte character is dropped wherever it sits, so "東京都"
    // leaves an empty string. Half-width kana such as "ｱｲ" are single-byte in Shift JIS and stay.
    const Case cases[] {
        { S(u"JCC#1001"), TransferTo::Logger, S(u"1001") },
        { S(u"JCG:01001A"), TransferTo::Logger, S(u"01001A") },
        { S(u"AJA#10"), TransferTo::AwardTable, S(u"10") },
        { S(u"JCC/1001="), TransferTo::Logger, S(u"1001") },
        // Double-byte characters anywhere are dropped for the logger, kept for the award table.
        { S(u"1001あ"), TransferTo::Logger, S(u"1001") },
        { S(u"東京1001"), TransferTo::Logger, S(u"1001") },
        { S(u"10＊01"), TransferTo::Logger, S(u"1001") },
        { S(u"東京都"), TransferTo::Logger, QString() },
        { S(u"ｱｲ1001"), TransferTo::Logger, S(u"ｱｲ1001") },
        { S(u"東京1001"), TransferTo::AwardTable, S(u"東京1001") },
    };
    // The streamed input names the failing case in the test output.
    for (const Case &c : cases)
        EXPECT_EQ(CleanCode(c.code, c.to), c.expected) << c.code.toStdString();
}

TEST(SpotFieldsTest, CallsOutsideTheAllowedCharactersAreSentEmpty)
{
    // Surrounding blanks are trimmed first. A lower-case letter, an inner blank or full-width
    // letters make the whole call empty rather than partly cleaned.
    EXPECT_EQ(CheckedCall(S(u" JA1ABC/1 ")), S(u"JA1ABC/1"));
    EXPECT_EQ(CheckedCall(S(u"ja1abc")), QString());
    EXPECT_EQ(CheckedCall(S(u"JA1 ABC")), QString());
    EXPECT_EQ(CheckedCall(S(u"ＪＡ１ＡＢＣ")), QString());
}

TEST(SpotFieldsTest, APrefixBeforeTheSlashMarksDxAndTheLoggerGetsTheStationFirst)
{
    struct Case {
        QString call;
        TransferTo to;
        QString base, portable, marker;
    };
    // For the logger the station call comes first, so "KH2/JA1ABC" gives base "JA1ABC" and
    // portable "KH2". The award table keeps the written order. Only a part before the first slash
    // gives "$DX": "JA1ABC/1/P" stays "NOR" with "1/P" as its portable part, and an empty call is
    // "NOR" too.
    const Case cases[] {
        { S(u"JA1ABC"), TransferTo::Logger, S(u"JA1ABC"), QString(), S(u"NOR") },
        { S(u"JA1ABC/1"), TransferTo::Logger, S(u"JA1ABC"), S(u"1"), S(u"NOR") },
        { S(u"KH2/JA1ABC"), TransferTo::Logger, S(u"JA1ABC"), S(u"KH2"), S(u"$DX") },
        { S(u"KH2/JA1ABC"), TransferTo::AwardTable, S(u"KH2"), S(u"JA1ABC"), S(u"$DX") },
        { S(u"JA1ABC/1/P"), TransferTo::Logger, S(u"JA1ABC"), S(u"1/P"), S(u"NOR") },
        { QString(), TransferTo::Logger, QString(), QString(), S(u"NOR") },
    };
    for (const Case &c : cases) {
        const CallParts parts = SplitCall(c.call, c.to);
        EXPECT_EQ(parts.base, c.base) << c.call.toStdString();
        EXPECT_EQ(parts.portable, c.portable) << c.call.toStdString();
        EXPECT_EQ(parts.marker, c.marker) << c.call.toStdString();
    }
}

TEST(SpotFieldsTest, FrequenciesAreCheckedAndKilohertzBecomeMegahertz)
{
    struct Case {
        QString frequency, expected, mode;
    };
    // Commas are dropped first, so "14,025.0" gives "14.0250". Values of 1300 or more are read as
    // kilohertz and given four decimals: "7023.5" becomes "7.0235" and "1294500" becomes
    // "1294.5000". "1299.9" stays as megahertz. Text that is not a plain number becomes empty, and
    // its mode is empty as well.
    const Case cases[] {
        { S(u"7023.5"), S(u"7.0235"), S(u"CW") },
        { S(u" 7.100 "), S(u"7.100"), S(u"SSB") },
        { S(u"1300"), S(u"1.3000"), S(u"CW") },
        { S(u"1299.9"), S(u"1299.9"), S(u"SSB") },
        { S(u"14,025.0"), S(u"14.0250"), S(u"CW") },
        { S(u"7.03"), S(u"7.03"), S(u"CW") }, // range ends belong to the range
        { S(u"7.031"), S(u"7.031"), S(u"SSB") },
        { S(u"50.1"), S(u"50.1"), S(u"CW") },
        { S(u"3.526"), S(u"3.526"), S(u"SSB") },
        { S(u"1294500"), S(u"1294.5000"), S(u"CW") },
        { S(u"7-023"), QString(), QString() }, // not a frequency: sent empty, mode kept
        { S(u"7/023"), QString(), QString() },
        { S(u"7023k"), QString(), QString() },
    };
    for (const Case &c : cases) {
        // The mode is chosen from the checked megahertz text, not from the raw input.
        const QString mhz = CheckedFrequency(c.frequency);
        EXPECT_EQ(mhz, c.expected) << c.frequency.toStdString();
        EXPECT_EQ(ModeForFrequency(mhz), c.mode) << c.frequency.toStdString();
    }
}

TEST(SpotFieldsTest, VersionDigitsChooseTheLoggersCommandSet)
{
    struct Case {
        FileVersion version;
        int digits, protocol;
    };
    // The first three version parts are joined as decimal digits, so 4.10.0 gives 4100 and the
    // fourth part is ignored. The digits then pick the command set: 482 gives 4, 490 gives 0, and
    // 503 or 4100 give 5.
    const Case cases[] {
        { { 4, 8, 2, 0 }, 482, 4 },
        { { 4, 9, 0, 0 }, 490, 0 },
        { { 5, 0, 3, 17 }, 503, 5 },
        { { 4, 10, 0, 0 }, 4100, 5 },
    };
    for (const Case &c : cases) {
        EXPECT_EQ(hamlog::VersionDigits(c.version), c.digits);
        EXPECT_EQ(hamlog::ProtocolForVersion(c.digits), c.protocol);
    }
}
