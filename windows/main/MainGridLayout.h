#pragma once
// The main grid's layout per source: its columns, rows, widths, alignment, header texts, scroll
// bars and size, and the data panel's size and caption around it.

#include "model/SourceKeys.h"

class QGroupBox;
class QWidget;

namespace qolt {

class AppContext;
class PostingPanel;
class SpotGrid;
class SpotGridView;

class MainGridLayout
{
public:
    // `window`: the main window, whose width the J-Cluster grid follows.
    MainGridLayout(AppContext &context, SpotGrid &grid, SpotGridView *view, QGroupBox *frame2,
        PostingPanel *frame1, QWidget *window);

    // Lays the grid out for `source`; a source without a grid of its own changes nothing.
    void layOut(Source source);
    // The grid's and the data panel's size, in twips.
    void setSize(int heightTwips, int widthTwips, int frameWidthTwips);

private:
    AppContext &m_context;
    SpotGrid &m_grid;
    SpotGridView *m_view;
    QGroupBox *m_frame2;
    PostingPanel *m_frame1;
    QWidget *m_window;
};

} // namespace qolt
