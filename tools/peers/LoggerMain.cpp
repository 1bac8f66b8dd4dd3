// Stand-in for the logging program: window class "TThwin". Writes and clear requests are answered
// positively (1); a read command (100 to 115) is answered by a copy-data message back to the
// sender's window, dwData = the read command and the configured field text in CP932, before the
// read itself is answered.
//
// Options: those of StandInPeer.h, and
//   --field CODE=TEXT   the text answered to read command CODE (repeatable; unset fields are empty)
// Use --program-path to choose the program file whose version finders read.

#include "tools/peers/StandInPeer.h"

#include <QCoreApplication>
#include <QHash>

using namespace qolt;
using namespace qolt::peers;

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    addPeerOptions(parser);
    parser.addOption({ QStringLiteral("field"), QStringLiteral("Field text for a read command."),
        QStringLiteral("code=text") });
    parser.process(app);
    const PeerSettings settings = readPeerOptions(parser,
        { QStringLiteral("TThwin"), QStringLiteral("Turbo HAMLOG/Win"), {}, {}, 1, 0, false, false, 600 });

    QHash<quint32, QString> fields;
    for (const QString &field : parser.values(QStringLiteral("field"))) {
        const qsizetype equals = field.indexOf(u'=');
        if (equals > 0)
            fields.insert(field.left(equals).toUInt(), field.mid(equals + 1));
    }

    StandInPeer peer(settings);
    peer.setReaction([&](const CopyDataRecord &record) {
        if (record.dwData >= 100 && record.dwData <= 115)
            peer.send(record.sender, record.dwData, fields.value(record.dwData));
    });
    if (!peer.start())
        return 1;
    return app.exec();
}
