// The transfer control against the site simulator on 127.0.0.1.

#include "platform/transfer/Transfer.h"
#include "platform/text/Cp932.h"
#include "platform/transfer/PageFetch.h"
#include "tools/sitesim/SiteSim.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTcpServer>
#include <QTimer>

#include <gtest/gtest.h>

using qolt::SiteSim;
using qolt::Transfer;

namespace {

// Runs the event loop until the transfer reports a final state (10, 11, 12) or the time is up,
// and answers every state reported.
std::vector<int> runUntilDone(Transfer &transfer, const std::function<void()> &start, int timeoutMs = 10000)
{
    std::vector<int> states;
    QEventLoop loop;
    QObject::connect(&transfer, &Transfer::StateChanged, &loop, [&](int state) {
        states.push_back(state);
        if (state == Transfer::Completed || state == Transfer::Error || state == Transfer::Disconnected)
            loop.quit();
    });
    // The timer bounds the wait, so a transfer that never reaches a final state still returns,
    // with whatever states were seen by then.
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    start();
    loop.exec();
    // Disconnecting keeps the lambda, which captures this frame's locals by reference, from
    // running after the function returns.
    QObject::disconnect(&transfer, &Transfer::StateChanged, &loop, nullptr);
    return states;
}

QByteArray takeAll(Transfer &transfer)
{
    QByteArray all;
    // GetChunk hands out up to 1000 bytes at a time and an empty chunk marks the end, so the loop
    // drains the whole received page.
    for (QByteArray chunk = transfer.GetChunk(1000); !chunk.isEmpty(); chunk = transfer.GetChunk(1000))
        all += chunk;
    return all;
}

class TransferTest : public ::testing::Test
{
protected:
    // Each test gets a fresh simulator and transfer control; if the simulator did not start, the
    // test stops here.
    void SetUp() override { ASSERT_TRUE(sim.isRunning()); }

