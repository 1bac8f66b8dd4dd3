/*
 * Turns the Cluster section's raw INI text into a ClusterSettings value and writes its Watch
 * switch back. read() fills the configured node, login, password, command list, fallback nodes and
 * switches; parseNode() and parseNodes() read "host:port" text, and allNodes() joins the
 * configured node with the fallbacks for trying in turn.
 */
#include "cluster/ClusterSettings.h"

#include "settings/IniSections.h"
#include "settings/IniStore.h"

#include <QRegularExpression>

namespace qolt {

namespace {

const QString kWatchKey = QStringLiteral("Watch");

// Only "1" or "True" in any case count as on, so "yes" or "0" read as off.
bool isOn(const QString &value)
{
    return value.trimmed() == u"1" || value.trimmed().compare(u"True", Qt::CaseInsensitive) == 0;
}

// Returns 0 for text that is not a number or lies outside 1 to 65535; callers read 0 as no usable
// port.
quint16 portOf(const QString &text)
{
    bool ok = false;
    const uint port = text.trimmed().toUInt(&ok);
    return ok && port > 0 && port < 65536 ? quint16(port) : 0;
}

} // namespace

QString ClusterNode::name() const
{
    return port == ClusterSettings::kDefaultPort ? host : host + u':' + QString::number(port);
}

ClusterNode ClusterSettings::parseNode(const QString &text)
{
    const QString t = text.trimmed();
    // The last colon splits host from port, so "host:7301" gives port 7301, while "host:" gives
    // port 0 and thus an empty node.
    const qsizetype colon = t.lastIndexOf(u':');
    ClusterNode node;
    if (colon < 0) {
        node.host = t;
        node.port = kDefaultPort;
    } else {
        node.host = t.left(colon).trimmed();
        node.port = portOf(t.mid(colon + 1));
    }
    if (node.host.isEmpty() || node.port == 0)
        return {};
    return node;
}

QList<ClusterNode> ClusterSettings::parseNodes(const QString &text)
{
    static const QRegularExpression separators(QStringLiteral("[,\\s]+"));
    QList<ClusterNode> nodes;
    // Commas and blanks both separate entries; entries that name no node are dropped rather than
    // failing the whole list.
    for (const QString &part : text.split(separators, Qt::SkipEmptyParts)) {
        const ClusterNode node = parseNode(part);
        if (!node.host.isEmpty())
            nodes.append(node);
    }
    return nodes;
}

QList<ClusterNode> ClusterSettings::allNodes() const
{
    QList<ClusterNode> nodes;
    if (!node.host.isEmpty())
        nodes.append(node);
    for (const ClusterNode &n : fallbackNodes) {
        // Equality compares host and port, so the same host on another port is kept as a separate
        // node.
        if (!nodes.contains(n))
            nodes.append(n);
    }
    return nodes;
}

ClusterSettings ClusterSettings::read(const IniStore &ini)
{
    ClusterSettings s;
    s.node.host = ini.read(kClusterSection, QStringLiteral("Host")).trimmed();
    s.node.port = portOf(ini.read(kClusterSection, QStringLiteral("Port"), QString::number(kDefaultPort)));
    // A bad Port value falls back to 7300 instead of disabling the node; only an empty Host does
    // that.
    if (s.node.port == 0)
        s.node.port = kDefaultPort;
    if (s.node.host.isEmpty())
        s.node = {};
    const QString myCall = ini.read(IniSection::MyCall, QStringLiteral("MyCall")).trimmed();
    // Login defaults to the operator's call and is upper-cased either way; the password is kept
    // exactly as written.
    s.login = ini.read(kClusterSection, QStringLiteral("Login"), myCall).trimmed().toUpper();
    s.password = ini.read(kClusterSection, QStringLiteral("Password"));
    for (const QString &command : ini.read(kClusterSection, QStringLiteral("Commands")).split(u';')) {
        if (!command.trimmed().isEmpty())
            s.commands.append(command.trimmed());
    }
    s.fallbackNodes = parseNodes(ini.read(kClusterSection, QStringLiteral("Nodes")));
    s.watch = isOn(ini.read(kClusterSection, kWatchKey, QStringLiteral("1")));
    s.hideSkimmer = isOn(ini.read(kClusterSection, QStringLiteral("HideSkimmer")));
    s.hideDigital = isOn(ini.read(kClusterSection, QStringLiteral("HideDigital")));
    return s;
}

void ClusterSettings::writeWatch(IniStore &ini, bool watch)
{
    ini.write(kClusterSection, kWatchKey, watch ? QStringLiteral("1") : QStringLiteral("0"));
}

} // namespace qolt
