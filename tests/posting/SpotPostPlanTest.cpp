// What a post or withdraw sends, worked out from the panel's values, for every destination.

#include "posting/SpotPostPlan.h"
#include "tests/posting/FormFields.h"

#include <QUrl>

#include <gtest/gtest.h>

using qolt::JClusterPostState;
using qolt::PostAddresses;
using qolt::PostFields;
using qolt::PostPlan;
using qolt::SiteRequest;
using qolt::Source;
using qolt::sourceFromNumber;

namespace {

// Each destination's address is only compared as a string with the URL the plan picks. Aggregate
// order fills the DX Summit address, then the CW, 50 and 144 boards, then the J-Cluster base.
const PostAddresses kSites { u"http://127.0.0.1:1/dx/cgi-bin/spotin2.sh"_qs, u"http://127.0.0.1:1/cw.cgi"_qs,
    u"http://127.0.0.1:1/rt50.cgi"_qs, u"http://127.0.0.1:1/rt144.cgi"_qs, u"http://127.0.0.1:1/jc"_qs };

// These are the panel values every case starts from. The frequency carries a thousands comma, and
// the remarks hold '&' and '=' to show how each site escapes them. savedCall and savedPlace equal
// the own fields, because a cleared savedCall makes a board post stop silently.
PostFields fields(const QString &source)
{
    PostFields f;
    f.frequency = u"7,025.5"_qs;
    f.call = u"JA2XYZ"_qs;
    f.areaCode = u"1001"_qs;
    f.remarks = u"A&B=C"_qs;
    f.ownCall = u"JA1ABC"_qs;
    f.ownPlace = u"東京都"_qs;
    f.savedCall = u"JA1ABC"_qs;
    f.savedPlace = u"東京都"_qs;
    f.modeIndex = 2;
    f.sourceNumber = sourceFromNumber(source);
    return f;
}

// Takes everything after the first '?'. With no '?', indexOf gives -1, so mid(0) returns the whole
// URL. toLatin1 is safe only because the query is already percent-encoded ASCII.
QByteArray queryOf(const SiteRequest &request)
{
    return request.url.mid(request.url.indexOf(u'?') + 1).toLatin1();
}

} // namespace

TEST(SpotPostPlan, RemarksReachBoardsFullWidthAndTheOtherSitesAsTyped)
{
    JClusterPostState state;
    // Source "2" goes to the DX Summit form as a POST to its address.
    const PostPlan dx = planPost(fields(u"2"_qs), kSites, state);
    ASSERT_EQ(dx.request.kind, SiteRequest::Kind::Post);
    EXPECT_EQ(dx.request.url, kSites.dxSummitPost);
    const QByteArray dxBody = dx.request.body.toLatin1();
    EXPECT_EQ(formKeys(dxBody),
        (QStringList { u"mycall"_qs, u"dxcall"_qs, u"freq"_qs, u"info"_qs, u"Submit!"_qs }));
    EXPECT_EQ(formField(dxBody, u"info"_qs), u"A&B=C"_qs);
    // The comma is removed: "7,025.5" is sent as "7025.5".
    EXPECT_EQ(formField(dxBody, u"freq"_qs), u"7025.5"_qs);
    // After decoding, info reads "A&B=C" with no escaping of its own. formField still finds it as
    // one value, so the '&' and '=' are percent-encoded in the raw body.
    EXPECT_EQ(decodedText(dxBody), u"mycall=JA1ABC&dxcall=JA2XYZ&freq=7025.5&info=A&B=C&Submit!"_qs);
    EXPECT_TRUE(dx.enableWithdraw && dx.setPostSent);

    // Sources 3, 4 and 5 map to the CW, 50 and 144 boards, and all three build the same two-field
    // body.
    for (const auto &[source, board] : { std::pair { u"3"_qs, kSites.cwBoard }, { u"4"_qs, kSites.board50 },
             { u"5"_qs, kSites.board144 } }) {
        const PostPlan plan = planPost(fields(source), kSites, state);
        ASSERT_EQ(plan.request.kind, SiteRequest::Kind::Post);
        EXPECT_EQ(plan.request.url, board);
        const QByteArray body = plan.request.body.toLatin1();
        EXPECT_EQ(formKeys(body), (QStringList { u"n"_qs, u"m"_qs }));
        // The message joins frequency, call, "JCC#" plus the area code, and the remarks, separated
        // by single spaces. The remarks' '&' and '=' become their full-width forms, so the board
        // never sees them as form syntax.
        EXPECT_EQ(formField(body, u"m"_qs), u"7025.5 JA2XYZ JCC#1001 A＆B＝C"_qs);
        EXPECT_TRUE(plan.enableWithdraw && plan.setPostSent);
    }

    // Source "6" is J-Cluster, a Fetch of jcv.asp under the base address with every value in the
    // query rather than a body.
    const PostPlan jc = planPost(fields(u"6"_qs), kSites, state);
    ASSERT_EQ(jc.request.kind, SiteRequest::Kind::Fetch);
    EXPECT_TRUE(jc.request.url.startsWith(u"http://127.0.0.1:1/jc/jcv.asp?"_qs));
    const QByteArray query = queryOf(jc.request);
    EXPECT_EQ(formKeys(query),
        (QStringList { u"CallSignFrom"_qs, u"QTHFrom"_qs, u"CallSignTo"_qs, u"Freq"_qs, u"OperationMode"_qs,
            u"Mode"_qs, u"QTH"_qs, u"Comments"_qs, u"Menu"_qs }));
    EXPECT_EQ(formField(query, u"Comments"_qs), u"A&B=C"_qs);
    EXPECT_EQ(formField(query, u"QTHFrom"_qs), u"東京都"_qs);
    EXPECT_EQ(formField(query, u"Freq"_qs), u"7025.5"_qs);
    EXPECT_EQ(formField(query, u"OperationMode"_qs), u""_qs); // no style chosen: sent empty
    // Mode is modeIndex 2 written as text.
    EXPECT_EQ(formField(query, u"Mode"_qs), u"2"_qs);
    EXPECT_EQ(formField(query, u"QTH"_qs), u"1001"_qs); // the code without its tag
    EXPECT_EQ(formField(query, u"Menu"_qs), u"SUBMIT"_qs);
    // Strict parsing accepts the URL only if the Japanese QTHFrom and the '&' and '=' in Comments
    // are all percent-encoded.
    EXPECT_TRUE(QUrl(jc.request.url, QUrl::StrictMode).isValid());
}

