/*
 * Checks the ssbpost helpers that turn a board URL into its id and posting address and build each
 * board's form body. Each body's keys are checked in order, and its values decode back to the
 * exact text typed.
 */
#include "posting/SsbBoardPost.h"

#include "FormFields.h"

#include <gtest/gtest.h>

using namespace qolt;

TEST(SsbBoardPost, BoardIdAndPostingAddress)
{
    EXPECT_EQ(ssbpost::boardId(u"http://host/ssbboard/?ssb"_qs), u"ssb");
    // A path URL gives its last segment minus the first letter, and a trailing slash gives an
    // empty id.
    EXPECT_EQ(ssbpost::boardId(u"http://host/bbs/xabc"_qs), u"abc");
    EXPECT_EQ(ssbpost::boardId(u"http://host/bbs/"_qs), QString());
    // The posting address is the board URL with "/" appended.
    EXPECT_EQ(ssbpost::postingUrl(u"http://host/ssbboard/?ssb"_qs), u"http://host/ssbboard/?ssb/");
}

// Each body in the order its board reads it; values arrive as the very text typed.
TEST(SsbBoardPost, BodiesCarryTheirKeysInOrderAndDecodeToTheTextTyped)
{
    // The delete key "k&y=1" keeps its '&' and '=' after decoding, and the colour index 4 is sent
    // as "4".
    const QByteArray post
        = ssbpost::postBody(u"ssb"_qs, u"k&y=1"_qs, u"JA1XYZ"_qs, 4, u"7065 JA1ABC 移動中 A＆B"_qs)
              .toLatin1();
    EXPECT_EQ(formKeys(post),
        QStringList({ u"id"_qs, u"a"_qs, u"p"_qs, u"del"_qs, u"nm"_qs, u"cl"_qs, u"msg"_qs }));
    EXPECT_EQ(formField(post, u"a"_qs), u"w");
    EXPECT_EQ(formField(post, u"p"_qs), u"0");
    EXPECT_EQ(formField(post, u"del"_qs), u"k&y=1");
    EXPECT_EQ(formField(post, u"cl"_qs), u"4");
    EXPECT_EQ(formField(post, u"msg"_qs), u"7065 JA1ABC 移動中 A＆B");

    // The delete body is plain text with no encoding, in the order nb, dk, id, a=d.
    EXPECT_EQ(ssbpost::deleteBody(u"123"_qs, u"key"_qs, u"ssb"_qs).toLatin1(), "nb=123&dk=key&id=ssb&a=d");

    // Trims the outer spaces and turns '%', '&' and '=' into full-width forms, keeping inner
    // spaces.
    const QString message = ssbpost::ajanetMessage(u"  50% A&B=C 表示  "_qs);
    EXPECT_EQ(message, u"50％ A＆B＝C 表示");
    const QByteArray ajanet = ssbpost::ajanetBody(u"dk"_qs, u"JA1XYZ"_qs, message).toLatin1();
    EXPECT_EQ(formKeys(ajanet),
        QStringList(
            { u"comd"_qs, u"code"_qs, u"m_id"_qs, u"m_did"_qs, u"l_name"_qs, u"l_col2"_qs, u"l_comt"_qs }));
    EXPECT_EQ(formField(ajanet, u"code"_qs), u"5tQm8XrZ");
    EXPECT_EQ(formField(ajanet, u"m_id"_qs), u"boardid7");
    EXPECT_EQ(formField(ajanet, u"l_col2"_qs), u"0000ff");
    EXPECT_EQ(formField(ajanet, u"l_comt"_qs), message);

    const QByteArray bye = ssbpost::chatSignOutBody(u"山田 JA1XYZ"_qs).toLatin1();
    // This body begins with '&' and has room and mode set before the name.
    EXPECT_TRUE(bye.startsWith("&room=jx2bbb&mode=bye&name="));
    EXPECT_EQ(formField(bye, u"name"_qs), u"山田 JA1XYZ");
}
