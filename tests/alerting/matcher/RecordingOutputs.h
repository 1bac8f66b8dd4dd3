#pragma once
// Test helpers: alert outputs that record every call, and grids laid out like the windows' ones.

#include "alerting/matcher/AlertOutputs.h"
#include "model/GridLayouts.h"
#include "model/SpotGrid.h"

#include <QStringList>

#include <memory>

namespace qolt::test {

class RecordingOutputs : public AlertOutputs
{
public:
    QStringList calls; // "popup|TEXT|TITLE", "sound", "tool|TEXT|TITLE", "log|TEXT", "message|TEXT"

    void showPopup(const QString &text, const QString &title) override
    {
        calls << QStringLiteral("popup|") + text + u'|' + title;
    }
    void playAlertSound() override { calls << QStringLiteral("sound"); }
    void notifyTool(const QString &text, const QString &title) override
    {
        calls << QStringLiteral("tool|") + text + u'|' + title;
    }
    void appendLog(const QString &text, const QDateTime &) override
    {
        calls << QStringLiteral("log|") + text;
    }
    void waitListError(const QString &text) override { calls << QStringLiteral("message|") + text; }
};

// A grid with the layout of `sourceKey` whose rows 1.. hold `rows` (cells from column 0).
inline std::unique_ptr<SpotGrid> gridFor(const QString &sourceKey, const QList<QStringList> &rows)
{
    auto grid = std::make_unique<SpotGrid>();
    applyLayout(*grid, layoutForSourceKey(sourceKey));
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < rows[r].size(); ++c)
            grid->setTextMatrix(r + 1, c, rows[r][c]);
    return grid;
}

} // namespace qolt::test
