// Posting end to end: SpotPoster sends with a real transfer control to the site simulator on
// 127.0.0.1, and the simulator's record shows what each site received.

#include "posting/SpotPoster.h"
#include "platform/transfer/Transfer.h"
#include "posting/PostingListener.h"
#include "tests/posting/FormFields.h"
#include "tools/sitesim/SiteSim.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include <gtest/gtest.h>

using qolt::PostAddresses;
using qolt::PostFields;
using qolt::SimRequest;
using qolt::SiteSim;
using qolt::Source;
using qolt::sourceFromNumber;
using qolt::SpotPoster;
using qolt::Transfer;

namespace {

// boardPage upper-cases the page, so the undo form's markup is matched in upper case. The Japanese
// button text is unchanged by that.
const QString kUndoMarker
    = QStringLiteral(R"(INPUT TYPE="HIDDEN" NAME="U" VALUE="OK"><INPUT TYPE="SUBMIT" VALUE="元に戻す">)");

// Records every listener call so each case can count post-sent flags, withdraw enables and
// messages.
class RecordingListener : public qolt::PostingListener
{
public:
    void ShowMessage(const QString &text) override { messages.append(text); }
    void SetPostSent() override { ++postSent; }
    void EnableWithdraw() override { ++withdrawEnabled; }

    QStringList messages;
    int postSent = 0;
    int withdrawEnabled = 0;
};

class SpotPosterTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The simulator must be listening before its URLs are taken for the destination addresses.
        ASSERT_TRUE(sim.isRunning());
        sites.dxSummitPost = sim.url(u"/dxsummit/cgi-bin/spotin2.sh"_qs);
        sites.cwBoard = sim.url(u"/cwboard/cwido.cgi"_qs);
        sites.board50 = sim.url(u"/board50/rt50.cgi"_qs);
        sites.board144 = sim.url(u"/board144/rt144.cgi"_qs);
        sites.jclusterBase = sim.url(u"/jcluster"_qs);
        // The request timeout is shorter than waitForEnd's 10000 ms cap.
        inet1.setRequestTimeout(5000);
    }

    // The remarks mix Japanese with '&', '=' and '%' to exercise CP932 encoding and each site's
    // escaping.
    PostFields fields(const QString &source) const
    {
        PostFields f;
        f.frequency = u"7,025.5"_qs;
        f.call = u"JA2XYZ"_qs;
        f.areaCode = u"1001"_qs;
        f.remarks = u"山頂 A&B=C 100%"_qs;
        f.ownCall = u"JA1ABC"_qs;
        f.ownPlace = u"東京都千代田区"_qs;
        f.savedCall = f.ownCall;
        f.savedPlace = f.ownPlace;
        f.modeIndex = 2;
        f.sourceNumber = sourceFromNumber(source);
        return f;
    }

    // Runs the event loop until the transfer control completes (or fails) its request.
    int waitForEnd()
    {
        // Stays 0 if the transfer control never reports a state before the 10 s cap quits the
        // loop.
        int last = 0;
        QEventLoop loop;
        // The connection is made after Post has started its request, because the state change only
        // arrives once this event loop runs.
        QObject::connect(&inet1, &Transfer::StateChanged, &loop, [&](int state) {
            last = state;
            if (state == Transfer::Completed || state == Transfer::Error)
                loop.quit();
        });
        QTimer::singleShot(10000, &loop, &QEventLoop::quit);
        loop.exec();
        return last;
    }

    bool postAndWait(const PostFields &f)
    {
        // If Post returns false, nothing was started and there is no wait.
        return poster.Post(f, sites) && waitForEnd() == Transfer::Completed;
    }

    // Returns an empty SimRequest when the simulator has recorded nothing yet.
    SimRequest lastRequest() const
    {
        const QList<SimRequest> all = sim.requests();
        return all.isEmpty() ? SimRequest {} : all.back();
    }

    QString boardPage(const QString &path) { return inet1.OpenUrl(sim.url(path)).toUpper(); }

    SiteSim sim;
    Transfer inet1;
    RecordingListener listener;
    // sim, inet1 and listener are declared before poster, so they are built before it receives
    // references to them.
    SpotPoster poster { inet1, listener };
    PostAddresses sites;
};

} // namespace

