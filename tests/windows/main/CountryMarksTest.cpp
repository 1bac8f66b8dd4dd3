// The country lookup in the running main window: a DX grid's CALL cells tell the entity, heading
// and distance, coloured for an entity needed on the spot's band and in their own colour when it
// was worked there without a QSL; a busted call shows " ?" and the likely call; a domestic grid
// and a program without the Countries section show nothing new; the settings window shows the
// file in use and refuses a locator that does not read.

#include "app/Program.h"
#include "awards/AwardLogSettings.h"
#include "countries/CountryBook.h"
#include "model/AppContext.h"
#include "model/GridLayouts.h"
#include "model/SourceKeys.h"
#include "tests/support/ScriptedDesktop.h"
#include "windows/countries/CountrySettingsWindow.h"
#include "windows/main/SpotGridModel.h"
#include "windows/main/SpotGridView.h"
#include "windows/main/frmBrowser.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTemporaryDir>

using namespace qolt;

namespace {

const QString kDxLog = QStringLiteral(QOLT_TEST_DATA "/countries/dx-log.adi");

void fillDxGrid(SpotGrid &grid)
{
    applyLayout(grid, layoutForSourceKey(SourceKey::DXSCAPE));
    const QList<QStringList> rows {
        { u"1234Z"_qs, u"14025.0"_qs, u"DL2AAA    "_qs, u""_qs, u""_qs, u"CQ"_qs, u"JA1REP"_qs }, // needed
        { u"1233Z"_qs, u"14200.0"_qs, u"G4AAA     "_qs, u""_qs, u""_qs, u"CQ"_qs,
            u"JA1REP"_qs }, // worked only
        { u"1232Z"_qs, u"14030.0"_qs, u"W1AW      "_qs, u""_qs, u""_qs, u"CQ"_qs, u"JA1REP"_qs }, // confirmed
        { u"1231Z"_qs, u"14031.0"_qs, u"0Q0QQQ    "_qs, u""_qs, u""_qs, u"CQ"_qs, u"JA1REP"_qs }, // no entity
    };
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < rows[r].size(); ++c)
            grid.setTextMatrix(r + 1, c, rows[r][c]);
}

TEST(CountryMarks, DxCallCellsTellTheCountryAndMarkNeededEntities)
{
    QTemporaryDir dir;
    AppContext context(dir.path());
    context.sites = OutsideServices(QStringLiteral("http://127.0.0.1:9"));
    awards::writeLogFiles(context.ini, { kDxLog });
    context.ini.write(QStringLiteral("Countries"), QStringLiteral("Enabled"), QStringLiteral("1"));
    context.ini.write(QStringLiteral("Countries"), QStringLiteral("Locator"), QStringLiteral("PM95vq"));

    ScriptedDesktop desktop;
    Program program(context, desktop);
    frmBrowser window(program.services(), {});
    window.Form_Load();
    for (int i = 0; i < 100 && !context.countries.answersEntities(); ++i)
        QSignalSpy(&context.countries, &countries::CountryBook::changed).wait(50);
    ASSERT_TRUE(context.countries.answersEntities());

    SpotGridView *view = window.findChild<SpotGridView *>();
    ASSERT_NE(view, nullptr);
    fillDxGrid(view->grid());
    SpotGridModel *model = view->gridModel();
    const auto cell = [&](int row, int role) { return model->data(model->index(row, 2), role); };
    const QString tip = cell(0, Qt::ToolTipRole).toString();
    EXPECT_TRUE(tip.startsWith(u"Fed. Rep. of Germany (DL)  EU  CQ 14  ITU 28\n")) << tip.toStdString();
    EXPECT_TRUE(tip.contains(u"° ") && tip.contains(u" km")) << tip.toStdString();
    EXPECT_TRUE(tip.contains(u"未交信 DXCC (14 MHz)")) << tip.toStdString();
    EXPECT_EQ(
        cell(0, Qt::BackgroundRole).value<QColor>(), SpotGridModel::colorFor(SpotGridModel::kNeededColor));
    EXPECT_TRUE(cell(1, Qt::ToolTipRole).toString().contains(u"未確認 DXCC (14 MHz)"));
    EXPECT_EQ(cell(1, Qt::BackgroundRole).value<QColor>(),
        SpotGridModel::colorFor(SpotGridModel::kWorkedOnlyColor));
    EXPECT_FALSE(cell(2, Qt::ToolTipRole).toString().contains(u"DXCC (")); // confirmed: no mark
    EXPECT_EQ(cell(2, Qt::DisplayRole).toString(), u"W1AW      "); // in MASTER.SCP: no hint
    EXPECT_EQ(cell(3, Qt::DisplayRole).toString(), u"0Q0QQQ ?");
    EXPECT_TRUE(cell(3, Qt::ToolTipRole).toString().contains(u"?"));

    // A domestic layout has no country on its calls.
    applyLayout(view->grid(), layoutForSourceKey(SourceKey::JCLUSTER));
    EXPECT_FALSE(cell(0, Qt::ToolTipRole).isValid());

    // The settings window from the settings menu: the file in use, its release, a bad locator.
    QAction *open = window.menuBar()->findChild<QAction *>(QStringLiteral("countrySetup"));
    ASSERT_NE(open, nullptr);
    open->trigger();
    auto *settings = window.findChild<CountrySettingsWindow *>();
    ASSERT_NE(settings, nullptr);
    const QString file = settings->findChild<QLabel *>(QStringLiteral("FileVersion"))->text();
    EXPECT_TRUE(file.startsWith(u"2023-05-02  (")) << file.toStdString();
    EXPECT_TRUE(settings->findChild<QCheckBox *>(QStringLiteral("Enabled"))->isChecked());
    settings->findChild<QLineEdit *>(QStringLiteral("Locator"))->setText(QStringLiteral("ZZ99"));
    EXPECT_FALSE(settings->accept_Click());
    EXPECT_EQ(context.ini.read(QStringLiteral("Countries"), QStringLiteral("Locator")), u"PM95vq");
    // Switched off there: the DX grid is plain again and the setting is stored.
    fillDxGrid(view->grid());
    settings->findChild<QLineEdit *>(QStringLiteral("Locator"))->setText(QStringLiteral("PM95"));
    settings->findChild<QCheckBox *>(QStringLiteral("Enabled"))->setChecked(false);
    EXPECT_TRUE(settings->accept_Click());
    EXPECT_EQ(context.ini.read(QStringLiteral("Countries"), QStringLiteral("Enabled")), u"0");
    EXPECT_FALSE(cell(0, Qt::ToolTipRole).isValid());
    EXPECT_EQ(cell(3, Qt::DisplayRole).toString(), u"0Q0QQQ    ");
}

TEST(CountryMarks, AnOldSettingsFileShowsNothingNew)
{
    QTemporaryDir dir;
    AppContext context(dir.path());
    context.sites = OutsideServices(QStringLiteral("http://127.0.0.1:9"));
    ScriptedDesktop desktop;
    Program program(context, desktop);
    frmBrowser window(program.services(), {});
    window.Form_Load();
    SpotGridView *view = window.findChild<SpotGridView *>();
    ASSERT_NE(view, nullptr);
    fillDxGrid(view->grid());
    SpotGridModel *model = view->gridModel();
    EXPECT_FALSE(model->data(model->index(0, 2), Qt::ToolTipRole).isValid());
    EXPECT_EQ(model->data(model->index(3, 2), Qt::DisplayRole).toString(), u"0Q0QQQ    ");
    EXPECT_FALSE(
        context.ini.readOptional(QStringLiteral("Countries"), QStringLiteral("Enabled")).has_value());
}

} // namespace
