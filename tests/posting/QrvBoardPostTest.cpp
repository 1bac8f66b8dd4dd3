/*
 * Checks the pieces that build a QRV board post: the area-code tag chosen by code length, the
 * message texts for the two boards, and the form code taken from the board page. It also covers
 * the request bodies with their field order and the stored form of delete keys. Bodies are read
 * back with formKeys and formField, which decode them as the board does, so each value can be
 * compared with the text typed.
 */
#include "posting/QrvBoardPost.h"

#include "FormFields.h"

#include <gtest/gtest.h>

using namespace qolt;

TEST(QrvBoardPost, AreaCodeTextByLength)
{
    // Four digits give JCC#, five digits or five plus a letter give JCG#, and six give AJA#.
    // Blanks around the code are trimmed first, any other length gives an empty text, and each tag
    // ends with one blank.
    const std::pair<const char16_t *, const char16_t *> cases[]
        = { { u"1001", u"JCC#1001 " }, { u"10001", u"JCG#10001 " }, { u"10001A", u"JCG#10001A " },
              { u"100101", u"AJA#100101 " }, { u" 1001 ", u"JCC#1001 " }, { u"123", u"" }, { u"", u"" } };
    for (const auto &[code, text] : cases)
        EXPECT_EQ(qrvpost::areaCodeText(QString::fromUtf16(code)), QString::fromUtf16(text));
}

TEST(QrvBoardPost, MessagesOfBothBoards)
{
    // boardMessage trims the frequency and remarks and turns %, & and = into their full-width
    // forms.
    EXPECT_EQ(qrvpost::boardMessage(u" 7012 "_qs, u"JA1ABC/1"_qs, u"1001"_qs, u" 50% A&B=C "_qs),
        u"7012 JA1ABC/1 JCC#1001 50％ A＆B＝C"_qs);
    // A code too short for a tag adds nothing, and empty parts leave no stray blank.
    EXPECT_EQ(qrvpost::boardMessage({}, {}, u"123"_qs, u"CQ"_qs), u"CQ"_qs);
    // The CW board: commas out of the frequency, ten characters of the call, "%" stays.
    EXPECT_EQ(qrvpost::cwBoardMessage(u"7,012.5"_qs, u"JA1ABC/1234567"_qs, u"100101"_qs, u"50% A&B"_qs),
        u"7012.5 JA1ABC/123 AJA#100101 50% A＆B"_qs);
}

TEST(QrvBoardPost, FormCodeIsTakenFromThePageAsReceived)
{
    const QString page = u"<input type=\"hidden\" name=\"code\" value=\"Qb7x2K9m\">"_qs;
    // formCode receives the page both as received and upper-cased, and returns the value in its
    // original case; without the field it returns a null string.
    EXPECT_EQ(qrvpost::formCode(page, page.toUpper()), u"Qb7x2K9m"_qs);
    EXPECT_EQ(qrvpost::formCode(u"<p>no form</p>"_qs, u"<P>NO FORM</P>"_qs), QString());
}

// The board reads the body's fields in this order and decodes each value to the bytes typed.
TEST(QrvBoardPost, BodiesCarryTheirKeysInOrderAndDecodeToTheTextTyped)
{
    const QString message = qrvpost::boardMessage(u"7012"_qs, u"JA1ABC"_qs, u"1001"_qs, u"移動中 A&B"_qs);
    const QByteArray post
        = qrvpost::postBody(u"Qb7x2K9m"_qs, u"JA1XYZ"_qs, message, 4, u"k&y=1"_qs).toLatin1();
    EXPECT_EQ(formKeys(post),
        QStringList({ u"comd"_qs, u"code"_qs, u"m_id"_qs, u"m_did"_qs, u"l_pnum"_qs, u"l_name"_qs,
            u"l_mail"_qs, u"l_comt"_qs, u"l_col2"_qs, u"l_delkey"_qs }));
    EXPECT_EQ(formField(post, u"comd"_qs), u"send");
    EXPECT_EQ(formField(post, u"m_id"_qs), u"boardid8");
    EXPECT_EQ(formField(post, u"m_did"_qs), u"08");
    EXPECT_EQ(formField(post, u"l_pnum"_qs), u"1");
    EXPECT_EQ(formField(post, u"l_mail"_qs), u"\"");
    EXPECT_EQ(formField(post, u"l_comt"_qs), u"7012 JA1ABC JCC#1001 移動中 A＆B");
    EXPECT_EQ(formField(post, u"l_col2"_qs), u"33cc33");
    EXPECT_EQ(formField(post, u"l_delkey"_qs), u"k&y=1");

    const QByteArray del = qrvpost::deleteBody(u"123"_qs, u"key"_qs).toLatin1();
    // The delete body is compared as exact bytes: fixed keys in this order, with l_comt and l_col2
    // left empty.
    EXPECT_EQ(del, "comd=delete&m_id=boardid8&m_did=08&l_name=123&l_comt=&l_col2=&l_delkey=key");
    EXPECT_EQ(formField(qrvpost::cwBoardBody(u"JA1XYZ"_qs, u"7012 JA1ABC CQ"_qs).toLatin1(), u"m"_qs),
        u"7012 JA1ABC CQ");
}

TEST(QrvBoardPost, PostNumbersAndStoredDeleteKeys)
{
    // isPostNumber accepts ASCII digits only; full-width digits fail.
    EXPECT_TRUE(qrvpost::isPostNumber(u"123"_qs));
    EXPECT_FALSE(qrvpost::isPostNumber(u"12a"_qs));
    EXPECT_FALSE(qrvpost::isPostNumber(u"１２"_qs));
    // The stored key is the typed key with QOLT appended, and reading it back strips that ending;
    // a text without the ending gives a null string.
    EXPECT_EQ(qrvpost::storedDeleteKey(u"abc"_qs), u"abcQOLT");
    EXPECT_EQ(qrvpost::deleteKeyFromStore(u"abcQOLT"_qs), u"abc");
    EXPECT_EQ(qrvpost::deleteKeyFromStore(u"QOL"_qs), QString());
}
