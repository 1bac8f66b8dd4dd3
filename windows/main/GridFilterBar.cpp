/*
 * Builds one checkable action for each band key and each mode name from SpotFilter's lists, plus a
 * pause action, and gives the filter to the view. A checked toggle means shown, so each toggled
 * signal writes the opposite value into the filter as hidden. showFilter copies the filter back
 * onto the toggles.
 */
#include "windows/main/GridFilterBar.h"

#include "alerting/center/SpotFilter.h"
#include "windows/main/SpotGridView.h"

namespace qolt {

GridFilterBar::GridFilterBar(SpotGridView &view, SpotFilter &filter, const QString &gridKey, QWidget *parent)
    : QToolBar(QStringLiteral("絞り込み"), parent)
    , m_filter(filter)
{
    setObjectName(QStringLiteral("GridFilterBar_") + gridKey);
    const QString prefix = QStringLiteral("GridFilter_") + gridKey + u'_';
    setToolButtonStyle(Qt::ToolButtonTextOnly);
    // The view and the bar work on the same filter object, so a toggle changes what the view
    // hides.
    view.setFilter(&filter);
    for (const QString &band : SpotFilter::bandKeys()) {
        QAction *toggle = addAction(band);
        toggle->setObjectName(prefix + QStringLiteral("Band_") + band);
        m_bandToggles.insert(band, toggle);
        toggle->setCheckable(true);
        toggle->setToolTip(QStringLiteral("%1 のスポットを表示する").arg(band));
        connect(toggle, &QAction::toggled, this,
            [this, band](bool shown) { m_filter.setBandHidden(band, !shown); });
    }
    addSeparator();
    for (const QString &mode : SpotFilter::modeNames()) {
        QAction *toggle = addAction(mode);
        toggle->setObjectName(prefix + QStringLiteral("Mode_") + mode);
        m_modeToggles.insert(mode, toggle);
        toggle->setCheckable(true);
        toggle->setToolTip(QStringLiteral("%1 のスポットを表示する（モード欄のある表）").arg(mode));
        connect(toggle, &QAction::toggled, this,
            [this, mode](bool shown) { m_filter.setModeHidden(mode, !shown); });
    }
    addSeparator();
    m_pause = addAction(QStringLiteral("一時停止"));
    m_pause->setObjectName(prefix + QStringLiteral("Pause"));
    m_pause->setCheckable(true);
    m_pause->setToolTip(QStringLiteral("表を止めてスポットを選ぶ（通知は続きます）"));
    connect(m_pause, &QAction::toggled, &view, &SpotGridView::setPaused);
    // This links pause both ways, so a pause the view ends itself releases the button. setChecked
    // with an unchanged state emits no toggled signal, so the round trip stops after one pass.
    connect(&view, &SpotGridView::pausedChanged, m_pause, &QAction::setChecked);
    // The toggles start unchecked, so checking the shown ones fires toggled. That writes back the
    // same hidden state the filter already holds.
    showFilter();
}

QAction *GridFilterBar::bandToggle(const QString &bandKey) const
{
    return m_bandToggles.value(bandKey);
}

QAction *GridFilterBar::modeToggle(const QString &modeName) const
{
    return m_modeToggles.value(modeName);
}

void GridFilterBar::showFilter()
{
    for (const QString &band : SpotFilter::bandKeys())
        bandToggle(band)->setChecked(!m_filter.bandHidden(band));
    for (const QString &mode : SpotFilter::modeNames())
        modeToggle(mode)->setChecked(!m_filter.modeHidden(mode));
}

} // namespace qolt
