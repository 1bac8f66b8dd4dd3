/*
 * Maps SpotFeed and SpotPane values to display names and stable ASCII words, and back, by a linear
 * search over two fixed tables. Looking up a value missing from a table gives an empty string.
 * Looking up a word compares without regard to case and writes the out-parameter only when a word
 * matches.
 */
#include "model/Spot.h"

#include <array>
#include <utility>

namespace qolt {

namespace {

struct FeedNames {
    SpotFeed feed;
    const char *word;
    const char *display; // UTF-8
};

// Each feed has one entry. The display text is UTF-8, so spotFeedName decodes it with fromUtf8,
// while the ASCII words are read as Latin-1.
const std::array<FeedNames, 9> kFeeds { {
    { SpotFeed::JCluster, "JCLUSTER", "J-Cluster" },
    { SpotFeed::Dxscape, "DXSCAPE", "DXSCAPE" },
    { SpotFeed::DxSummit, "DXSUMMIT", "DX Summit" },
    { SpotFeed::CwBoard, "CWBOARD", "CW移動運用" },
    { SpotFeed::Board50, "BOARD50", "50MHz" },
    { SpotFeed::Board144, "BOARD144", "144MHz" },
    { SpotFeed::QrvBoard, "QRVBOARD", "QRV情報" },
    { SpotFeed::SsbBoard, "SSBBOARD", "SSB-QRV情報" },
    { SpotFeed::Cluster, "CLUSTER", "DXクラスタ" },
} };

const std::array<std::pair<SpotPane, const char *>, 5> kPanes { {
    { SpotPane::Main, "MAIN" },
    { SpotPane::SubWindow, "SUB" },
    { SpotPane::Board, "BOARD" },
    { SpotPane::Watch, "WATCH" },
    { SpotPane::Backfill, "BACKFILL" },
} };

} // namespace

QString spotFeedName(SpotFeed feed)
{
    for (const FeedNames &f : kFeeds)
        if (f.feed == feed)
            return QString::fromUtf8(f.display);
    return {};
}

QString spotFeedWord(SpotFeed feed)
{
    for (const FeedNames &f : kFeeds)
        if (f.feed == feed)
            return QString::fromLatin1(f.word);
    return {};
}

// The match ignores case, so "cluster" gives SpotFeed::Cluster. feed is written only on a match,
// and it must point somewhere, because it is dereferenced then. On false it keeps whatever it held
// before.
bool spotFeedFromWord(const QString &word, SpotFeed *feed)
{
    for (const FeedNames &f : kFeeds)
        if (word.compare(QLatin1String(f.word), Qt::CaseInsensitive) == 0) {
            *feed = f.feed;
            return true;
        }
    return false;
}

QString spotPaneWord(SpotPane pane)
{
    for (const auto &[p, word] : kPanes)
        if (p == pane)
            return QString::fromLatin1(word);
    return {};
}

// Works the same way as spotFeedFromWord: it ignores case and leaves *pane untouched when it
// returns false.
bool spotPaneFromWord(const QString &word, SpotPane *pane)
{
    for (const auto &[p, w] : kPanes)
        if (word.compare(QLatin1String(w), Qt::CaseInsensitive) == 0) {
            *pane = p;
            return true;
        }
    return false;
}

} // namespace qolt
