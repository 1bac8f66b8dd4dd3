// bandmap_look: opens a 7 MHz band map with 50 spots of every colour, the rig on one of them, as
// tall as the screen allows, and saves a picture of the screen: for looking at the map under Xvfb
// at several screen sizes (bandmap_look OUT.png [dark]). "bandmap_look OUT.png screen" only saves
// the screen as it is (the demo's windows). Not a test: it checks nothing.

#include "awards/AreaCode.h"
#include "awards/Bands.h"
#include "bandmap/BandPlan.h"
#include "bandmap/SpotMarks.h"
#include "windows/bandmap/BandMapWindow.h"

#include <QApplication>
#include <QRandomGenerator>
#include <QScreen>
#include <QStyleFactory>
#include <QTimer>

using namespace qolt;
using namespace qolt::bandmap;

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc < 2)
        return 2;
    const QString out = QString::fromLocal8Bit(argv[1]);
    if (argc > 2 && qstrcmp(argv[2], "screen") == 0)
        return app.primaryScreen()->grabWindow(0).save(out) ? 0 : 1;
    if (argc > 2 && qstrcmp(argv[2], "dark") == 0) {
        app.setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
        QPalette dark;
        dark.setColor(QPalette::Window, QColor(45, 45, 48));
        dark.setColor(QPalette::WindowText, QColor(220, 220, 220));
        dark.setColor(QPalette::Base, QColor(30, 30, 32));
        dark.setColor(QPalette::Text, QColor(225, 225, 225));
        dark.setColor(QPalette::Highlight, QColor(60, 120, 200));
        app.setPalette(dark);
    }
    const int band7 = awards::bandForKey(QStringLiteral("7"));
    awards::WorkedTable table;
    for (int code = 1000; code < 1040; code += 2)
        table.add(
            awards::spotAreaCode(QStringLiteral("JCC#%1").arg(code)), band7, awards::kCw, code % 4 == 0);
    awards::TableCodeStatus log(table);
    SpotMarks marks(&log);
    QRandomGenerator random(34);
    const QDateTime now = QDateTime::currentDateTimeUtc();
    SpotList spots;
    for (int i = 0; i < 50; ++i) {
        Spot spot;
        spot.origin = { i % 3 ? SpotFeed::Cluster : SpotFeed::JCluster, SpotPane::Main };
        spot.call = QStringLiteral("J%1%2%3")
                        .arg(QChar(u"AEFGHIJLMNOPQRS"[i % 15]))
                        .arg(i % 10)
                        .arg(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ").mid(i % 23, 3));
        // A crowd in the CW segment, the rest over the band.
        spot.frequencyHz
            = i < 30 ? 7010000 + qint64(random.bounded(14000)) : 7030000 + qint64(random.bounded(150000));
        spot.frequencyHz -= spot.frequencyHz % 100;
        spot.areaCode = i % 5 == 4 ? QString() : QStringLiteral("JCC#%1").arg(1000 + i % 40);
        spot.timeUtc = now.addSecs(-random.bounded(28 * 60));
        spot.arrivedUtc = now;
        spot.reporter = QStringLiteral("JH1ZZZ");
        spot.watchHit = i == 7;
        spots.append(spot);
    }
    marks.take(spots);
    marks.settle();
    const BandPlan plan = BandPlan::parse(BandPlan::shippedText());
    // Deletes itself when closed (the application closes it as it quits).
    auto &window = *new BandMapWindow(marks, plan, {}, band7, false);
    const QRect screen = app.primaryScreen()->availableGeometry();
    window.setGeometry(screen.x() + 20, screen.y() + 30, 380, screen.height() - 60);
    window.map().setZoomAndCentre(1, 7017);
    window.setRigHz(spots[3].frequencyHz + 100);
    window.map().select(marks.marksOf(band7)[5]->id);
    window.show();
    QTimer::singleShot(1500, [&] {
        app.primaryScreen()->grabWindow(0).save(out);
        app.quit();
    });
    return app.exec();
}
