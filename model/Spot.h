#pragma once
// A spot as a value: one station heard on one frequency, read from one source in one pane. Every
// source (the main window's pages, the sub-windows, the QRV and SSB boards, the background watch,
// the live cluster) turns each new row it reads into a Spot and publishes it on the SpotStream;
// the band map, the spot history and the country lookup listen there instead of reading grids.
// The grid rows stay what the wait-list scan reads: a Spot is an addition, never a replacement.

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

namespace qolt {

// The site a spot came from.
enum class SpotFeed {
    JCluster,
    Dxscape,
    DxSummit,
    CwBoard,
    Board50,
    Board144,
    QrvBoard, // the operator's QRV board
    SsbBoard, // the operator's SSB board
    Cluster, // the live telnet cluster
};

// Where it was read: the main window, a sub-window, a board window, the background watch, or a
// cluster's history answer read back after connecting (never alerted, never marked new).
enum class SpotPane { Main, SubWindow, Board, Watch, Backfill };

struct SpotOrigin {
    SpotFeed feed = SpotFeed::JCluster;
    SpotPane pane = SpotPane::Main;
    friend bool operator==(const SpotOrigin &, const SpotOrigin &) = default;
};

struct Spot {
    SpotOrigin origin;
    QDateTime timeUtc; // when the spot was made, as the page tells it (else when it arrived)
    QDateTime arrivedUtc; // when the program read it
    qint64 frequencyHz = 0; // 0 when the row has no frequency that reads as a number
    QString call; // upper case, as shown
    QString areaCode; // in the grids' form ("JCC#1001"), "" when none
    QString mode; // "CW", "SSB", "FM", "FT8"...; "" when the row does not say
    QString remarks;
    QString reporter;
    QStringList row; // the cells as the grid shows them ("" cells included)
    int gridRow = 0; // the grid row it was read from (1 is the newest), 0 when it has no grid
    bool watchHit = false; // the wait-list scan alerted on this row

    double kHz() const { return double(frequencyHz) / 1000.0; }
    double mHz() const { return double(frequencyHz) / 1e6; }
};

using SpotList = QList<Spot>;

// The feed's name as the windows show it ("J-Cluster", "DXSCAPE", "DXクラスタ"...).
QString spotFeedName(SpotFeed feed);
// A stable ASCII word for files and settings ("JCLUSTER", "DXSCAPE", "CLUSTER"...), and back
// (false for a word no feed has).
QString spotFeedWord(SpotFeed feed);
bool spotFeedFromWord(const QString &word, SpotFeed *feed);
QString spotPaneWord(SpotPane pane);
bool spotPaneFromWord(const QString &word, SpotPane *pane);

} // namespace qolt
