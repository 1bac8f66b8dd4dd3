#pragma once
// MASTER.SCP, the list of calls heard in contests (Debian's hamradio-files installs it beside
// cty.dat): one call a line, "#" lines are comments. It tells a busted spot: a call that is not
// in the list while one a single character away is (one letter changed, two swapped, one
// dropped or one added).
//
// Immutable once read: share one between threads freely.

#include <QByteArray>
#include <QString>

#include <string>
#include <unordered_set>

namespace qolt::countries {

class MasterCalls
{
public:
    static MasterCalls parse(const QByteArray &text);
    static MasterCalls readFile(const QString &path);

    bool isEmpty() const { return m_calls.empty(); }
    int size() const { return int(m_calls.size()); }
    bool contains(const QString &call) const;
    // A call of the list one character away from `call` (upper case, no "/"), "" when `call` is
    // in the list itself or none is that close. Changed characters come before swapped, dropped
    // and added ones.
    QString nearCall(const QString &call) const;

private:
    bool has(const std::string &call) const { return m_calls.count(call) > 0; }
    std::unordered_set<std::string> m_calls;
};

} // namespace qolt::countries
