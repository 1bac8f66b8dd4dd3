#include "platform/text/Narrow.h"

#include <gtest/gtest.h>

using namespace qolt;

TEST(NarrowTest, FoldsFullWidthFormsAsTheJapaneseSystemDoes)
{
    struct Case {
        const char16_t *in;
        const char16_t *out;
    } cases[] = {
        { u"［７０２５．０］", u"[7025.0]" },
        { u"ＪＡ１ＡＢＣ／１", u"JA1ABC/1" },
        { u"ｊａ１ａｂｃ", u"ja1abc" },
        { u"ＪＣＣ＃１００１　ＣＷ", u"JCC#1001 CW" },
        { u"＆＝％＋－", u"&=%+-" },
        { u"ガギグゲゴパピプペポヴ", u"ｶﾞｷﾞｸﾞｹﾞｺﾞﾊﾟﾋﾟﾌﾟﾍﾟﾎﾟｳﾞ" },
        { u"アイウエオン", u"ｱｲｳｴｵﾝ" },
        { u"ァィゥェォッャュョヲー", u"ｧｨｩｪｫｯｬｭｮｦｰ" },
        { u"「移動」、。・", u"｢移動｣､｡･" },
        { u"ひらがな東京都", u"ひらがな東京都" },
        { u"ｶﾞ already half", u"ｶﾞ already half" },
        { u"↓□", u"↓□" },
        { u"", u"" },
    };
    for (const Case &c : cases)
        EXPECT_EQ(NarrowWidth(QString::fromUtf16(c.in)), QString::fromUtf16(c.out))
            << QString::fromUtf16(c.in).toStdString();
}
