/*
 * Fills the domestic-only sub-window. The constructor stacks a title row and a grid for each
 * board; each title row carries its indicator and a hidden BUSY label. layOutGrids applies the two
 * board layouts and gives the window a fixed width. transferStateChanged shows each state's number
 * and keeps the busy label and the grid's turn in step with the transfer; on completion it parses
 * the page into its grid with that board's own parser state, starts the alert cycle and sets the
 * indicator.
 */
#include "windows/sub/frmSubWindowin.h"

#include "model/AppContext.h"
#include "model/GridLayouts.h"
#include "model/SourceKeys.h"
#include "parsers/boards/BandBoardParser.h"
#include "parsers/boards/CwBoardParser.h"
#include "platform/desktop/Twips.h"
#include "platform/transfer/Transfer.h"
#include "windows/main/SpotGridView.h"

#include <QBoxLayout>
#include <QLabel>

namespace qolt {

namespace {
constexpr int kPageChars = 4096;
// The window's own size: both grids show all ten rows.
constexpr int kGridWidthTwips = 10400;
constexpr int kGridHeightTwips = 2760;
// 200 twips wider than a grid, which leaves room for the grid area's 60-twip side margins.
constexpr int kWindowWidthTwips = 10600;

// Makes a hidden, bold red BUSY label under the given object name; transferStateChanged shows it
// only while a response is being received.
QLabel *busyLabel(QWidget *parent, const char *name)
{
    auto *label = new QLabel(QStringLiteral("BUSY"), parent);
    label->setObjectName(QLatin1String(name));
    label->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    label->hide();
    return label;
}
} // namespace

frmSubWindowin::frmSubWindowin(ProgramServices &services, SubWindowHost &host)
    : SubWindowFrame(services, host, QStringLiteral("frmSubWindowin"),
        QStringLiteral("QOLT SubWindow 国内専用"),
        { "sndCWido", QStringLiteral("CW移動情報"), QStringLiteral("WAVCWIDO") },
        { "snd50Kokunai", QStringLiteral("50MHzﾘｱﾙﾀｲﾑ(国内)"), QStringLiteral("WAV50RE") })
{
    label3()->setText(QStringLiteral("CW移動 情報"));
    m_label4 = new QLabel(QStringLiteral("50MHz ﾘｱﾙﾀｲﾑ"), gridArea());
    m_label4->setObjectName(QStringLiteral("Label4"));
    m_label8 = busyLabel(gridArea(), "Label8");
    m_label9 = busyLabel(gridArea(), "Label9");
    Image3()->setText(QStringLiteral("更新"));
    Image4()->setText(QStringLiteral("更新"));
    Image3()->setToolTip(QStringLiteral("CW移動情報が更新されました"));
    Image4()->setToolTip(QStringLiteral("50MHzﾘｱﾙﾀｲﾑが更新されました"));

    auto *column = new QVBoxLayout(gridArea());
    column->setContentsMargins(toPixels(60), toPixels(30), toPixels(60), toPixels(30));
    column->setSpacing(toPixels(30));
    const auto titleRow = [](QLabel *title, QLabel *image, QLabel *busy) {
        auto *row = new QHBoxLayout;
        row->addWidget(title);
        row->addWidget(image);
        row->addStretch();
        row->addWidget(busy);
        return row;
    };
    column->addLayout(titleRow(label3(), Image3(), m_label8));
    column->addWidget(MSFlexGrid3());
    column->addLayout(titleRow(m_label4, Image4(), m_label9));
    column->addWidget(MSFlexGrid4());
    for (SpotGridView *view : { MSFlexGrid3(), MSFlexGrid4() })
        view->setFixedSize(toPixels(kGridWidthTwips), toPixels(kGridHeightTwips));

    m_context.grids.add(SourceKey::CWIDO2, &grid(SubGrid::Upper));
    // The lower grid is registered under both real-time keys, and its hidden rows stop alerts
    // under both, while sourceKey gives only IN50M2 for scanning and tuning.
    m_context.grids.add(QStringList { SourceKey::IN50M2, SourceKey::IN144M2 }, &grid(SubGrid::Lower));
    coverAlerts(SubGrid::Upper, { SourceKey::CWIDO2 });
    coverAlerts(SubGrid::Lower, { SourceKey::IN50M2, SourceKey::IN144M2 });
}

QString frmSubWindowin::statusName(SubGrid which) const
{
    return which == SubGrid::Upper ? QStringLiteral("CW") : QStringLiteral("50MHz");
}

QString frmSubWindowin::address(SubGrid which) const
{
    return which == SubGrid::Upper ? m_context.main.CwBoardUrl : m_context.main.Board50Url;
}

QString frmSubWindowin::sourceKey(SubGrid which) const
{
    return which == SubGrid::Upper ? SourceKey::CWIDO2 : SourceKey::IN50M2;
}

void frmSubWindowin::layOutGrids()
{
    applyLayout(grid(SubGrid::Upper), cwBoardLayout(GridWindow::Sub));
    applyLayout(grid(SubGrid::Lower), bandBoardLayout(GridWindow::Sub));
    // Activated so that sizeHint's height counts the title rows and the fixed grid sizes; the
    // width is the fixed window width and does not come from the columns.
    gridArea()->layout()->activate();
    resize(toPixels(kWindowWidthTwips), sizeHint().height());
}

void frmSubWindowin::resetPageState()
{
    m_cw = BoardSubState();
    m_board = BoardSubState();
}

void frmSubWindowin::transferStateChanged(SubGrid which, int state)
{
    const bool upper = which == SubGrid::Upper;
    QLabel *busy = upper ? m_label8 : m_label9;
    // The bare state number is written first for every state; Error and Completed may then replace
    // it through notePageProblem.
    setStatus(which, QString::number(state));
    switch (state) {
    // Only Receiving marks the turn busy. Any other state not named here, kRequestSent among them,
    // changes only the status and leaves the turn and the BUSY label as they were.
    case Transfer::Receiving:
        turns().setBusy(which, true);
        busy->show();
        break;
    case Transfer::ResponseReceived:
    case Transfer::Disconnected:
        turns().setBusy(which, false);
        busy->hide();
        break;
    case Transfer::Error:
        // A response that broke off no longer shows as being received; the status says why.
        notePageProblem(which);
        (upper ? Inet13() : Inet14()).Cancel();
        turns().setBusy(which, false);
        busy->hide();
        break;
    case Transfer::Completed: {
        // The turn is freed and the label hidden before the page is parsed, the reverse of the
        // domestic-and-DX window's order, so both are settled while the alert cycle runs.
        turns().setBusy(which, false);
        busy->hide();
        const QString page = responseText(which, kPageChars);
        notePageProblem(which, &page);
        if (upper) {
            alerts(which).startAlertCycle(ParseCwBoardSubPage(page, grid(which), m_cw, m_context));
            // Each indicator follows its board's parser state after every completed load.
            Image3()->setVisible(m_cw.indicatorShown);
        } else {
            alerts(which).startAlertCycle(ParseBandBoardSubPage(page, grid(which), m_board, m_context));
            Image4()->setVisible(m_board.indicatorShown);
        }
        break;
    }
    default:
        break;
    }
}

} // namespace qolt
