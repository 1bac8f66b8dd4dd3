#include "settings/IniSections.h"
#pragma once
// The cluster source's settings, section "Cluster" of QOLT.INI:
//
//   Host      the node to log in to; empty: the source stays off
//   Port      its TCP port (default 7300)
//   Login     the call to log in with; default the operator's call (section MyCall, key MyCall)
//   Password  sent when the node asks for one
//   Commands  node commands sent after login, separated by ";" ("set/skimmer;sh/dx 10")
//   Nodes     fallback nodes "host:port", separated by "," or blanks, tried in turn after repeated
//             failures of the current one
//   Watch     "1": new spots are checked against the wait list (default "1")
//   HideSkimmer, HideDigital  "1": skimmer spots or digital-mode spots are left out (default off)

#include <QList>
#include <QString>
#include <QStringList>

namespace qolt {

class IniStore;

struct ClusterNode {
    QString host;
    quint16 port = 0;
    QString name() const;
    bool operator==(const ClusterNode &) const = default;
};

struct ClusterSettings {
    static constexpr quint16 kDefaultPort = 7300;

    ClusterNode node;
    QString login;
    QString password;
    QStringList commands;
    QList<ClusterNode> fallbackNodes;
    bool watch = true;
    bool hideSkimmer = false;
    bool hideDigital = false;

    // The configured node followed by the fallback nodes, without repeats.
    QList<ClusterNode> allNodes() const;

    static ClusterSettings read(const IniStore &ini);
    // Stores the Watch switch alone (the alert settings window's box).
    static void writeWatch(IniStore &ini, bool watch);
    // "host:port" or "host" (default port); an empty node for text that names none.
    static ClusterNode parseNode(const QString &text);
    static QList<ClusterNode> parseNodes(const QString &text);
};

inline const QString kClusterSection = IniSection::Cluster;

} // namespace qolt
