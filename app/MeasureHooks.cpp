#include "app/MeasureHooks.h"

#include "model/AppContext.h"
#include "model/SpotGrid.h"
#include "platform/browser/Browser.h"
#include "windows/main/frmBrowser.h"

#include <QDateTime>

#include <cstdio>

namespace qolt {

namespace {

bool rowHasText(const SpotGrid &grid, int row)
{
    if (grid.Rows() <= row)
        return false;
    for (const QString &cell : grid.rowTexts(row))
        if (!cell.isEmpty())
            return true;
    return false;
}

} // namespace

void installMeasureHooks(frmBrowser &window, const AppContext &context)
{
    bool ok = false;
    const int reloadMs = qEnvironmentVariableIntValue("QOLT_RELOAD_MS", &ok);
    if (ok && reloadMs > 0)
        window.setReloadInterval(reloadMs);

    if (qEnvironmentVariableIntValue("QOLT_TRACE_PAGES") != 1)
        return;
    // Connected after the window's own handler, so the line comes once the page is dispatched.
    QObject::connect(
        &window.browser(), &Browser::DocumentComplete, &window, [&window, &context](const QString &) {
            const QByteArray line = QByteArrayLiteral("QOLT page ")
                + QByteArray::number(QDateTime::currentMSecsSinceEpoch()) + ' '
                + sourceNumberText(context.main.SourceNumber).toLatin1() + ' '
                + (rowHasText(window.grid(), 1) ? "filled" : "empty") + '\n';
            std::fputs(line.constData(), stderr);
            std::fflush(stderr);
        });
}

} // namespace qolt
