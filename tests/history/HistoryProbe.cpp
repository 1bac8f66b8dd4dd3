// A program that keeps a spot history, for the tests that must kill it or starve it of disk space
// (a test cannot do either to itself). Modes:
//   history-probe write DIR RUN   records about 2,000 spots a second into DIR/SpotHistory.db until
//                                 killed; prints "ready" once recording. Each spot's remarks are
//                                 "SEQ MS" (its number in the run and when it was handed over),
//                                 its reporter "R<RUN>".
//   history-probe fulldisk DIR    records, then lets no file grow (RLIMIT_FSIZE 0, SIGXFSZ ignored)
//                                 for a second while spots keep coming, then gives the room back;
//                                 prints every status message ("STATUS ..."), then
//                                 "PUBLISHED n STORED m MAXGAP ms" (the longest the event loop went
//                                 without its 5 ms tick).
//   history-probe hold DIR        records 10 spots, prints "STATE n STORED m", then keeps the file
//                                 until its standard input closes.
#include "history/SpotHistory.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QSocketNotifier>
#include <QTimer>

#include <csignal>
#include <cstdio>
#include <sys/resource.h>
#include <unistd.h>

using namespace qolt;
using namespace qolt::history;

namespace {

void say(const QString &line)
{
    std::fputs((line + u'\n').toUtf8().constData(), stdout);
    std::fflush(stdout);
}

Spot probeSpot(qint64 seq, const QString &reporter)
{
    static const char *const calls[] = { "JA1AAA", "JH2BBB", "JR3CCC", "JE4DDD", "JF5EEE", "7K1FFF" };
    Spot s;
    s.origin.feed = SpotFeed::Cluster;
    s.call = QLatin1String(calls[seq % 6]);
    s.frequencyHz = 7000000 + (seq % 40) * 1000;
    s.timeUtc = QDateTime::currentDateTimeUtc();
    s.arrivedUtc = s.timeUtc;
    s.mode = QStringLiteral("CW");
    s.areaCode = QStringLiteral("JCC#%1").arg(1001 + seq % 50);
    s.remarks = QString::number(seq) + u' ' + QString::number(QDateTime::currentMSecsSinceEpoch());
    s.reporter = reporter;
    return s;
}

void setFileLimit(rlim_t soft)
{
    rlimit now {};
    getrlimit(RLIMIT_FSIZE, &now);
    now.rlim_cur = soft == RLIM_INFINITY ? now.rlim_max : soft;
    setrlimit(RLIMIT_FSIZE, &now);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 3)
        return 2;
    const QString mode = args[1];
    const QString path = args[2] + QStringLiteral("/SpotHistory.db");
    SpotStream stream;
    WriterTimings timings;
    timings.flushMs = 100;
    timings.retryMs = 200;
    SpotHistory history(stream, path, HistorySettings {}, nullptr, timings);
    QObject::connect(
        &history, &SpotHistory::statusMessage, [](const QString &text) { say(u"STATUS " + text); });

    if (mode == u"write") {
        const QString reporter = u'R' + args.value(3);
        qint64 seq = 0;
        QTimer tick;
        QObject::connect(&tick, &QTimer::timeout, [&] {
            SpotList batch;
            for (int i = 0; i < 20; ++i)
                batch << probeSpot(seq++, reporter);
            stream.publish(batch);
        });
        QObject::connect(&history, &SpotHistory::stateChanged, [&](SpotHistory::State state) {
            if (state == SpotHistory::State::Recording && !tick.isActive()) {
                tick.start(10);
                say(QStringLiteral("ready"));
            }
        });
        return app.exec();
    }

    if (mode == u"fulldisk") {
        std::signal(SIGXFSZ, SIG_IGN);
        qint64 seq = 0, published = 0;
        QElapsedTimer sinceTick;
        qint64 maxGap = 0;
        QTimer tick;
        tick.setTimerType(Qt::PreciseTimer);
        QObject::connect(&tick, &QTimer::timeout, [&] {
            if (sinceTick.isValid())
                maxGap = std::max(maxGap, sinceTick.elapsed());
            sinceTick.start();
        });
        tick.start(5);
        QTimer feed;
        QObject::connect(&feed, &QTimer::timeout, [&] {
            SpotList batch;
            for (int i = 0; i < 50; ++i)
                batch << probeSpot(seq++, QStringLiteral("FULL"));
            published += batch.size();
            stream.publish(batch);
        });
        QObject::connect(&history, &SpotHistory::stateChanged, [&](SpotHistory::State state) {
            if (state != SpotHistory::State::Recording || feed.isActive())
                return;
            feed.start(20);
            // Full for a second once the first spots are in, then room again.
            QTimer::singleShot(300, [] { setFileLimit(0); });
            QTimer::singleShot(1300, [] { setFileLimit(RLIM_INFINITY); });
            QTimer::singleShot(1800, [&] { feed.stop(); });
        });
        QObject::connect(&history, &SpotHistory::written, [&](qint64 stored) {
            if (!feed.isActive() && published > 0 && stored == published) {
                say(QStringLiteral("PUBLISHED %1 STORED %2 MAXGAP %3")
                        .arg(published)
                        .arg(stored)
                        .arg(maxGap));
                app.quit();
            }
        });
        QTimer::singleShot(20000, [&] {
            say(QStringLiteral("PUBLISHED %1 STORED %2 MAXGAP %3")
                    .arg(published)
                    .arg(history.stored())
                    .arg(maxGap));
            app.quit();
        });
        return app.exec();
    }

    if (mode == u"hold") {
        bool told = false;
        const auto tell = [&] {
            if (told)
                return;
            told = true;
            say(QStringLiteral("STATE %1 STORED %2").arg(int(history.state())).arg(history.stored()));
        };
        QObject::connect(&history, &SpotHistory::stateChanged, [&](SpotHistory::State state) {
            SpotList batch;
            for (int i = 0; i < 10; ++i)
                batch << probeSpot(i, QStringLiteral("HOLD"));
            stream.publish(batch);
            if (state != SpotHistory::State::Recording)
                tell();
        });
        QObject::connect(&history, &SpotHistory::written, tell);
        QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
        QObject::connect(&input, &QSocketNotifier::activated, [&] {
            char buffer[64];
            if (read(STDIN_FILENO, buffer, sizeof buffer) <= 0)
                app.quit();
        });
        return app.exec();
    }
    return 2;
}
