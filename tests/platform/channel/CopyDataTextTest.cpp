// The copy-data text as the logger and the award table read it: a blank-padded 256-character
// field and a NUL, with a length the receiver can never read past.
#include "platform/channel/CopyDataText.h"

#include "platform/text/Cp932.h"

#include <gtest/gtest.h>

using namespace qolt;

TEST(CopyDataTextTest, LengthCountsCharactersOrTwoBytesEachAndNeverCutsTheText)
{
    struct Case {
        QString text;
        LengthRule rule;
        quint32 cbData;
    };
    const Case cases[] {
        { QStringLiteral("JA1ABC"), LengthRule::Characters, 6 },
        { QStringLiteral("JA1ABC   "), LengthRule::Characters, 6 },
        { QString(), LengthRule::Characters, 0 },
        { QStringLiteral("$DX"), LengthRule::Bytes, 6 },
        { QStringLiteral("東京都"), LengthRule::Bytes, 6 },
        { QString(), LengthRule::Bytes, 0 },
        // Characters would cut the CP932 text short: the whole text is counted.
        { QStringLiteral("JA1ABC/1+東京+NOR+7.0235+"), LengthRule::Characters, 25 },
        { QString(300, u'A'), LengthRule::Characters, 256 },
        { QString(300, u'A'), LengthRule::Bytes, 512 },
    };
    for (const Case &c : cases) {
        const CopyDataText data = MakeCopyDataText(c.text, c.rule);
        EXPECT_EQ(data.cbData, c.cbData) << c.text.toStdString();
        EXPECT_GE(data.bytes.size(), qsizetype(data.cbData)) << c.text.toStdString();
        // The field and its NUL come first; anything after is NUL.
        const QByteArray field = toCp932(c.text.left(256).leftJustified(256, u' '));
        EXPECT_TRUE(data.bytes.startsWith(QByteArray(field).append('\0'))) << c.text.toStdString();
        EXPECT_EQ(data.bytes.mid(field.size()).count('\0'), data.bytes.size() - field.size());
    }
}