TEST_F(SpotPosterTest, DxSummitFormReceivesTheTypedValues)
{
    // Sources "1" and "2" both post to the DX Summit form.
    for (const QString &source : { u"1"_qs, u"2"_qs }) {
        ASSERT_TRUE(postAndWait(fields(source)));
        const SimRequest got = lastRequest();
        EXPECT_EQ(got.method, u"POST"_qs);
        EXPECT_EQ(got.path, u"/dxsummit/cgi-bin/spotin2.sh"_qs);
        EXPECT_EQ(got.headers.value(u"Content-Type"_qs), u"application/x-www-form-urlencoded"_qs);
        EXPECT_EQ(decodedText(got.body),
            u"mycall=JA1ABC&dxcall=JA2XYZ&freq=7025.5&info=山頂 A&B=C 100%&Submit!"_qs);
        EXPECT_EQ(formField(got.body, u"info"_qs), u"山頂 A&B=C 100%"_qs);
        EXPECT_EQ(formKeys(got.body).size(), 5);
    }
    // Two posts give one post-sent flag and one withdraw enable each.
    EXPECT_EQ(listener.postSent, 2);
    EXPECT_EQ(listener.withdrawEnabled, 2);
    EXPECT_TRUE(listener.messages.isEmpty());
}

// Letters outside CP932 arrive as Windows writes them: accents dropped, the yen sign as 0x5C.
TEST_F(SpotPosterTest, RemarksOutsideCp932ArriveWithTheirBestFit)
{
    PostFields f = fields(u"2"_qs);
    f.remarks = u"Réunion ¥100"_qs;
    ASSERT_TRUE(postAndWait(f));
    // The body's percent-decoded bytes are CP932: 'é' arrives as 'e' and '¥' as the backslash
    // byte.
    EXPECT_TRUE(QByteArray::fromPercentEncoding(lastRequest().body).endsWith("&info=Reunion \\100&Submit!"))
        << lastRequest().body.toStdString();

    f.sourceNumber = Source::JCluster;
    // The J-Cluster post is read back right after Post returns, without waitForEnd, and its query
    // carries the same conversion.
    ASSERT_TRUE(poster.Post(f, sites));
    EXPECT_TRUE(lastRequest().queryDecoded.contains("&Comments=Reunion \\100&"))
        << lastRequest().query.toStdString();
}

TEST_F(SpotPosterTest, BoardPostShowsTheUndoFormUntilWithdrawn)
{
    for (const QString &source : { u"3"_qs, u"4"_qs, u"5"_qs }) {
        const QString path = QUrl(sites.board(sourceFromNumber(source))).path();
        // When the simulator has no page at this board path, one is set there so the undo-form
        // check has a page to read.
        if (inet1.OpenUrl(sim.url(path)).contains(u"404 Not Found"_qs))
            sim.setPage(path, u"dxscape.spots"_qs); // a stand-in page where the board has none
        EXPECT_FALSE(boardPage(path).contains(kUndoMarker));

        ASSERT_TRUE(postAndWait(fields(source))) << path.toStdString();
        SimRequest got = lastRequest();
        EXPECT_EQ(got.path, path);
        // On the boards, '&' and '=' become full-width but '%' is sent as typed.
        EXPECT_EQ(decodedText(got.body), u"n=JA1ABC&m=7025.5 JA2XYZ JCC#1001 山頂 A＆B＝C 100%"_qs);
        EXPECT_EQ(formField(got.body, u"m"_qs), u"7025.5 JA2XYZ JCC#1001 山頂 A＆B＝C 100%"_qs);
        // After the post, the board page shows the undo form, and a withdraw removes it.
        EXPECT_TRUE(boardPage(path).contains(kUndoMarker));

        ASSERT_TRUE(poster.Withdraw(fields(source), sites));
        ASSERT_EQ(waitForEnd(), Transfer::Completed);
        got = lastRequest();
        EXPECT_EQ(got.method, u"POST"_qs);
        EXPECT_EQ(got.body, QByteArray("u=ok"));
        EXPECT_FALSE(boardPage(path).contains(kUndoMarker));
    }
    // Six flags come from three posts plus three withdraws. Only the three posts enable the
    // withdraw.
    EXPECT_EQ(listener.postSent, 6);
    EXPECT_EQ(listener.withdrawEnabled, 3);
}

