/*
 * Checks NarrowWidth, which folds full-width letters, digits, punctuation and katakana to their
 * half-width forms. It is tested first on hand-picked cases, then against the narrow.txt table
 * read by readTextTable. Last comes a sweep over every single byte and every lead/trail pair that
 * CP932 accepts, so characters the table leaves out are proven to pass through unchanged.
 */
#include "platform/text/Narrow.h"
#include "platform/text/Cp932.h"
#include "tests/platform/text/TextTables.h"

#include <gtest/gtest.h>

#include <set>

using namespace qolt;

TEST(NarrowTest, FoldsFullWidthFormsAsTheJapaneseSystemDoes)
{
    struct Case {
        const char16_t *in;
        const char16_t *out;
    } cases[] = {
        { u"［７０２５．０］", u"[7025.0]" },
        { u"ＪＡ１ＡＢＣ／１", u"JA1ABC/1" },
        { u"ＪＣＣ＃１００１　ＣＷ", u"JCC#1001 CW" },
        { u"ガギグパピヴヾ", u"ｶﾞｷﾞｸﾞﾊﾟﾋﾟｳﾞヽﾞ" },
        { u"「移動」、。・", u"｢移動｣､｡・" },
        { u"“ＱＲＶ”‘ｏｋ’", u"\"QRV\"'ok'" },
        { u"＼１００￥２００￤￣", u"＼100\\200|￣" },
        { u"ひらがな東京都↓□", u"ひらがな東京都↓□" },
        { u"ｶﾞ already half", u"ｶﾞ already half" },
        { u"", u"" },
    };
    // Voiced kana split into a half-width base plus a separate half-width sound mark, so ガ (one
    // unit) becomes ｶﾞ (two). ヾ has no half-width base, so it keeps ヽ and only its mark is
    // narrowed.
    for (const Case &c : cases)
        EXPECT_EQ(NarrowWidth(QString::fromUtf16(c.in)), QString::fromUtf16(c.out))
            << QString::fromUtf16(c.in).toStdString();
}

// Every character CP932 text can hold: those the Windows table changes give its result as CP932
// writes it, every other one stays.
TEST(NarrowTest, MatchesTheWindowsTableForEveryCp932Character)
{
    const QList<TextRow> rows = readTextTable("narrow.txt");
    ASSERT_FALSE(rows.isEmpty());
    // changed collects the first unit of every table key, so the sweep below checks only the
    // characters the table does not list.
    std::set<char16_t> changed;
    for (const TextRow &row : rows) {
        EXPECT_EQ(unitsOf(NarrowWidth(row.keyText())), unitsOf(row.text())) << "U+" << row.key.toStdString();
        changed.insert(row.keyText().at(0).unicode());
    }
    for (int lead = 0; lead < 256; ++lead) {
        for (int trail = 0; trail < 256; ++trail) {
            // A byte that is not a lead byte is a character by itself, so its inner loop runs once
            // with trail 0 and then stops.
            if (!isCp932LeadByte(lead) && trail > 0)
                break;
            if (isCp932LeadByte(lead) && !isCp932TrailByte(trail))
                continue;
            const QByteArray bytes
                = isCp932LeadByte(lead) ? cp932Bytes(lead, trail) : QByteArray(1, char(lead));
            const QString c = fromCp932(bytes);
            // Characters listed in the table were already checked above; every other CP932
            // character must come out of NarrowWidth unchanged.
            if (!changed.count(c.at(0).unicode())) {
                EXPECT_EQ(unitsOf(NarrowWidth(c)), unitsOf(c)) << bytes.toHex().toStdString();
            }
        }
    }
}
