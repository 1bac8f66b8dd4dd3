// frmBrowser grid layouts: one per source, setting the grid's columns, rows, widths, alignment,
// header texts, scroll bars and size, and the data panel's width and caption.

#include "windows/main/frmBrowser.h"

#include "model/AppContext.h"
#include "model/GridLayouts.h"
#include "model/SourceKeys.h"
#include "platform/desktop/Twips.h"
#include "windows/main/PostingPanel.h"
#include "windows/main/SpotGridView.h"

#include <QGroupBox>
#include <QPushButton>

namespace qolt {

namespace {
// The frame is taller than the grid by its caption and bottom margin, 300 + 100 = 400 twips in
// all.
constexpr int kFrameCaptionTwips = 300;
constexpr int kFrameBottomTwips = 100;
} // namespace

void frmBrowser::setGridSize(int heightTwips, int widthTwips, int frameWidthTwips)
{
    // The last row shows whole, however tall the font makes the header.
    const int height = m_gridView->wholeRowsHeight(toPixels(heightTwips));
    // The grid's height is first rounded by wholeRowsHeight, and the frame is sized from that
    // rounded height, not from the height asked for.
    m_gridView->resize(toPixels(widthTwips), height);
    m_frame2->resize(toPixels(frameWidthTwips), height + toPixels(kFrameCaptionTwips + kFrameBottomTwips));
}

void frmBrowser::layOutGrid(Source source)
{
    const MainWindowState &main = m_context.main;
    // Redraw stays off while the layout changes and is turned back on along every path, including
    // the early return for unlisted sources.
    m_grid.setRedraw(false);
    if (source == Source::JCluster) {
        const GridLayout layout = jclusterLayout(GridWindow::Main, main.JClusterEnglish);
        applyLayout(m_grid, layout);
        loadJClusterWidths(m_context.ini, m_grid, main.JClusterEnglish ? kColWidthEng : kColWidth, layout);
        m_gridView->setVerticalScrollBar(true);
        // The English layout has a fixed width of 6800 twips. Otherwise the grid takes 13730 twips
        // once the window reaches 14115, or else the window's width less 385: for example, 12000
        // gives 11615.
        const int width = main.JClusterEnglish ? 6800 : widthTwips() >= 14115 ? 13730 : widthTwips() - 385;
        setGridSize(3055, width, 13675);
    } else if (source == Source::Dxscape) {
        applyLayout(m_grid, dxscapeLayout(GridWindow::Main));
        m_gridView->setVerticalScrollBar(true);
        setGridSize(3100, 9105, 10600);
    } else if (source == Source::DxSummit) {
        applyLayout(m_grid, dxSummitLayout());
        m_gridView->setVerticalScrollBar(true);
        setGridSize(3100, 9105, 10600);
    } else if (source == Source::CwBoard) {
        applyLayout(m_grid, cwBoardLayout(GridWindow::Main));
        m_gridView->setVerticalScrollBar(false);
        setGridSize(3100, 10405, 10600);
    } else if (source == Source::Board50 || source == Source::Board144) {
        applyLayout(m_grid, bandBoardLayout(GridWindow::Main));
        m_gridView->setVerticalScrollBar(false);
        setGridSize(3060, 10300, 10600);
    } else {
        m_grid.setRedraw(true);
        return;
    }
    // With spots sent to the award table, Command4 is disabled, and the caption is built with the
    // negated flag.
    const bool ajapa = m_context.bridge.toAwardTable;
    m_frame2->setTitle(gridFrameCaption(source, !ajapa));
    m_frame1->Command4->setEnabled(!ajapa);
    m_grid.setRedraw(true);
}

} // namespace qolt