TEST(SpotPostPlan, MessagesAndSilentStops)
{
    JClusterPostState state;
    PostFields f = fields(u"4"_qs);
    // After dropping the comma and spaces, nothing is left of the frequency, so the plan carries
    // the frequency prompt.
    f.frequency = u" , "_qs;
    EXPECT_EQ(planPost(f, kSites, state).message, u"Freq ?"_qs);

    f = fields(u"4"_qs);
    // An empty savedCall stops the board post silently: no message, no request and no post-sent
    // flag.
    f.savedCall.clear();
    PostPlan plan = planPost(f, kSites, state);
    EXPECT_TRUE(plan.message.isEmpty());
    EXPECT_EQ(plan.request.kind, SiteRequest::Kind::None);
    EXPECT_FALSE(plan.setPostSent);

    // "7025.5 JA2XYZ JCC#1001 " is 23 characters; the remarks fill the rest up to 200 and one more.
    f = fields(u"4"_qs);
    // 23 + 177 = 200, so a message exactly at the limit still goes out. Each 'あ' counts as one
    // character.
    f.remarks = QString(177, u'あ');
    EXPECT_EQ(planPost(f, kSites, state).request.kind, SiteRequest::Kind::Post);
    // 178 remarks make 201, which brings the over-length message and sends nothing.
    f.remarks += u'x';
    plan = planPost(f, kSites, state);
    EXPECT_EQ(plan.message, u"文字数オーバーです （Max200文字）"_qs);
    EXPECT_EQ(plan.request.kind, SiteRequest::Kind::None);

    // Only the first 10 characters of the call go out; a code of 2 characters is dropped.
    f = fields(u"3"_qs);
    // Cut to its first 10 characters, this call goes out as "JA2XYZ/123".
    f.call = u"JA2XYZ/1234567"_qs;
    // With a 2-character code there is no "JCC#" part. The space after the call stays, even with
    // no code and no remarks.
    f.areaCode = u"12"_qs;
    f.remarks.clear();
    EXPECT_EQ(
        formField(planPost(f, kSites, state).request.body.toLatin1(), u"m"_qs), u"7025.5 JA2XYZ/123 "_qs);

    // Any other source: nothing is sent, the post-sent flag is still set.
    plan = planPost(fields(u"0"_qs), kSites, state);
    EXPECT_EQ(plan.request.kind, SiteRequest::Kind::None);
    EXPECT_TRUE(plan.setPostSent);
}

