#include "app/MeasureHooks.h"

#include "model/AppContext.h"
#include "model/SpotGrid.h"
#include "platform/browser/Browser.h"
#include "windows/boards/BoardMonitor.h"
#include "windows/boards/OnajimiURL.h"
#include "windows/main/SourcePages.h"
#include "windows/main/frmBrowser.h"
#include "windows/sub/SubWindowFrame.h"

#include <QApplication>
#include <QDateTime>
#include <QTimer>
#include <QVariant>

#include <cstdio>

#include <malloc.h>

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
    if (ok && reloadMs > 0) {
        window.pages().setReloadInterval(reloadMs);
        // The other windows are made when opened: each is sped up once, when first seen (setting
        // an interval restarts its timer, so it must not be set again).
        auto *look = new QTimer(&window);
        QObject::connect(look, &QTimer::timeout, &window, [reloadMs] {
            static constexpr char kSpedUp[] = "qoltReloadSpedUp";
            for (QWidget *top : QApplication::topLevelWidgets()) {
                if (top->property(kSpedUp).toBool())
                    continue;
                top->setProperty(kSpedUp, true);
                if (auto *sub = qobject_cast<SubWindowFrame *>(top))
                    sub->setFetchInterval(reloadMs);
                else if (auto *board = qobject_cast<OnajimiURL *>(top))
                    board->setReloadInterval(reloadMs);
                else if (auto *monitor = qobject_cast<BoardMonitor *>(top))
                    monitor->setReloadInterval(reloadMs);
            }
        });
        look->start(1000);
    }

    const int heapSeconds = qEnvironmentVariableIntValue("QOLT_HEAP_LOG");
    if (heapSeconds > 0) {
        // What the heap holds in use against what RSS shows: the two apart mean memory freed but
        // kept by the allocator, not memory still taken.
        auto *heap = new QTimer(&window);
        QObject::connect(heap, &QTimer::timeout, &window, [] {
            const struct mallinfo2 info = mallinfo2();
            std::fprintf(stderr, "QOLT heap %lld %zu %zu\n", QDateTime::currentMSecsSinceEpoch(),
                (info.uordblks + info.hblkhd) / 1024, (info.arena + info.hblkhd) / 1024);
            std::fflush(stderr);
        });
        heap->start(heapSeconds * 1000);
    }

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
