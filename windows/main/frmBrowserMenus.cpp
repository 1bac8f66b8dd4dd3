// frmBrowser menus: the menu bar (MainMenuBar) and the parts that act on its items (WindowSettings,
// SoundMenus), and the items that open a window, a page or a dialog of the main window.

#include "windows/main/frmBrowser.h"

#include "model/AppContext.h"
#include "platform/browser/Browser.h"
#include "platform/desktop/Desktop.h"
#include "settings/IniSections.h"
#include "windows/main/SoundMenus.h"
#include "windows/main/WindowSettings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenuBar>
#include <QUrl>

namespace qolt {

// The menu bar wrapper is made first, because the settings and sound parts built after it take it
// by reference. The item connections come last, once every part that acts on the menus exists.
void frmBrowser::buildMenus()
{
    m_menuBar = std::make_unique<MainMenuBar>(*menuBar());
    m_settings = std::make_unique<WindowSettings>(
        m_context, *m_menuBar, WindowSettings::Widgets { this, m_toolbar, m_frame2, m_browser });
    m_sound = std::make_unique<SoundMenus>(m_context, m_desktop, m_services.soundPlayer, *m_menuBar);
    connectMenuWindows();
}

void frmBrowser::connectMenuWindows()
{
    connect(menu(MenuItem::Pend), &QAction::triggered, this, [this] { close(); });

    connect(menu(MenuItem::jx2bbb), &QAction::triggered, this, [this] { m_boards->openQrvBoard(); });
    // A reference into the shared context. The addresses themselves are read when each link is
    // copied into its lambda below, not at each click.
    const OutsideServices &sites = m_context.sites;
    struct Link {
        MenuItem item;
        QString url;
        const char *viewerCaption; // nullptr: the viewer keeps its own
    };
    const Link links[] = {
        { MenuItem::gojarl, sites.jarl(), "ＪＡＲＬサイト" },
        { MenuItem::gomapion, sites.zenrinMap(), "ゼンリン サイト" },
        { MenuItem::gomapfan, sites.surveyMap(), "国土地理院サイト" },
        { MenuItem::gomapfanYAMA, sites.surveyMountains(), "国土地理院 主要山岳地図サイト" },
        { MenuItem::GOMSWORLD, sites.worldMap(), "世界地図サイト(MS)" },
        { MenuItem::GOMAPSEKAI, sites.foreignMinistry(), "外務省サイト" },
        { MenuItem::dennrisou, sites.ionosphere(), nullptr },
        { MenuItem::yohou, sites.spaceWeatherForecast(), nullptr },
    };
    // Each lambda captures its own copies of the address and caption. The `links` array lives on
    // the stack and is gone once this function returns.
    for (const Link &link : links) {
        const QString url = link.url;
        // A null `viewerCaption` becomes an empty QString, which is what openViewer is handed for
        // "no caption".
        const QString caption = link.viewerCaption ? QString::fromUtf8(link.viewerCaption) : QString();
        connect(menu(link.item), &QAction::triggered, this,
            [this, url, caption] { m_windows->openViewer(url, caption); });
    }
    // The address is worked out at each click, so a beacon page put in place after start-up is
    // found without a restart.
    connect(menu(MenuItem::baecon), &QAction::triggered, this,
        [this] { m_windows->openBeacon(beaconPageAddress(m_context.homeFile(LocalFile::BeaconPage))); });
    connect(menu(MenuItem::qslinfo), &QAction::triggered, this, [this] { m_windows->openQslManager(); });
    connect(menu(MenuItem::kakunin), &QAction::triggered, this, [this] { m_windows->openDxLogSearch(); });

    connect(menu(MenuItem::VERDSP), &QAction::triggered, this, [this] {
        m_desktop.MsgBox(
            versionText(QOLT_VERSION_MAJOR, QOLT_VERSION_MINOR, QOLT_VERSION_PATCH), QStringLiteral("QOLT"));
    });
    connect(menu(MenuItem::HLP), &QAction::triggered, this, [this] { showHelp(); });
}

// Returns a file URL when the page exists. Otherwise it returns a self-contained `data:` URL, so
// the viewer always gets something to show.
QString beaconPageAddress(const QString &path)
{
    if (QFile::exists(path))
        return QUrl::fromLocalFile(path).toString();
    // Not installed: a page in Japanese that says where the page belongs, not the engine's error.
    const QString html
        = QStringLiteral("<html><head><meta charset=\"utf-8\"><title>50MHz ビーコン</title></head><body>"
                         "<h2>50MHz ビーコン周波数のページがありません</h2>"
                         "<p>ビーコン周波数の一覧を「%1」という名前で、次のフォルダに置いてください。</p>"
                         "<p><code>%2</code></p></body></html>")
              .arg(
                  QFileInfo(path).fileName().toHtmlEscaped(), QFileInfo(path).absolutePath().toHtmlEscaped());
    // toPercentEncoding encodes the HTML as UTF-8 and escapes every byte outside the unreserved
    // set (a space becomes `%20`, each Japanese character several `%XX`). The result is plain
    // ASCII, so Latin-1 is enough to turn it back into a QString.
    return QStringLiteral("data:text/html;charset=utf-8,")
        + QString::fromLatin1(QUrl::toPercentEncoding(html));
}

void frmBrowser::showHelp(const QString &section)
{
    // The help page ships with the program; a program folder without it gets a fresh copy.
    const QString path = m_context.homeFile(LocalFile::Help);
    if (!QFile::exists(path)) {
        // The copy fails if its target folder is missing, so the program folder is made first.
        QDir().mkpath(m_context.programFolder());
        // A file copied out of Qt resources keeps the resource's read-only mode. The owner is
        // given write access only when the copy succeeded.
        if (QFile::copy(QStringLiteral(":/qolt/help/QOLTHelp.html"), path))
            QFile::setPermissions(
                path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    }
    QUrl page = QUrl::fromLocalFile(path);
    // An empty section opens the page at its top. A section such as `rig` opens
    // `…/QOLTHelp.html#rig`.
    if (!section.isEmpty())
        page.setFragment(section);
    m_windows->openViewer(page.toString(), QStringLiteral("QOLT ヘルプ"));
}

} // namespace qolt
