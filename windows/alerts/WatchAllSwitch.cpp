/*
 * Builds the watch-all check box, ticked from the stored BackgroundWatch switch, and writes the
 * box's state back through that same switch.
 */
#include "windows/alerts/WatchAllSwitch.h"

#include "watch/BackgroundWatch.h"

#include <QCheckBox>

namespace qolt {

QCheckBox *makeWatchAllSwitch(QWidget *parent, const IniStore &ini)
{
    auto *box = new QCheckBox(QStringLiteral("全ソースを待ち受け"), parent);
    box->setObjectName(QStringLiteral("WatchAllSources"));
    box->setToolTip(QStringLiteral("表示していないサイトも、チェックしたものは裏で読み込んで照合します"));
    box->setChecked(BackgroundWatch::switchOn(ini));
    return box;
}

void saveWatchAllSwitch(const QCheckBox &box, IniStore &ini)
{
    BackgroundWatch::setSwitch(ini, box.isChecked());
}

} // namespace qolt
