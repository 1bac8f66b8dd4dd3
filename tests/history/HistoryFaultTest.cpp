// The history's file under faults, on the real file: a writer killed at random moments, a full
// disk, a damaged, foreign or newer file in its place, and two programs.
#include "HistoryTestSpots.h"

#include "history/HistoryDatabase.h"
#include "history/HistoryStore.h"
#include "history/SpotHistory.h"
#include "history/SqliteStatement.h"

#include <QCryptographicHash>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <gtest/gtest.h>

#include <sqlite3.h>

using namespace qolt;
using namespace qolt::history;
using namespace qolt::history::test;

// What a kill may lose: the last second. The address sanitizer's build writes several times
// slower, so there the writer is allowed to lag a little more; the file must be whole either way.
#if defined(__SANITIZE_ADDRESS__)
constexpr qint64 kLossBoundMs = 2500;
#else
// How old the newest stored spot may be at the moment of the kill; the long runs compare it
// against the kill time.
constexpr qint64 kLossBoundMs = 1000;
#endif

namespace {

// The helper program run as a separate process; its first argument picks what it does (write,
// fulldisk, hold) and it reports over its standard output.
const QString kProbe = QStringLiteral(QOLT_HISTORY_PROBE);

// Answers SQLite's integrity_check for the file, "ok" when it is whole; a file that cannot be
// opened or gives no row yields a marker text that can never equal "ok".
QString integrity(const QString &path)
{
    HistoryDatabase db;
    if (!db.openForReading(path))
        return QStringLiteral("(cannot open)");
    SqliteStatement s(db.handle(), "PRAGMA integrity_check");
    return s.step() == SQLITE_ROW ? s.text(0) : QStringLiteral("(no answer)");
}

// The first column of the first row of `sql` as a number, or -1 when the file cannot be opened or
// the query gives no row.
qint64 count(const QString &path, const char *sql)
{
    HistoryDatabase db;
    if (!db.openForReading(path))
        return -1;
    SqliteStatement s(db.handle(), sql);
    return s.step() == SQLITE_ROW ? s.integer(0) : -1;
}

// SHA-1 of the file's bytes, used to show that a file was set aside or left alone byte for byte; a
// file that cannot be opened hashes as empty.
QByteArray hashOf(const QString &path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha1);
}

// A started probe is always ended, even when an assertion leaves the test early.
struct Probe {
    QProcess process;
    // Kills a probe still running and waits up to 5 s, so no helper process outlives its test.
    ~Probe()
    {
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished(5000);
        }
    }
    // Reads the probe's output line by line in 100 ms waits until a trimmed line starts with
    // `start`, storing it in `line` when given; lines before it are dropped, and it gives false
    // once the probe has exited or `ms` has passed.
    bool waitForLine(const QByteArray &start, QByteArray *line = nullptr, int ms = 15000)
    {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < ms) {
            while (process.canReadLine()) {
                const QByteArray l = process.readLine().trimmed();
                if (l.startsWith(start)) {
                    if (line)
                        *line = l;
                    return true;
                }
            }
            if (process.state() == QProcess::NotRunning)
                return false;
            process.waitForReadyRead(100);
        }
        return false;
    }
};

