#pragma once
// The Wine desktop of a test executable: one Xvfb display and one Wine server for all its cases,
// in the build's prefix (made once, kept for later runs). Executables that use it run one at a time
// (the "wine" resource lock of their tests), as they share that prefix and its server.
#include "PeerProcess.h"
#include "WineDesktop.h"

#include "platform/text/Cp932.h"
#include "tests/support/MissingTool.h"

#include <QJsonObject>
#include <QStringList>

#include <gtest/gtest.h>

#include <memory>

namespace qolt::test {

class WineEnvironment : public testing::Environment
{
public:
    void SetUp() override { desktop = std::make_unique<WineDesktop>(prefix()); }
    void TearDown() override { desktop.reset(); }
    static QString prefix() { return QStringLiteral(QOLT_BINARY_DIR "/wineprefix"); }
    static inline std::unique_ptr<WineDesktop> desktop;
};

// A Windows stand-in's log, short: "cd DWDATA TEXT CBDATA" (the text as the receiver reads it),
// "keys %D".
inline QStringList winPeerEvents(const PeerProcess &peer)
{
    QStringList out;
    for (const QJsonObject &e : peer.log()) {
        const QString kind = e.value(QStringLiteral("event")).toString();
        if (kind == QLatin1String("copydata")) {
            QByteArray bytes = QByteArray::fromHex(e.value(QStringLiteral("hex")).toString().toLatin1());
            bytes.truncate(e.value(QStringLiteral("cbData")).toInteger());
            out << QStringLiteral("cd %1 %2 %3")
                       .arg(e.value(QStringLiteral("dwData")).toInteger())
                       .arg(fromCp932(bytes).remove(QChar(0)))
                       .arg(e.value(QStringLiteral("cbData")).toInteger());
        } else if (kind == QLatin1String("keys")) {
            out << QStringLiteral("keys ") + e.value(QStringLiteral("keys")).toString();
        }
    }
    return out;
}

} // namespace qolt::test

// Skips the case when Wine cannot run here (no cross compiler, wine or Xvfb).
#define REQUIRE_WINE()                                                                                       \
    if (const QString why = qolt::test::WineEnvironment::desktop->unavailable(); !why.isEmpty())             \
    QOLT_SKIP_WITHOUT_TOOL(why.toStdString())
