// frmBrowser sound tests: each test item plays the file stored for its source through the
// window's sound player; the stop item ends it.

#include "windows/main/frmBrowser.h"

#include "alerting/sound/SoundPlayer.h"
#include "model/AppContext.h"

#include <QAction>

namespace qolt {

void frmBrowser::buildSoundTests()
{
    // Items 5 and 6 are the 144 MHz board and J-Cluster, whose keys are WAVFPOS6 and WAVFPOS5.
    const SoundSettings &sound = m_context.sound;
    const QList<const QString *> files { &sound.WAVFPOS, &sound.WAVFPOS2, &sound.WAVFPOS3, &sound.WAVFPOS4,
        &sound.WAVFPOS6, &sound.WAVFPOS5 };
    for (int i = 1; i <= 6; ++i) {
        const QString *file = files[i - 1];
        connect(menu(numbered(MenuItem::Sound_Test1, i)), &QAction::triggered, this,
            [this, file] { m_services.soundPlayer.PlaySoundFile(*file); });
    }
    connect(menu(MenuItem::Sound_TestStop), &QAction::triggered, this,
        [this] { m_services.soundPlayer.CloseSoundFile(); });
}

} // namespace qolt