    SiteSim sim;
    Transfer transfer;
};

TEST_F(TransferTest, GetReportsReceivingReceivedCompletedAndGivesThePageInChunks)
{
    const auto states = runUntilDone(transfer, [&] {
        ASSERT_TRUE(transfer.Execute(sim.url(QStringLiteral("/jcluster/spot3.html"))));
        // StillExecuting is true from the moment Execute accepts the request until a final state
        // is reported.
        EXPECT_TRUE(transfer.StillExecuting());
    });
    // A successful GET reports 7 and 8 and then the final 12, in that order.
    EXPECT_EQ(states, (std::vector<int> { 7, 8, 12 }));
    EXPECT_FALSE(transfer.StillExecuting());
    EXPECT_EQ(transfer.ResponseCode(), 200);

    const QByteArray page = takeAll(transfer);
    EXPECT_TRUE(transfer.GetChunk(1000).isEmpty());
    // The chunks must add up to exactly the bytes a blocking OpenUrlBytes fetch returns for the
    // same address.
    EXPECT_EQ(page, transfer.OpenUrlBytes(sim.url(QStringLiteral("/jcluster/spot3.html"))));
    const QString text = qolt::fromCp932(page);
    EXPECT_EQ(text.count(QStringLiteral("<LineEnd>")), 3);
    EXPECT_TRUE(text.contains(QStringLiteral("スポット情報")));
}

TEST_F(TransferTest, PostSendsBodyAndHeadersAsCp932Bytes)
{
    // The body mixes kanji, full-width digits and an already encoded %26. The recorded body must
    // equal the CP932 bytes of this very text, so it is converted but not encoded again.
    const QString body = QStringLiteral("n=JA1ABC 東京都&m=７０２５．０ A%26B");
    const auto states = runUntilDone(transfer, [&] {
        transfer.Execute(sim.url(QStringLiteral("/board/post.cgi")), QStringLiteral("POST"), body,
            QStringLiteral("Content-Type: application/x-www-form-urlencoded\r\nX-Note: 移動\r\n"));
    });
    ASSERT_FALSE(states.empty());
    EXPECT_EQ(states.back(), 12); // the simulator answers 404 for an unknown path: still an answer
    EXPECT_EQ(transfer.ResponseCode(), 404);

    const auto record = sim.requests();
    // The simulator records each request it receives; exactly one record shows the POST was sent
    // once.
    ASSERT_EQ(record.size(), 1);
    EXPECT_EQ(record[0].method, QStringLiteral("POST"));
    EXPECT_EQ(record[0].path, QStringLiteral("/board/post.cgi"));
    EXPECT_EQ(record[0].body, qolt::toCp932(body));
    EXPECT_EQ(record[0].headers.value(QStringLiteral("Content-Type")),
        QStringLiteral("application/x-www-form-urlencoded"));
    // The recorded header text is compared byte for byte, through toLatin1, with the CP932
    // encoding of the kanji.
    EXPECT_EQ(
        record[0].headers.value(QStringLiteral("X-Note")).toLatin1(), qolt::toCp932(QStringLiteral("移動")));
}

TEST_F(TransferTest, QueryArrivesAsCp932BytesWithTheCallersEncodingKept)
{
    // The query holds kanji, an encoded %26, a plus, a blank and a lone percent sign.
    const QString query = QStringLiteral("QTH=横浜市&Comments=A%26B+C D&Menu=%");
    const auto states = runUntilDone(
        transfer, [&] { transfer.Execute(sim.url(QStringLiteral("/jcluster/jcv.asp?")) + query); });
    ASSERT_EQ(states.back(), 12);
    const auto record = sim.requests();
    ASSERT_EQ(record.size(), 1);
    EXPECT_EQ(record[0].method, QStringLiteral("GET"));
    // Decoded by the simulator, the query must be the CP932 bytes of the text with only the
    // caller's %26 turned into &. The raw query must still hold A%26B+C, so the caller's escapes
    // and plus pass through untouched.
    EXPECT_EQ(record[0].queryDecoded, qolt::toCp932(QStringLiteral("QTH=横浜市&Comments=A&B+C D&Menu=%")));
    EXPECT_TRUE(record[0].query.contains("A%26B+C"));

    // The synchronous call sends its address the same way.
    sim.clearRequests();
    // OpenUrl returns only once the answer is in, so the request is already recorded when it is
    // read next.
    transfer.OpenUrl(sim.url(QStringLiteral("/jcluster/jcv.asp?")) + query);
    const auto again = sim.requests();
    ASSERT_EQ(again.size(), 1);
    EXPECT_EQ(again[0].queryDecoded, record[0].queryDecoded);
}

TEST_F(TransferTest, HttpErrorIsAnAnswerAndItsPageIsReadable)
{
    // The simulator answers 503 with a page; the transfer still reaches completion and keeps that
    // page readable.
    sim.setFailure(QStringLiteral("/jcluster/spot.html"), SiteSim::Failure::Error, 0, 503);
    const auto states
        = runUntilDone(transfer, [&] { transfer.Execute(sim.url(QStringLiteral("/jcluster/spot.html"))); });
    EXPECT_EQ(states, (std::vector<int> { 7, 8, 12 }));
    EXPECT_EQ(transfer.ResponseCode(), 503);
    EXPECT_TRUE(takeAll(transfer).contains("503"));

    // The dispatcher recognises a missing page by its text.
    sim.setFailure(QStringLiteral("/jcluster/spot.html"), SiteSim::Failure::NotFound);
    EXPECT_TRUE(transfer.OpenUrl(sim.url(QStringLiteral("/jcluster/spot.html")))
                    .toUpper()
                    .contains(QStringLiteral("NOT FOUND")));
}

TEST_F(TransferTest, ClosedConnectionAndRefusedConnectionAreErrors)
{
    // The pattern "*" applies the failure to every path. A connection closed before any answer
    // reports 11 alone and leaves the response code at 0.
    sim.setFailure(QStringLiteral("*"), SiteSim::Failure::Close);
    auto states
        = runUntilDone(transfer, [&] { transfer.Execute(sim.url(QStringLiteral("/jcluster/spot.html"))); });
    EXPECT_EQ(states, (std::vector<int> { 11 }));
    EXPECT_FALSE(transfer.StillExecuting());
    EXPECT_EQ(transfer.ResponseCode(), 0);
    EXPECT_TRUE(transfer.OpenUrl(sim.url(QStringLiteral("/jcluster/spot.html"))).isEmpty());

    QTcpServer probe; // a port nobody listens on any more
    ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
    const QString closedPort = QStringLiteral("http://127.0.0.1:%1/").arg(probe.serverPort());
    // Closing the probe frees its port, so a connection to it is refused.
    probe.close();
    states = runUntilDone(transfer, [&] { transfer.Execute(closedPort); });
    EXPECT_EQ(states, (std::vector<int> { 11 }));
    EXPECT_TRUE(transfer.OpenUrlBytes(closedPort).isEmpty());
}

TEST_F(TransferTest, CancelStopsARunningTransferAndTheControlCanBeUsedAgain)
{
    sim.setFailure(QStringLiteral("/jcluster/spot.html"), SiteSim::Failure::Slow, 5);
    std::vector<int> states;
    // This connection stays for the whole test, so it also catches any state reported after
    // Cancel.
    QObject::connect(&transfer, &Transfer::StateChanged, [&](int s) { states.push_back(s); });
    ASSERT_TRUE(transfer.Execute(sim.url(QStringLiteral("/jcluster/spot.html"))));
    EXPECT_FALSE(transfer.Execute(sim.url(QStringLiteral("/jcluster/spot3.html")))); // still executing
    QEventLoop pause;
    QTimer::singleShot(300, &pause, &QEventLoop::quit);
    pause.exec();
    transfer.Cancel();
    EXPECT_FALSE(transfer.StillExecuting());
    transfer.Cancel(); // nothing running: no further state
    QTimer::singleShot(300, &pause, &QEventLoop::quit);
    pause.exec();
    // Nothing arrives from the slowed site before Cancel, so 10 is the only state seen, and only
    // once, despite the second Cancel.
    EXPECT_EQ(states, (std::vector<int> { 10 }));
    // Cancel leaves no partial page behind to read.
    EXPECT_TRUE(transfer.GetChunk(100).isEmpty());

    const auto next
        = runUntilDone(transfer, [&] { transfer.Execute(sim.url(QStringLiteral("/jcluster/spot3.html"))); });
    EXPECT_EQ(next.back(), 12);
}

TEST_F(TransferTest, SilentSiteEndsTheAsynchronousTransferWithAnErrorAfterTheTimeout)
{
    sim.setFailure(QStringLiteral("*"), SiteSim::Failure::Slow, 20);
    // The request timeout is far shorter than the slowed answer, so the transfer must end with 11
    // alone well under five seconds.
    transfer.setRequestTimeout(700);
    QElapsedTimer clock;
    clock.start();
    const auto states
        = runUntilDone(transfer, [&] { transfer.Execute(sim.url(QStringLiteral("/jcluster/spot.html"))); });
    EXPECT_EQ(states, (std::vector<int> { 11 }));
    EXPECT_LT(clock.elapsed(), 5000);
}

TEST_F(TransferTest, ATrickledOrHugeAnswerEndsInBoundedTimeAndSize)
{
    // A byte a second never leaves the connection quiet for the timeout, but the whole answer is
    // given up after a few timeouts.
    const QString path = QStringLiteral("/jcluster/spot.html");
    sim.setFailure(path, SiteSim::Failure::Trickle, 0.3);
    transfer.setRequestTimeout(700);
    QElapsedTimer clock;
    clock.start();
    auto states = runUntilDone(transfer, [&] { transfer.Execute(sim.url(path)); });
    // The first byte arrives, so 7 is reported, but the answer is then given up with 11 and never
    // reaches 8.
    EXPECT_EQ(states, (std::vector<int> { 7, 11 }));
    // The bound allows kWholeAnswerTimeouts request timeouts of 700 ms for the whole answer, plus
    // 2000 ms of slack.
    EXPECT_LT(clock.elapsed(), 700 * Transfer::kWholeAnswerTimeouts + 2000);

    // 50 MB: read up to the cap and completed with the page at its top.
    sim.setFailure(path, SiteSim::Failure::None);
    // The page is fetched whole before the huge answer is set, so the start of the capped answer
    // can be compared with it.
    const QByteArray page = transfer.OpenUrlBytes(sim.url(path));
    // 50 << 20 is 52,428,800 bytes.
    ASSERT_TRUE(sim.setHugeAnswer(path, 50 << 20));
    transfer.setRequestTimeout(20000);
    states = runUntilDone(transfer, [&] { transfer.Execute(sim.url(path)); });
    EXPECT_EQ(states, (std::vector<int> { 7, 8, 12 }));
    const QByteArray got = takeAll(transfer);
    // Reading stops at kMaxPageBytes, yet the transfer still reports 7, 8 and 12 as for a normal
    // page.
    EXPECT_EQ(got.size(), qolt::kMaxPageBytes);
    EXPECT_TRUE(got.startsWith(page));
}

TEST_F(TransferTest, OpenUrlDecodesCp932)
{
    const QString text = transfer.OpenUrl(sim.url(QStringLiteral("/jcluster/spot.html")));
    // spot.html holds 30 lines ending in <LineEnd>, and CP932 decoding must yield the kanji
    // address.
    EXPECT_EQ(text.count(QStringLiteral("<LineEnd>")), 30);
    EXPECT_TRUE(text.contains(QStringLiteral("東京都千代田区")));
    // A control never given setRequestTimeout uses 20000.
    EXPECT_EQ(transfer.RequestTimeout(), 20000);
}

TEST_F(TransferTest, OpenUrlGivesUpAfterTheTimeoutWithoutRunningOtherEvents)
{
    sim.setFailure(QStringLiteral("/jcluster/spot.html"), SiteSim::Failure::Slow, 20);
    transfer.setRequestTimeout(1000);
    bool timerFired = false;
    // The single-shot timer shows whether OpenUrl runs the caller's event loop while it waits: it
    // must not fire during the call.
    QTimer::singleShot(50, [&] { timerFired = true; });

    QElapsedTimer clock;
    clock.start();
    const QString text = transfer.OpenUrl(sim.url(QStringLiteral("/jcluster/spot.html")));
    const qint64 waited = clock.elapsed();

    EXPECT_TRUE(text.isEmpty());
    // At least 900 ms shows the call waited out roughly the whole 1000 ms timeout rather than
    // failing at once.
    EXPECT_GE(waited, 900);
    EXPECT_LT(waited, 8000); // well before the site would answer
    EXPECT_FALSE(timerFired); // the caller was blocked outright
    QCoreApplication::processEvents();
    EXPECT_TRUE(timerFired); // and its events run once it returns
}

} // namespace

