/*
 * Builds the column layouts of every spot grid from fixed header, width and alignment lists, picks
 * one by source key, and writes it onto a SpotGrid. Width 0 hides a column, so one header list can
 * serve layouts that show different columns. The J-Cluster widths go through section JClustcfg and
 * are read back in column order, with a layout's defaults as the fallback.
 */
#include "model/GridLayouts.h"

#include "model/SourceKeys.h"
#include "model/SpotGrid.h"
#include "settings/IniSections.h"
#include "settings/IniStore.h"

namespace qolt {
namespace {

// Pairs widths and alignments with headers by position. If a list is shorter than the headers, the
// remaining columns get width 0 and the default alignment; values beyond the last header are
// ignored.
GridLayout make(std::initializer_list<const char16_t *> headers, std::initializer_list<int> widths,
    std::initializer_list<int> aligns, int spotRows)
{
    GridLayout layout;
    layout.spotRows = spotRows;
    auto w = widths.begin();
    auto a = aligns.begin();
    for (const char16_t *h : headers) {
        GridColumn column;
        column.header = QString::fromUtf16(h);
        column.width = w != widths.end() ? *w++ : 0;
        column.align = a != aligns.end() ? *a++ : 0;
        layout.columns.append(column);
    }
    return layout;
}

} // namespace

GridLayout jclusterLayout(GridWindow window, bool english)
{
    static const std::initializer_list<const char16_t *> headers = { u"Date Time", u"Frequency", u"CALL",
        u"CODE", u"QTH", u"MODE", u"Remarks", u"Reporter", u"Spot-ID" };
    // Column 8 (Spot-ID) keeps the grid's default alignment.
    const std::initializer_list<int> aligns = { 7, 7, 1, 1, 1, 4, 1, 1, 0 };
    // The English layouts give QTH and Remarks width 0; every J-Cluster layout has nine columns
    // and hides Spot-ID with width 0.
    if (window == GridWindow::Main)
        return english ? make(headers, { 1470, 1200, 1200, 900, 0, 585, 0, 1090, 0 }, aligns, 25)
                       : make(headers, { 1470, 1200, 1200, 900, 3015, 585, 3915, 1090, 0 }, aligns, 25);
    // The sub-window's date and time column is as wide as its "12/13 18:37" in today's fonts.
    return english ? make(headers, { 1230, 1200, 1200, 900, 0, 585, 0, 1095, 0 }, aligns, 25)
                   : make(headers, { 1230, 1200, 1200, 900, 3120, 585, 1395, 1095, 0 }, aligns, 25);
}

GridLayout dxscapeLayout(GridWindow window)
{
    // CODE and Ent are hidden. The main grid differs from the sub-window's only in the Time
    // column's alignment code (4 against 1) and its row count (25 against 15).
    return make({ u"Time", u"Frequency", u"CALL", u"CODE", u"Ent", u"Remarks", u"Reporter" },
        { 1000, 1200, 1300, 0, 0, 4320, 1200 }, { window == GridWindow::Main ? 4 : 1, 7, 1, 1, 1, 1, 1 },
        window == GridWindow::Main ? 25 : 15);
}

GridLayout clusterLayout()
{
    GridLayout layout = dxscapeLayout(GridWindow::Main);
    // Index 3 is CODE in the DXSCAPE header list, so this line depends on that column order.
    layout.columns[3].width = 1000; // CODE holds the area code from the comment
    return layout;
}

GridLayout dxSummitLayout()
{
    return make({ u"Date Time", u"Frequency", u"CALL", u"CODE", u"Ent", u"Remarks", u"Reporter" },
        { 1530, 1200, 1300, 0, 0, 3790, 1200 }, { 4, 7, 1, 1, 1, 1, 1 }, 15);
}

GridLayout cwBoardLayout(GridWindow window)
{
    const auto headers = { u"Date Time", u"Frequency", u"CALL", u"CODE", u"Beam", u"Remarks", u"Reporter" };
    if (window == GridWindow::Main)
        return make(headers, { 1400, 1200, 1200, 1300, 0, 4000, 1200 }, { 1, 7, 1, 1, 1, 1, 1 }, 10);
    // The sub-window's Remarks column is 90 twips narrower and its alignment codes differ.
    return make(headers, { 1400, 1200, 1200, 1300, 0, 3910, 1200 }, { 3, 2, 2, 2, 2, 2, 2 }, 10);
}

GridLayout bandBoardLayout(GridWindow window)
{
    const auto headers
        = { u"Date Time", u"Frequency", u"CALL", u"Remarks1", u"Beam", u"Remarks2", u"Reporter" };
    if (window == GridWindow::Main)
        return make(headers, { 1400, 1200, 1200, 2600, 0, 2720, 1200 }, { 4, 7, 1, 1, 1, 1, 1 }, 10);
    return make(headers, { 1400, 1200, 1200, 2600, 0, 2620, 1200 }, { 3, 2, 2, 2, 2, 2, 2 }, 10);
}

GridLayout layoutForSourceKey(const QString &key, bool englishJCluster)
{
    if (key == SourceKey::JCLUSTER)
        return jclusterLayout(GridWindow::Main, englishJCluster);
    if (key == SourceKey::JCLUSTER1)
        return jclusterLayout(GridWindow::Sub, englishJCluster);
    if (key == SourceKey::DXSCAPE)
        return dxscapeLayout(GridWindow::Main);
    if (key == SourceKey::DXSCAPE2)
        return dxscapeLayout(GridWindow::Sub);
    if (key == SourceKey::DXSUMIT)
        return dxSummitLayout();
    if (key == SourceKey::CWIDO || key == SourceKey::BBB || key == SourceKey::BBBSSB)
        return cwBoardLayout(GridWindow::Main);
    if (key == SourceKey::CWIDO2)
        return cwBoardLayout(GridWindow::Sub);
    if (key == SourceKey::IN50M || key == SourceKey::IN144M)
        return bandBoardLayout(GridWindow::Main);
    if (key == SourceKey::IN50M2 || key == SourceKey::IN144M2)
        return bandBoardLayout(GridWindow::Sub);
    if (key == SourceKey::CLUSTER)
        return clusterLayout();
    // A key matched by none of the checks above gives a layout with no columns and 0 spot rows.
    return {};
}

void applyLayout(SpotGrid &grid, const GridLayout &layout)
{
    // The redraw flag is saved and switched off while columns change, then restored as it was
    // rather than forced on.
    const bool redraw = grid.Redraw();
    grid.setRedraw(false);
    grid.setCols(int(layout.columns.size()));
    // One extra row holds the headers: 25 spot rows give 26 grid rows.
    grid.setRows(layout.spotRows + 1);
    for (int c = 0; c < layout.columns.size(); ++c) {
        grid.setColWidth(c, layout.columns[c].width);
        grid.setColAlignment(c, layout.columns[c].align);
        grid.setTextMatrix(0, c, layout.columns[c].header);
    }
    grid.setBackColorSel(kSelectionColor);
    grid.setRedraw(redraw);
}

QString gridFrameCaption(Source sourceNumber, bool hamlogTarget)
{
    QString head;
    if (sourceNumber == Source::JCluster)
        head = QStringLiteral("J-Cluster Last 25");
    else if (sourceNumber == Source::Dxscape)
        head = QStringLiteral("ＤＸ情報 Last 25");
    else if (sourceNumber == Source::DxSummit)
        head = QStringLiteral("ＤＸ情報 Last 15");
    else if (sourceNumber == Source::CwBoard)
        head = QStringLiteral("CW移動情報 Last 10");
    else if (sourceNumber == Source::Board50 || sourceNumber == Source::Board144)
        head = QStringLiteral("移動情報 Last 10");
    else
        return {};
    return head + (hamlogTarget ? QStringLiteral(" for Hamlog") : QStringLiteral(" for AJAPA"))
        + QStringLiteral("(ALT+MH で 開/閉 できます)");
}

void loadJClusterWidths(IniStore &ini, SpotGrid &grid, const QString &suffix, const GridLayout &defaults)
{
    // Each key is the column number followed by the suffix; for example, column 3 with
    // kColWidthEng reads "3ColWidthEng".
    for (int c = 0; c <= 7; ++c) {
        const auto value = ini.readOptional(IniSection::JClustcfg, QString::number(c) + suffix);
        if (!value) {
            // The fallback overwrites every column the defaults list, including columns already
            // read from the settings, so a partly saved set is not mixed with defaults.
            for (int d = 0; d < defaults.columns.size(); ++d)
                grid.setColWidth(d, defaults.columns[d].width);
            break;
        }
        // A stored value that is not a number reads as 0 and hides that column.
        grid.setColWidth(c, value->toInt());
    }
    // Column 8, Spot-ID in the J-Cluster layouts, is hidden whatever the settings hold.
    grid.setColWidth(8, 0);
}

void saveJClusterWidths(IniStore &ini, const SpotGrid &grid, const QString &suffix)
{
    // Column 8 is not saved, since loading always hides it.
    for (int c = 0; c <= 7; ++c)
        ini.write(IniSection::JClustcfg, QString::number(c) + suffix, QString::number(grid.ColWidth(c)));
}

} // namespace qolt