TEST_F(SpotPosterTest, JClusterPostOnceThenRefusalThenWithdraw)
{
    PostFields f = fields(u"6"_qs);
    f.remarks = u"北岳 A&B=C"_qs;
    // Post returns true only after the request has reached the simulator, so lastRequest can be
    // read at once.
    ASSERT_TRUE(poster.Post(f, sites));
    SimRequest got = lastRequest();
    EXPECT_EQ(got.method, u"GET"_qs);
    EXPECT_EQ(got.path, u"/jcluster/jcv.asp"_qs);
    // queryDecoded holds CP932 bytes, which fromCp932 turns back into text for the comparison.
    EXPECT_EQ(qolt::fromCp932(got.queryDecoded),
        u"CallSignFrom=JA1ABC&QTHFrom=東京都千代田区&CallSignTo=JA2XYZ&Freq=7025.5&OperationMode="
        "&Mode=2&QTH=1001&Comments=北岳 A&B=C&Menu=SUBMIT"_qs);
    EXPECT_EQ(formField(got.query, u"Comments"_qs), u"北岳 A&B=C"_qs);
    EXPECT_EQ(formField(got.query, u"QTHFrom"_qs), u"東京都千代田区"_qs);
    EXPECT_TRUE(listener.messages.isEmpty());
    EXPECT_EQ(listener.postSent, 1);
    EXPECT_EQ(listener.withdrawEnabled, 1);
    // The server took it: the spot is on its page with the remarks as typed.
    EXPECT_TRUE(
        inet1.OpenUrl(sim.url(u"/jcluster/spot3.html"_qs)).contains(u"<Comments>北岳 A&B=C</Comments>"_qs));

    // The same entry again sends nothing.
    const qsizetype before = sim.requests().size();
    // The repeat returns false and adds no request to the simulator's record.
    EXPECT_FALSE(poster.Post(f, sites));
    EXPECT_EQ(sim.requests().size(), before);

    // A refusal is shown with the server's text.
    ASSERT_TRUE(sim.setPage(u"/jcluster/jcv.asp"_qs, u"jcluster.jcv"_qs,
        { { u"error"_qs, u"Callsign is not valid<BR>コールサインを確認してください"_qs } }));
    f.remarks = u"北岳"_qs;
    poster.Post(f, sites);
    ASSERT_EQ(listener.messages.size(), 1);
    // The message is an error heading, a blank line, then the server text. Its "<BR>" becomes a
    // line break and its Latin letters are upper-cased.
    EXPECT_EQ(listener.messages.front(),
        u"書き込みエラーです。\n\nCALLSIGN IS NOT VALID\nコールサインを確認してください"_qs);
    // A refused post does not set the post-sent flag.
    EXPECT_EQ(listener.postSent, 1);

    // Withdraw repeats the boxes as typed with the last style and mode.
    ASSERT_TRUE(poster.Withdraw(f, sites));
    ASSERT_EQ(waitForEnd(), Transfer::Completed);
    got = lastRequest();
    EXPECT_EQ(qolt::fromCp932(got.queryDecoded),
        u"CallSignFrom=JA1ABC&QTHFrom=東京都千代田区&CallSignTo=JA2XYZ&Freq=7,025.5&OperationMode="
        "&Mode=2&QTH=1001&Comments=北岳&Menu=DELETE"_qs);
    // The withdraw sets the post-sent flag, making it 2.
    EXPECT_EQ(listener.postSent, 2);
}

TEST_F(SpotPosterTest, JClusterFrequencyAndMissingMode)
{
    const struct {
        const char *typed, *sent;
    } cases[] = { { "7,025.5", "7025.5" }, { "7.0255", "7025.5" }, { "14.195", "14195.0" } };
    int n = 0;
    for (const auto &c : cases) {
        PostFields f = fields(u"6"_qs);
        f.frequency = QString::fromLatin1(c.typed);
        f.remarks = QString::number(++n); // a new entry each time
        ASSERT_TRUE(poster.Post(f, sites));
        EXPECT_EQ(formField(lastRequest().query, u"Freq"_qs), QString::fromLatin1(c.sent)) << c.typed;
    }

    const qsizetype before = sim.requests().size();
    PostFields f = fields(u"6"_qs);
    f.modeIndex = 0;
    // With no mode, Post returns false, shows the missing-information message once and sends
    // nothing.
    EXPECT_FALSE(poster.Post(f, sites));
    EXPECT_EQ(listener.messages, QStringList { u"情報不足です"_qs });
    EXPECT_EQ(sim.requests().size(), before);
}

// A post that got no answer did not arrive: pressing the button again must send it.
TEST_F(SpotPosterTest, JClusterPostWithoutAnswerCanBeSentAgain)
{
    // The simulator closes the connection on jcv.asp without answering.
    ASSERT_TRUE(sim.setFailure(u"/jcluster/jcv.asp"_qs, SiteSim::Failure::Close));
    const PostFields f = fields(u"6"_qs);
    // With no answer there is no flag, no withdraw enable and no message.
    poster.Post(f, sites);
    EXPECT_EQ(listener.postSent, 0);
    EXPECT_EQ(listener.withdrawEnabled, 0);
    EXPECT_TRUE(listener.messages.isEmpty());

    ASSERT_TRUE(sim.setFailure(u"/jcluster/jcv.asp"_qs, SiteSim::Failure::None));
    const qsizetype before = sim.requests().size();
    // The same fields go out again, because an unanswered post is not remembered as sent. Exactly
    // one new request reaches the simulator.
    ASSERT_TRUE(poster.Post(f, sites));
    EXPECT_EQ(sim.requests().size(), before + 1);
    EXPECT_EQ(listener.postSent, 1);
}

int main(int argc, char **argv)
{
    // The QCoreApplication lets the event loops and the transfer control run.
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