TEST(SpotPostPlan, JClusterNeedsModeAndOwnFieldsAndNeverRepeatsAPost)
{
    JClusterPostState state;
    // Each of call, ownCall and ownPlace is blanked in turn through a pointer to member, and any
    // one of them alone brings the missing-information message.
    for (auto blank : { &PostFields::call, &PostFields::ownCall, &PostFields::ownPlace }) {
        PostFields f = fields(u"6"_qs);
        f.*blank = QString();
        const PostPlan plan = planPost(f, kSites, state);
        EXPECT_EQ(plan.message, u"情報不足です"_qs);
        EXPECT_EQ(plan.request.kind, SiteRequest::Kind::None);
    }
    PostFields f = fields(u"6"_qs);
    // modeIndex 0 means no mode is chosen, which J-Cluster refuses even with a style set.
    f.modeIndex = 0;
    f.styleIndex = 3;
    EXPECT_EQ(planPost(f, kSites, state).message, u"情報不足です"_qs);
    // The state keeps the style and mode text between calls, and a later withdraw sends it.
    EXPECT_EQ(state.styleText, u"3"_qs); // worked out even though nothing was sent
    EXPECT_EQ(state.modeText, u""_qs);

    // With a mode chosen it goes out once. The identical press right after returns a plan with no
    // request, no message and no post-sent flag.
    f.modeIndex = 1;
    EXPECT_EQ(planPost(f, kSites, state).request.kind, SiteRequest::Kind::Fetch);
    const PostPlan again = planPost(f, kSites, state);
    EXPECT_EQ(again.request.kind, SiteRequest::Kind::None);
    EXPECT_TRUE(again.message.isEmpty());
    EXPECT_FALSE(again.setPostSent);

    // The same frequency typed another way is the same post; any real change goes out again.
    PostFields sameInMHz = f;
    // "7.0255" is read as the same 7025.5 kHz, so it counts as a repeat and sends nothing.
    sameInMHz.frequency = u"7.0255"_qs;
    EXPECT_EQ(planPost(sameInMHz, kSites, state).request.kind, SiteRequest::Kind::None);
    // Each field gets '9' appended and goes out. Sending the original f again then also goes out,
    // since only the most recent post counts as the one to repeat.
    for (auto change : { &PostFields::call, &PostFields::areaCode, &PostFields::remarks }) {
        PostFields changed = f;
        changed.*change += u'9';
        EXPECT_EQ(planPost(changed, kSites, state).request.kind, SiteRequest::Kind::Fetch);
        EXPECT_EQ(planPost(f, kSites, state).request.kind, SiteRequest::Kind::Fetch);
    }
    PostFields otherStyle = f;
    // A different style alone makes it a new post.
    otherStyle.styleIndex = 4;
    EXPECT_EQ(planPost(otherStyle, kSites, state).request.kind, SiteRequest::Kind::Fetch);
}

TEST(SpotPostPlan, WithdrawByDestination)
{
    JClusterPostState state;
    for (const auto &[source, board] : { std::pair { u"3"_qs, kSites.cwBoard }, { u"4"_qs, kSites.board50 },
             { u"5"_qs, kSites.board144 } }) {
        // On each board a withdraw POSTs "u=ok" to the same address the post went to.
        const PostPlan plan = planWithdraw(fields(source), kSites, state);
        EXPECT_EQ(plan.request.kind, SiteRequest::Kind::Post);
        EXPECT_EQ(plan.request.url, board);
        EXPECT_EQ(plan.request.body, u"u=ok"_qs);
        EXPECT_TRUE(plan.setPostSent);
    }

    // Before any J-Cluster post the style and mode are empty; afterwards they are the last press's.
    PostFields f = fields(u"6"_qs);
    // In the withdraw, Comments loses the leading and trailing spaces but keeps the inner one.
    // Freq goes out as typed, comma included, unlike a post.
    f.remarks = u" 移動 運用 "_qs;
    PostPlan plan = planWithdraw(f, kSites, state);
    // A J-Cluster withdraw is a Get, where the post was a Fetch.
    ASSERT_EQ(plan.request.kind, SiteRequest::Kind::Get);
    EXPECT_EQ(decodedText(queryOf(plan.request)),
        u"CallSignFrom=JA1ABC&QTHFrom=東京都&CallSignTo=JA2XYZ&Freq=7,025.5&OperationMode=&Mode=&QTH=1001"
        "&Comments=移動 運用&Menu=DELETE"_qs);
    f.styleIndex = 5;
    // This post records style "5" and the base mode "2" in state. The withdraw after it uses fresh
    // fields with no style, yet sends both values from state.
    planPost(f, kSites, state);
    plan = planWithdraw(fields(u"6"_qs), kSites, state);
    EXPECT_EQ(formField(queryOf(plan.request), u"OperationMode"_qs), u"5"_qs);
    EXPECT_EQ(formField(queryOf(plan.request), u"Mode"_qs), u"2"_qs);
    EXPECT_TRUE(plan.setPostSent);

    // Source "1" plans no withdraw request but still sets the post-sent flag.
    plan = planWithdraw(fields(u"1"_qs), kSites, state);
    EXPECT_EQ(plan.request.kind, SiteRequest::Kind::None);
    EXPECT_TRUE(plan.setPostSent);
}