// The tests run inside a QCoreApplication, so QEventLoop, QTimer and the network classes have the
// application object they need.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

TEST_F(TransferTest, AHugeAnswerIsReadOnlyUpToTheCap)
{
    const QString path = QStringLiteral("/jcluster/spot3.html");
    const QByteArray page = transfer.OpenUrlBytes(sim.url(path));
    ASSERT_FALSE(page.isEmpty());
    // Three times the cap makes sure the background fetch and the blocking fetch both have to stop
    // early.
    ASSERT_TRUE(sim.setHugeAnswer(path, 3 * qolt::kMaxPageBytes));

    // The page fetched in the background and the blocking one both stop at the cap, the page at
    // their top intact.
    qolt::PageFetch fetch;
    qolt::FetchResult got;
    bool done = false;
    QEventLoop loop;
    // The callback receives the FetchResult, records it and quits the local loop.
    fetch.start(QUrl(sim.url(path)), 20000, [&](const qolt::FetchResult &result) {
        got = result;
        done = true;
        loop.quit();
    });
    // If the callback never comes, the timer ends the wait; done then stays false and the
    // assertion stops the test.
    QTimer::singleShot(20000, &loop, &QEventLoop::quit);
    loop.exec();
    ASSERT_TRUE(done);
    EXPECT_TRUE(got.ok);
    // cut marks a body stopped at the cap, while ok still holds.
    EXPECT_TRUE(got.cut);
    EXPECT_EQ(got.body.size(), qolt::kMaxPageBytes);
    EXPECT_TRUE(got.body.startsWith(page));

    const QByteArray blocking = transfer.OpenUrlBytes(sim.url(path));
    EXPECT_EQ(blocking.size(), qolt::kMaxPageBytes);
    EXPECT_TRUE(blocking.startsWith(page));

    // A page under the cap is whole and not marked.
    sim.setFailure(path, SiteSim::Failure::None);
    done = false;
    // Setting no failure also drops the huge answer, as the whole page coming back unmarked shows.
    fetch.start(QUrl(sim.url(path)), 20000, [&](const qolt::FetchResult &result) {
        got = result;
        done = true;
        loop.quit();
    });
    loop.exec();
    ASSERT_TRUE(done);
    EXPECT_FALSE(got.cut);
    EXPECT_EQ(got.body, page);
}