// Two hundred runs write to one file, each run a new probe whose spots carry reporter R plus the
// run number, killed after a delay from a fixed seed so the delays repeat.
TEST(HistoryFault, AKillDuringHeavyWritingLosesAtMostTheLastSecondAndNeverDamagesTheFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("SpotHistory.db"));
    QRandomGenerator random(20261213);
    int longRuns = 0;
    for (int run = 0; run < 200; ++run) {
        SCOPED_TRACE(run);
        Probe probe;
        probe.process.start(kProbe, { QStringLiteral("write"), dir.path(), QString::number(run) });
        ASSERT_TRUE(probe.waitForLine("ready")) << probe.process.readAllStandardError().toStdString();
        const qint64 readyMs = QDateTime::currentMSecsSinceEpoch();
        // Mostly short runs killed anywhere in a batch's life; every 20th long enough to show that
        // what waited longer than a second is in the file.
        const bool longRun = run % 20 == 19;
        QThread::msleep(longRun ? 1600 : 5 + random.bounded(150));
        const qint64 killMs = QDateTime::currentMSecsSinceEpoch();
        probe.process.kill();
        ASSERT_TRUE(probe.process.waitForFinished(5000));

        HistoryDatabase db;
        ASSERT_TRUE(db.openForReading(path));
        // Each spot's remarks hold its sequence number and its time in milliseconds as two words;
        // only this run's reporter is read.
        SqliteStatement s(db.handle(), "SELECT remarks FROM spots WHERE reporter=?1");
        s.bind(1, QStringLiteral("R%1").arg(run));
        QList<qint64> seqs;
        qint64 lastMs = 0;
        while (s.step() == SQLITE_ROW) {
            const QStringList parts = s.text(0).split(u' ');
            seqs << parts.value(0).toLongLong();
            lastMs = std::max(lastMs, parts.value(1).toLongLong());
        }
        std::sort(seqs.begin(), seqs.end());
        // Batches go in whole and in order: what is stored is the run's first spots, no gaps.
        for (int i = 0; i < seqs.size(); ++i)
            ASSERT_EQ(seqs[i], i);
        // Only long runs that lasted past 1200 ms count. Example: killed 1600 ms after ready with
        // a bound of 1000, a spot stamped no earlier than 600 ms after ready must be stored.
        if (longRun && killMs - readyMs > 1200) {
            ++longRuns;
            EXPECT_GE(lastMs, killMs - kLossBoundMs) << "more than the last second lost";
        }
        // Integrity is checked after runs 24, 49 and so on, so damage shows near the run that
        // caused it and not only at the end.
        if (run % 25 == 24) {
            ASSERT_EQ(integrity(path), u"ok");
        }
    }
    EXPECT_EQ(integrity(path), u"ok");
    // Ten runs are long (19, 39, … 199); at least six must have passed 1200 ms, or the loss bound
    // was hardly tested.
    EXPECT_GT(longRuns, 5);
}

