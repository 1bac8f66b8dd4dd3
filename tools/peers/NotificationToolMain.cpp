// Stand-in for the notification tool, built as "QOLTmail.EXE" so the program can start it from
// its folder: window title "QOLTお知らせツール"; answers every copy-data message with 0 and records
// it (what a real tool would mail).
//
// Options: those of StandInPeer.h.

#include "tools/peers/StandInPeer.h"

#include <QCoreApplication>

using namespace qolt::peers;

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    addPeerOptions(parser);
    parser.process(app);
    const PeerSettings settings = readPeerOptions(parser,
        { QStringLiteral("TQoltMail"), QStringLiteral("QOLTお知らせツール"), {}, {}, 0, 0, false, false,
            600 });
    StandInPeer peer(settings);
    if (!peer.start())
        return 1;
    return app.exec();
}
