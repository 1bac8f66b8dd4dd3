/*
 * Keeps one grid's filter and toolbar in the ini section GridFilter. The filter's text is stored
 * under the grid key and rewritten on every change, and the toolbar's visibility under the key
 * plus Shown. The first constructor makes its own toggle and passes it to the second, which does
 * all the wiring.
 */
#include "windows/main/GridFilterPart.h"

#include "alerting/center/AlertCenter.h"
#include "alerting/center/SpotFilter.h"
#include "settings/IniSections.h"
#include "settings/IniStore.h"
#include "windows/main/GridFilterBar.h"
#include "windows/main/SpotGridView.h"

#include <QAction>

namespace qolt {

namespace {
const QString kSection = IniSection::GridFilter;
}

GridFilterPart::GridFilterPart(IniStore &ini, const QString &gridKey, SpotGridView &view, QWidget *barParent,
    const QString &toggleName, const QString &toggleText)
    : GridFilterPart(ini, gridKey, view, barParent, new QAction(toggleText, barParent))
{
    // The action is moved from the bar's parent to this part, so it is deleted together with the
    // part.
    m_toggle->setParent(this);
    m_toggle->setObjectName(toggleName);
}

GridFilterPart::GridFilterPart(
    IniStore &ini, const QString &gridKey, SpotGridView &view, QWidget *barParent, QAction *toggle)
    : QObject(barParent)
    , m_view(&view)
    , m_filter(new SpotFilter(this))
    , m_toggle(toggle)
{
    m_filter->setFromText(ini.read(kSection, gridKey));
    connect(m_filter, &SpotFilter::changed, this,
        [this, &ini, gridKey] { ini.write(kSection, gridKey, m_filter->toText()); });
    m_bar = new GridFilterBar(view, *m_filter, gridKey, barParent);
    // The toolbar is the operator's choice; a settings file without it has none.
    const QString shownKey = gridKey + QStringLiteral("Shown");
    const bool shown = ini.read(kSection, shownKey) == u"1";
    m_bar->setVisible(shown);
    m_toggle->setCheckable(true);
    m_toggle->setChecked(shown);
    connect(m_toggle, &QAction::toggled, this, [this, &ini, shownKey](bool on) {
        showBar();
        ini.write(kSection, shownKey, on ? QStringLiteral("1") : QStringLiteral("0"));
    });
}

void GridFilterPart::setShowing(bool showing)
{
    m_showing = showing;
    showBar();
}

void GridFilterPart::showBar()
{
    // The bar shows only when both are true: a checked toggle with the grid off screen still hides
    // it. A hidden bar also releases the view's pause, because its pause button can no longer be
    // reached.
    const bool on = m_showing && m_toggle->isChecked();
    m_bar->setVisible(on);
    if (!on && m_view)
        m_view->setPaused(false);
}

void GridFilterPart::coverAlerts(AlertCenter *center, const QStringList &sourceKeys)
{
    if (center)
        center->setFilter(sourceKeys, m_filter);
}

} // namespace qolt