TEST(HistoryFault, AFullDiskStopsRecordingOnceAndRecordingResumesWhenThereIsRoomAgain)
{
    QTemporaryDir dir;
    Probe probe;
    // The probe plays the whole full-disk spell itself and prints STATUS lines and one PUBLISHED
    // line; the test reads them only after it ends.
    probe.process.start(kProbe, { QStringLiteral("fulldisk"), dir.path() });
    ASSERT_TRUE(probe.process.waitForFinished(30000));
    const QStringList lines
        = QString::fromUtf8(probe.process.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    QStringList status;
    QString result;
    for (const QString &line : lines) {
        if (line.startsWith(u"STATUS "))
            status << line.mid(7);
        else if (line.startsWith(u"PUBLISHED "))
            result = line;
    }
    // Exactly two status lines: one saying recording stopped, one saying it resumed, never a
    // message per failed write.
    ASSERT_EQ(status.size(), 2) << status.join(u'\n').toStdString();
    EXPECT_TRUE(status[0].contains(u"記録を止めました")) << status[0].toStdString();
    EXPECT_TRUE(status[1].contains(u"再開しました")) << status[1].toStdString();
    // The PUBLISHED line has six words: the counts at 1 and 3 must match and exceed 1000, equal
    // the rows stored, and the number at 5 stays under 250 milliseconds.
    const QStringList words = result.split(u' ');
    ASSERT_EQ(words.size(), 6) << result.toStdString();
    EXPECT_EQ(words[1], words[3]) << "every spot of the full spell is written afterwards";
    EXPECT_GT(words[1].toInt(), 1000);
    // A loop held by the full disk would miss its tick for the whole second.
    EXPECT_LT(words[5].toInt(), 250) << "the program's own loop went on";
    const QString path = dir.filePath(QStringLiteral("SpotHistory.db"));
    EXPECT_EQ(integrity(path), u"ok");
    EXPECT_EQ(count(path, "SELECT count(*) FROM spots"), words[1].toInt());
}

// Starts a history on `path`, waits until it has settled, and answers its status messages.
QStringList settle(SpotHistory &history, QSignalSpy &messages)
{
    // Waits up to 10 s for one state change, then returns the text of every status message the spy
    // has caught.
    QSignalSpy state(&history, &SpotHistory::stateChanged);
    EXPECT_TRUE(state.wait(10000));
    QStringList out;
    for (const QList<QVariant> &m : messages)
        out << m.at(0).toString();
    return out;
}

// Runs one search and returns the total of the result carried as the second argument of
// searchDone, or -1 when no answer came within 10 s.
qint64 searchTotal(SpotHistory &history, const HistoryQuery &query = {})
{
    QSignalSpy done(&history, &SpotHistory::searchDone);
    history.search(query);
    EXPECT_TRUE(done.wait(10000));
    return done.isEmpty() ? -1 : done.first().at(1).value<HistoryResult>().total;
}

// Publishes one spot on 7012000 stamped now in UTC and waits up to 10 s for the history to report
// it written.
void recordAndWait(SpotStream &stream, SpotHistory &history, const QString &call)
{
    QSignalSpy written(&history, &SpotHistory::written);
    stream.publish({ spotOf(call, 7012000, QDateTime::currentDateTimeUtc()) });
    EXPECT_TRUE(written.wait(10000));
}

// Each case builds a bad file before the history opens it; the history must say once that it moved
// the file to a SpotHistory.db.damaged- name with its bytes unchanged, then record into a new
// database.
TEST(HistoryFault, ADamagedOrForeignFileIsSetAsideOnceAndANewDatabaseStarted)
{
    struct Case {
        const char *what;
        std::function<void(const QString &path)> make;
    };
    const Case cases[] = {
        { "text file",
            [](const QString &path) {
                QFile f(path);
                f.open(QIODevice::WriteOnly);
                f.write("JA1ABC,7012.0,CQ\r\n");
                // A log left beside it must not be replayed into the new database.
                QFile wal(path + QStringLiteral("-wal"));
                wal.open(QIODevice::WriteOnly);
                // 4096 bytes of junk in the -wal file beside the text file.
                wal.write(QByteArray(4096, 'x'));
            } },
        { "another program's SQLite database",
            [](const QString &path) {
                sqlite3 *db = nullptr;
                sqlite3_open(QFile::encodeName(path).constData(), &db);
                sqlite3_exec(
                    db, "CREATE TABLE notes(text); INSERT INTO notes VALUES('x')", nullptr, nullptr, nullptr);
                sqlite3_close(db);
            } },
        { "a history with its schema page overwritten",
            [](const QString &path) {
                {
                    HistoryDatabase db;
                    db.openForWriting(path);
                    // Truncating the log first puts the schema in the main file, so the overwrite
                    // below reaches it.
                    execSql(db.handle(), "PRAGMA wal_checkpoint(TRUNCATE)");
                }
                QFile f(path);
                f.open(QIODevice::ReadWrite);
                // Offset 100 is just past SQLite's 100-byte file header, so the header still reads
                // as SQLite while the first page's schema content is destroyed.
                f.seek(100);
                f.write(QByteArray(3000, '\x5a'));
            } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("SpotHistory.db"));
        c.make(path);
        const QByteArray before = hashOf(path);
        SpotStream stream;
        SpotHistory history(stream, path, HistorySettings {});
        QSignalSpy messages(&history, &SpotHistory::statusMessage);
        const QStringList said = settle(history, messages);
        ASSERT_EQ(said.size(), 1);
        EXPECT_TRUE(said[0].contains(u"SpotHistory.db.damaged-")) << said[0].toStdString();
        const QStringList aside = QDir(dir.path()).entryList({ QStringLiteral("SpotHistory.db.damaged-*") });
        ASSERT_FALSE(aside.isEmpty());
        EXPECT_EQ(hashOf(dir.filePath(aside.first())), before) << "set aside as it was";
        EXPECT_EQ(history.state(), SpotHistory::State::Recording);
        recordAndWait(stream, history, QStringLiteral("JA1NEW"));
        EXPECT_EQ(searchTotal(history), 1);
        // Still one message after a later write: setting the file aside is reported once, not on
        // every write.
        EXPECT_EQ(messages.size(), 1) << "said once";
    }
}

TEST(HistoryFault, ANewerVersionsDatabaseIsReadButNeverWritten)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("SpotHistory.db"));
    {
        HistoryDatabase db;
        ASSERT_EQ(db.openForWriting(path), HistoryDatabase::Opened::Ready);
        HistoryStore(db.handle(), {})
            .write({ spotOf(QStringLiteral("JA1OLD"), 7012000, QDateTime::currentDateTimeUtc()) });
        // A user_version of 2 marks the file as made by a newer schema; the checkpoint leaves
        // every byte in the main file before its hash is taken.
        execSql(db.handle(), "PRAGMA user_version=2; PRAGMA wal_checkpoint(TRUNCATE)");
    }
    const QByteArray before = hashOf(path);
    SpotStream stream;
    {
        SpotHistory history(stream, path, HistorySettings {});
        QSignalSpy messages(&history, &SpotHistory::statusMessage);
        const QStringList said = settle(history, messages);
        ASSERT_EQ(said.size(), 1);
        EXPECT_TRUE(said[0].contains(u"新しい版")) << said[0].toStdString();
        EXPECT_EQ(history.state(), SpotHistory::State::ReadOnly);
        stream.publish({ spotOf(QStringLiteral("JA1NEW"), 7012000, QDateTime::currentDateTimeUtc()) });
        // The total is 1, the stored JA1OLD spot; the published JA1NEW spot is not added, and the
        // hash check after the history closes shows no byte changed.
        EXPECT_EQ(searchTotal(history), 1) << "searches still answer from the file";
    }
    EXPECT_EQ(hashOf(path), before);
    EXPECT_EQ(storedSchemaVersion(path), 2);
    EXPECT_TRUE(QDir(dir.path()).entryList({ QStringLiteral("*.damaged-*") }).isEmpty());
}

