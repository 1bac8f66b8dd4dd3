/*
 * Sets the main grid's layout, scroll bar and size for the current source, then sizes and titles
 * the group box around it. layOut picks a branch per source, applies that layout with redraw off
 * and calls setSize. setSize converts twips to pixels, rounds the grid's height to whole rows and
 * makes the frame taller by a fixed caption and bottom margin. A source with no branch only turns
 * redraw back on.
 */
#include "windows/main/MainGridLayout.h"

#include "model/AppContext.h"
#include "model/GridLayouts.h"
#include "platform/desktop/Twips.h"
#include "windows/main/PostingPanel.h"
#include "windows/main/SpotGridView.h"

#include <QGroupBox>
#include <QPushButton>

namespace qolt {

namespace {
// With kFrameBottomTwips, the frame is 400 twips taller than the grid's rounded height.
constexpr int kFrameCaptionTwips = 300;
constexpr int kFrameBottomTwips = 100;
} // namespace

MainGridLayout::MainGridLayout(AppContext &context, SpotGrid &grid, SpotGridView *view, QGroupBox *frame2,
    PostingPanel *frame1, QWidget *window)
    : m_context(context)
    , m_grid(grid)
    , m_view(view)
    , m_frame2(frame2)
    , m_frame1(frame1)
    , m_window(window)
{
}

void MainGridLayout::setSize(int heightTwips, int widthTwips, int frameWidthTwips)
{
    // The last row shows whole, however tall the font makes the header.
    const int height = m_view->wholeRowsHeight(toPixels(heightTwips));
    m_view->resize(toPixels(widthTwips), height);
    m_frame2->resize(toPixels(frameWidthTwips), height + toPixels(kFrameCaptionTwips + kFrameBottomTwips));
}

void MainGridLayout::layOut(Source source)
{
    const MainWindowState &main = m_context.main;
    // Redraw stays off through the layout, size and caption changes so the grid repaints once;
    // every path out, the early return included, turns it back on.
    m_grid.setRedraw(false);
    if (source == Source::JCluster) {
        const GridLayout layout = jclusterLayout(GridWindow::Main, main.JClusterEnglish);
        applyLayout(m_grid, layout);
        loadJClusterWidths(m_context.ini, m_grid, main.JClusterEnglish ? kColWidthEng : kColWidth, layout);
        m_view->setVerticalScrollBar(true);
        const int windowWidth = toTwips(m_window->width());
        // The English layout has a fixed width; otherwise the grid follows the window: 14115 twips
        // or wider gives 13730, narrower loses 385, so 12000 gives 11615.
        const int width = main.JClusterEnglish ? 6800 : windowWidth >= 14115 ? 13730 : windowWidth - 385;
        setSize(3055, width, 13675);
    } else if (source == Source::Dxscape) {
        applyLayout(m_grid, dxscapeLayout(GridWindow::Main));
        m_view->setVerticalScrollBar(true);
        setSize(3100, 9105, 10600);
    } else if (source == Source::DxSummit) {
        applyLayout(m_grid, dxSummitLayout());
        m_view->setVerticalScrollBar(true);
        setSize(3100, 9105, 10600);
    } else if (source == Source::CwBoard) {
        applyLayout(m_grid, cwBoardLayout(GridWindow::Main));
        m_view->setVerticalScrollBar(false);
        setSize(3100, 10405, 10600);
    } else if (source == Source::Board50 || source == Source::Board144) {
        applyLayout(m_grid, bandBoardLayout(GridWindow::Main));
        m_view->setVerticalScrollBar(false);
        setSize(3060, 10300, 10600);
    } else {
        m_grid.setRedraw(true);
        return;
    }
    // With the award-table link on, the caption is built with its flag false and Command4 is
    // disabled; with it off, the reverse.
    const bool ajapa = m_context.bridge.toAwardTable;
    m_frame2->setTitle(gridFrameCaption(source, !ajapa));
    m_frame1->Command4->setEnabled(!ajapa);
    m_grid.setRedraw(true);
}

} // namespace qolt
