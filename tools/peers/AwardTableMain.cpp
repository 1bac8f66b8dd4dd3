// Stand-in for the award progress table: window title "AJA/JCC/JCG 進捗状況"; answers every
// copy-data message with 0. Its refresh requests to another window go through standard input:
// "send AJAPAreq to TITLE" or "send AJAPABBB to TITLE" (with --stdin).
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
        { QStringLiteral("TAjapaForm"), QStringLiteral("AJA/JCC/JCG 進捗状況"), {}, {}, 0, 0, false, false,
            600 });
    StandInPeer peer(settings);
    if (!peer.start())
        return 1;
    return app.exec();
}
