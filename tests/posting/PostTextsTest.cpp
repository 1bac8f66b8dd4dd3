// The texts of a post: tagged code, site frequency, board remarks, message, form values and the
// J-Cluster refusal.

#include "posting/PostTexts.h"
#include "platform/text/Cp932.h"
#include "posting/FormValue.h"

#include <QByteArray>

#include <gtest/gtest.h>

namespace posting = qolt::posting;

TEST(PostTexts, TaggedCodeByLength)
{
    const struct {
        const char16_t *code, *tagged;
    } cases[] = {
        { u"1001", u"JCC#1001" },
        { u"10001", u"JCG#10001" },
        { u"10001A", u"JCG#10001A" },
        { u"123456", u"AJA#123456" },
        { u"12", u"" },
        { u"", u"" },
        { u"1234567", u"" },
        { u"12345B", u"JCG#12345B" },
    };
    for (const auto &c : cases)
        EXPECT_EQ(posting::taggedCode(QString::fromUtf16(c.code)), QString::fromUtf16(c.tagged))
            << QString::fromUtf16(c.code).toStdString();
}

TEST(PostTexts, SiteFrequencyIsKilohertzWithOneDecimalBelow1300)
{
    const struct {
        const char *freq, *site;
    } cases[] = {
        { "7025.5", "7025.5" }, // commas were removed before: 1300 and more stays as typed
        { "7.0255", "7025.5" },
        { "14.195", "14195.0" },
        { "7.025", "7025.0" },
        { "1299.9", "1299900.0" },
        { "1300", "1300" },
        { "144300", "144300" },
        { "430.1", "430100.0" },
        { "0.1357", "135.7" },
    };
    for (const auto &c : cases)
        EXPECT_EQ(posting::siteFrequency(QString::fromLatin1(c.freq)), QString::fromLatin1(c.site)) << c.freq;
}

TEST(PostTexts, MessageJoinsNonEmptyPartsWithOneBlank)
{
    EXPECT_EQ(posting::postMessage(u"7025.5"_qs, u"JA2XYZ"_qs, u"JCC#1001"_qs, u"599"_qs),
        u"7025.5 JA2XYZ JCC#1001 599"_qs);
    EXPECT_EQ(posting::postMessage(u"7025.5"_qs, u"JA2XYZ"_qs, {}, {}), u"7025.5 JA2XYZ "_qs);
    EXPECT_EQ(posting::postMessage(u"7025.5"_qs, {}, {}, u"CQ"_qs), u"7025.5 CQ"_qs);
    EXPECT_EQ(posting::boardRemarks(u"A&B=C&&"_qs), u"A＆B＝C＆＆"_qs);
}

// A value sent as form data reads back, decoded as the sites decode it, as the very text typed,
// and never adds a key or cuts the request.
TEST(FormValue, ReadsBackAsTypedAndStaysOneValue)
{
    const QString values[] = {
        u"A&B=C"_qs,
        u"50% off + more #1"_qs,
        u"東京都千代田区"_qs,
        u"表示ソ能"_qs, // trail byte "\"
        u"JA1ABC/1"_qs,
        u"A＆B＝C"_qs,
        u"a\"b<c>d"_qs,
        u"line\r\nbreak\t"_qs,
        u"ｶﾀｶﾅ"_qs,
    };
    for (const QString &value : values) {
        const QString encoded = qolt::formValue(value);
        const QByteArray bytes = encoded.toLatin1();
        for (const char bad : { ' ', '&', '=', '+', '#', '\\', '|', '\r', '\n' })
            EXPECT_FALSE(bytes.contains(bad)) << encoded.toStdString();
        for (const char c : bytes)
            EXPECT_LT(static_cast<unsigned char>(c), 0x80);
        EXPECT_EQ(qolt::fromCp932(QByteArray::fromPercentEncoding(bytes)), value) << encoded.toStdString();
    }
    EXPECT_EQ(qolt::formValue(u"JA1ABC/1 7025.5"_qs), u"JA1ABC/1%207025.5"_qs);
    EXPECT_EQ(qolt::formValue(u"東"_qs), u"%93%8C"_qs);
}

TEST(PostTexts, JClusterRefusalIsTheTextBetweenFirstBrAndInput)
{
    EXPECT_EQ(posting::jclusterRefusal(
                  u"<html><body>エラー<br>Call sign is wrong<BR>再入力<br><br><input type=button></body>"_qs),
        u"CALL SIGN IS WRONG\n再入力"_qs);
    // Success pages: no "<INPUT" after the first "<BR>", or none at all.
    EXPECT_EQ(
        posting::jclusterRefusal(u"<HTML><BODY>受け付けました。<BR><A HREF=x>戻る</A></BODY>"_qs), u""_qs);
    EXPECT_EQ(posting::jclusterRefusal(u"<HTML><BODY>OK</BODY></HTML>"_qs), u""_qs);
    EXPECT_EQ(posting::jclusterRefusal({}), u""_qs);
    // An "<INPUT" right after "<BR>" leaves nothing between them: no refusal.
    EXPECT_EQ(posting::jclusterRefusal(u"X<BR><INPUT>"_qs), u""_qs);
}