TEST(HistoryFault, TwoProgramFoldersKeepTwoFilesAndASecondProgramOnOneFileOnlyReads)
{
    QTemporaryDir a, b;
    SpotStream streamA, streamB;
    {
        SpotHistory historyA(streamA, a.filePath(QStringLiteral("SpotHistory.db")), HistorySettings {});
        SpotHistory historyB(streamB, b.filePath(QStringLiteral("SpotHistory.db")), HistorySettings {});
        recordAndWait(streamA, historyA, QStringLiteral("JA1AAA"));
        recordAndWait(streamB, historyB, QStringLiteral("JA2BBB"));
        HistoryQuery q;
        q.call = QStringLiteral("JA1AAA");
        EXPECT_EQ(searchTotal(historyA, q), 1);
        EXPECT_EQ(searchTotal(historyB, q), 0);
    }

    // Another running program writes a.path's file: this one reads it and says so once.
    Probe other;
    other.process.start(kProbe, { QStringLiteral("hold"), a.path() });
    QByteArray line;
    ASSERT_TRUE(other.waitForLine("STATE", &line)) << other.process.readAllStandardError().toStdString();
    // The probe holding the first folder's file reports its state and the ten spots it stored
    // before this history opens the same file.
    EXPECT_EQ(line, "STATE 1 STORED 10");
    const QString path = a.filePath(QStringLiteral("SpotHistory.db"));
    SpotHistory history(streamA, path, HistorySettings {});
    QSignalSpy messages(&history, &SpotHistory::statusMessage);
    const QStringList said = settle(history, messages);
    ASSERT_EQ(said.size(), 1);
    EXPECT_TRUE(said[0].contains(u"別の QOLT")) << said[0].toStdString();
    EXPECT_EQ(history.state(), SpotHistory::State::ReadOnly);
    streamA.publish({ spotOf(QStringLiteral("JA9NOT"), 7012000, QDateTime::currentDateTimeUtc()) });
    // Gives a write of JA9NOT time to happen if the history wrongly wrote; the count after the
    // probe ends must be 0.
    QTest::qWait(400);
    HistoryQuery spots;
    spots.sightings = false;
    EXPECT_EQ(searchTotal(history, spots), 11) << "JA1AAA and the other program's ten spots";
    // The probe is expected to end within 10 s once its input is closed, before the file is
    // counted and checked.
    other.process.closeWriteChannel();
    EXPECT_TRUE(other.process.waitForFinished(10000));
    EXPECT_EQ(count(path, "SELECT count(*) FROM spots WHERE call='JA9NOT'"), 0);
    EXPECT_EQ(integrity(path), u"ok");
}

} // namespace
