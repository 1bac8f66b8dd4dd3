#pragma once
// The column layouts of the spot grids: header texts, widths in twips, alignment codes and the
// number of spot rows, for every grid of every window; the caption of the main window's grid frame;
// and the J-Cluster column widths the user can adjust (section JClustcfg).

#include "model/SourceKeys.h"

#include <QList>
#include <QString>

namespace qolt {

class IniStore;
class SpotGrid;

struct GridColumn {
    QString header;
    int width = 0; // twips
    int align = 0; // 0: the grid's default
};

struct GridLayout {
    QList<GridColumn> columns;
    int spotRows = 0;
};

enum class GridWindow { Main, Sub };

GridLayout jclusterLayout(GridWindow window, bool english);
GridLayout dxscapeLayout(GridWindow window);
GridLayout dxSummitLayout();
GridLayout cwBoardLayout(GridWindow window); // also the QRV board windows (Main)
GridLayout bandBoardLayout(GridWindow window);
// The live cluster grid: the DXSCAPE columns with CODE shown (the area code read from the comment)
// and the spotter's locator in Ent; 25 spot rows.
GridLayout clusterLayout();

// The layout of the grid a source key names ("JCLUSTER1" and the "2" keys are the sub-window
// grids; "BBB" and "BBBSSB" use the CW board columns). An unknown key gives an empty layout.
GridLayout layoutForSourceKey(const QString &sourceKey, bool englishJCluster = false);

// Lays a grid out: column and row count (header plus spot rows), widths, alignment, header texts
// and the selection colour. Cell texts below the header are kept.
void applyLayout(SpotGrid &grid, const GridLayout &layout);

// Caption of the frame around the main window's grid for a source ("" for the live cluster).
QString gridFrameCaption(Source sourceNumber, bool hamlogTarget);

// Suffixes of the J-Cluster width keys in section JClustcfg ("0ColWidth" ... "7ColWidth").
inline const QString kColWidth = QStringLiteral("ColWidth");
inline const QString kColWidthEng = QStringLiteral("ColWidthEng");
inline const QString kG3ColWidth = QStringLiteral("G3ColWidth");
inline const QString kG3ColWidthEng = QStringLiteral("G3ColWidthEng");

// Reads the widths of columns 0 to 7 in order, applying each as it is read; at the first key that
// is absent it applies the whole default set of `defaults` instead. Column 8 always gets width 0.
void loadJClusterWidths(IniStore &ini, SpotGrid &grid, const QString &suffix, const GridLayout &defaults);
// Writes the widths of columns 0 to 7 under the suffix.
void saveJClusterWidths(IniStore &ini, const SpotGrid &grid, const QString &suffix);

} // namespace qolt
