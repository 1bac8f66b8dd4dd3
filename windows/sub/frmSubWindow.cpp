/*
 * Fills the domestic-and-DX sub-window. The constructor stacks the upper grid, an indicator row
 * and the lower grid, and registers each grid under its source key. layOutGrids sizes the window
 * from the grids' column widths, and transferStateChanged turns each transfer state into a status
 * text and a busy or free turn. A completed transfer goes to parsePage, which parses the page into
 * its grid with this window's own parser state, starts the alert cycle and sets the grid's
 * indicator.
 */
#include "windows/sub/frmSubWindow.h"

#include "model/AppContext.h"
#include "model/GridLayouts.h"
#include "model/SourceKeys.h"
#include "parsers/dx/DxPageParser.h"
#include "platform/desktop/Twips.h"
#include "platform/transfer/Transfer.h"
#include "windows/main/SpotGridView.h"

#include <QBoxLayout>
#include <QLabel>

namespace qolt {

namespace {
constexpr int kDxPageChars = 4096;
constexpr int kDxRows = 15;
// Grid heights: the J-Cluster grid shows a dozen of its 25 rows, the DX grid eight of its 15;
// the wheel and the scroll bars reach the rest.
constexpr int kJClusterGridTwips = 3400;
constexpr int kDxGridTwips = 2450;
constexpr int kScrollBarTwips = 320;
constexpr int kWindowMarginTwips = 130;

// Sums the widths of columns 0 to lastCol but stops at the grid's last column: asking for column 7
// of a 5-column grid sums columns 0 to 4, and an empty grid gives 0.
int columnsTwips(const SpotGrid &grid, int lastCol)
{
    int sum = 0;
    for (int c = 0; c <= lastCol && c < grid.Cols(); ++c)
        sum += grid.ColWidth(c);
    return sum;
}
} // namespace

frmSubWindow::frmSubWindow(ProgramServices &services, SubWindowHost &host)
    : SubWindowFrame(services, host, QStringLiteral("frmSubWindow"),
        QStringLiteral("QOLT SubWindow 国内＆ＤＸ"),
        { "sndJCL", QStringLiteral("J-ｸﾗｽﾀ"), QStringLiteral("WAV50RE") },
        { "sndDXSCP", QStringLiteral("DXSCAPE"), QStringLiteral("WAVDXSC") })
{
    label3()->setText(QStringLiteral("J-ｸﾗｽﾀ ↑     ↓ DXSCAPE"));
    Image3()->setText(QStringLiteral("待受中"));
    Image4()->setText(QStringLiteral("待受中"));
    Image3()->setToolTip(QStringLiteral("J-クラスタを待ち受け中"));
    Image4()->setToolTip(QStringLiteral("DXSCAPEを待ち受け中"));

    auto *middle = new QHBoxLayout;
    middle->addWidget(Image3());
    middle->addStretch();
    middle->addWidget(label3());
    middle->addStretch();
    middle->addWidget(Image4());
    auto *column = new QVBoxLayout(gridArea());
    column->setContentsMargins(toPixels(60), toPixels(30), toPixels(60), toPixels(30));
    column->setSpacing(toPixels(30));
    column->addWidget(MSFlexGrid3());
    column->addLayout(middle);
    column->addWidget(MSFlexGrid4());
    MSFlexGrid3()->setVerticalScrollBar(true);
    MSFlexGrid4()->setVerticalScrollBar(true);

    m_context.grids.add(SourceKey::JCLUSTER1, &grid(SubGrid::Upper));
    m_context.grids.add(SourceKey::DXSCAPE2, &grid(SubGrid::Lower));
    coverAlerts(SubGrid::Upper, { SourceKey::JCLUSTER1 });
    coverAlerts(SubGrid::Lower, { SourceKey::DXSCAPE2 });
}

QString frmSubWindow::statusName(SubGrid which) const
{
    return which == SubGrid::Upper ? QStringLiteral("J-ｸﾗｽﾀ") : QStringLiteral("DXSCAPE");
}

QString frmSubWindow::address(SubGrid which) const
{
    return which == SubGrid::Upper ? m_context.main.JClusterLastUrl : m_context.main.DxscapeUrl;
}

QString frmSubWindow::sourceKey(SubGrid which) const
{
    return which == SubGrid::Upper ? SourceKey::JCLUSTER1 : SourceKey::DXSCAPE2;
}

void frmSubWindow::layOutGrids()
{
    SpotGrid &dx = grid(SubGrid::Lower);
    SpotGrid &jcluster = grid(SubGrid::Upper);
    // Both layouts are applied before any width is read. The J-Cluster widths come from the key
    // that matches the language flag, so the English and Japanese layouts keep separate widths.
    applyLayout(dx, dxscapeLayout(GridWindow::Sub));
    const bool english = m_context.main.JClusterEnglish;
    const GridLayout layout = jclusterLayout(GridWindow::Sub, english);
    applyLayout(jcluster, layout);
    loadJClusterWidths(m_context.ini, jcluster, english ? kG3ColWidthEng : kG3ColWidth, layout);

    // The window is as wide as the wider grid: the J-Cluster grid its eight columns and a scroll
    // bar, the DX grid likewise.
    const int jclusterWidth = columnsTwips(jcluster, 7) + kScrollBarTwips;
    const int dxWidth = columnsTwips(dx, dx.Cols() - 1) + kScrollBarTwips;
    MSFlexGrid3()->setFixedSize(toPixels(jclusterWidth), toPixels(kJClusterGridTwips));
    MSFlexGrid4()->setFixedSize(toPixels(dxWidth), toPixels(kDxGridTwips));
    // Example: if J-Cluster columns 0 to 7 sum to 9000 twips and the DX columns to 8000, the grids
    // are 9320 and 8320 wide and the window is 9450. J-Cluster columns past 7 add nothing to the
    // width.
    const int width = qMax(jclusterWidth, dxWidth) + kWindowMarginTwips;
    // Activated first so that sizeHint's height already counts the grids' new fixed sizes; only
    // the width comes from twips.
    gridArea()->layout()->activate();
    resize(toPixels(width), sizeHint().height());
}

void frmSubWindow::resetPageState()
{
    // Both parser states go back to their start values; the J-Cluster one is built with 0 and 1,
    // not default-constructed.
    m_jcluster = JClusterState { 0, 1 };
    m_dx = DxSubState();
}

void frmSubWindow::transferStateChanged(SubGrid which, int state)
{
    const bool upper = which == SubGrid::Upper;
    // Every state not named here, kRequestSent included, marks the turn busy and shows Busy(JA) or
    // Busy(DX). ResponseReceived and Disconnected free the turn and show Wait followed by the
    // state number.
    switch (state) {
    case Transfer::ResponseReceived:
    case Transfer::Disconnected:
        turns().setBusy(which, false);
        setStatus(which, QStringLiteral("Wait") + QString::number(state));
        break;
    case Transfer::Error:
        // The grid keeps its rows; the next turn tries again. The status says why.
        notePageProblem(which);
        (upper ? Inet13() : Inet14()).Cancel();
        turns().setBusy(which, false);
        break;
    case Transfer::Completed:
        // The status is set before parsing so that notePageProblem inside parsePage can replace
        // it. The turn stays busy until the page is parsed and its alert cycle has started.
        setStatus(which, QStringLiteral("Wait") + QString::number(state));
        parsePage(which);
        turns().setBusy(which, false);
        break;
    default:
        turns().setBusy(which, true);
        setStatus(which, upper ? QStringLiteral("Busy(JA)") : QStringLiteral("Busy(DX)"));
        break;
    }
}

void frmSubWindow::parsePage(SubGrid which)
{
    const AlertState &alert = m_context.alert;
    if (which == SubGrid::Upper) {
        const QString page = responseText(which, kJClusterSubPageChars);
        notePageProblem(which, &page);
        const JClusterResult result = ParseJClusterSubPage(page, grid(which), m_jcluster);
        alerts(which).startAlertCycle(result.change);
        // When the J-Cluster page brought no change, the indicator follows the wait-list switches
        // (JC and ListCheck both 1); after a change it keeps the state it had.
        if (!result.changed)
            Image3()->setVisible(alert.JC == 1 && alert.ListCheck == 1);
    } else {
        const QString page = responseText(which, kDxPageChars);
        notePageProblem(which, &page);
        alerts(which).startAlertCycle(ParseDxscapeSubPage(page, grid(which), m_dx, alert));
        // The DX indicator follows the parser state after every completed load, whether the page
        // changed or not.
        Image4()->setVisible(m_dx.indicatorShown);
    }
}

void frmSubWindow::rightPressed(SubGrid which, int row, int col)
{
    if (which == SubGrid::Upper || row > 0) {
        SubWindowFrame::rightPressed(which, row, col);
        return;
    }
    // The DX grid's header switches the time column between UTC and Japan time.
    SpotGrid &dx = grid(which);
    // Only column 0 of the data rows changes; the header cell itself and the other columns are
    // left as they are.
    for (int r = 1; r <= kDxRows; ++r)
        dx.setTextMatrix(r, 0, toggledTimeCell(dx.TextMatrix(r, 0)));
}

void frmSubWindow::rightReleased(SubGrid which, int row, int col)
{
    // The DX grid's header keeps its own case.
    if (which == SubGrid::Upper || row > 0)
        SubWindowFrame::rightReleased(which, row, col);
}

void frmSubWindow::saveOnUnload()
{
    // Written under the key JClusterEnglish selects at unload time. That is the key the widths
    // were loaded from only if the flag has not changed since layOutGrids.
    saveJClusterWidths(
        m_context.ini, grid(SubGrid::Upper), m_context.main.JClusterEnglish ? kG3ColWidthEng : kG3ColWidth);
}

void frmSubWindow::showWaitListIndicators(bool jcluster, bool dx)
{
    Image3()->setVisible(jcluster);
    Image4()->setVisible(dx);
}

} // namespace qolt