// What became of a bad answer, as the windows' status words it: the same for the asynchronous
// transfer and the synchronous page fetch.
TEST_F(TransferTest, EachBadAnswerIsToldApart)
{
    using qolt::FetchFailure;
    const QString path = QStringLiteral("/jcluster/spot.html");
    // Each case sets up the simulator, then gives the failure, response code and cut flag that
    // both the asynchronous transfer and FetchPage must report.
    const struct {
        const char *what;
        std::function<bool()> set;
        FetchFailure failure;
        int status;
        bool cut;
    } cases[] = {
        { "whole page", [&] { return sim.setFailure(path, SiteSim::Failure::None); }, FetchFailure::None, 200,
            false },
        { "HTTP 500", [&] { return sim.setFailure(path, SiteSim::Failure::Error); }, FetchFailure::None, 500,
            false },
        { "closed before answering", [&] { return sim.setFailure(path, SiteSim::Failure::Close); },
            FetchFailure::NoAnswer, 0, false },
        { "cut in the middle", [&] { return sim.setFailure(path, SiteSim::Failure::Cut); },
            FetchFailure::BrokenOff, 0, false },
        { "a byte every 0.3 s", [&] { return sim.setFailure(path, SiteSim::Failure::Trickle, 0.3); },
            FetchFailure::TimedOut, 0, false },
        { "redirect loop", [&] { return sim.setRedirect(path, sim.url(path)); },
            FetchFailure::TooManyRedirects, 302, false },
        { "50 MB", [&] { return sim.setHugeAnswer(path, 50 << 20); }, FetchFailure::None, 200, true },
    };
    // 700 ms lets the trickling case time out quickly; the other cases answer or fail well within
    // it.
    transfer.setRequestTimeout(700);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(c.set());
        runUntilDone(transfer, [&] { transfer.Execute(sim.url(path)); });
        // An HTTP error status is not a failure: the 500 case expects FetchFailure::None together
        // with status 500.
        EXPECT_EQ(transfer.Failure(), c.failure);
        EXPECT_EQ(transfer.WasCut(), c.cut);
        EXPECT_EQ(transfer.ResponseCode(), c.status);

        const qolt::FetchResult fetched = transfer.FetchPage(sim.url(path));
        EXPECT_EQ(fetched.failure, c.failure);
        EXPECT_EQ(fetched.cut, c.cut);
        EXPECT_EQ(fetched.status, c.status); // a redirect loop ends on the redirect
    }
}
