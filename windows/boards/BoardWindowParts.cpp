/*
 * Places the board, monitor and chat windows on screen from four twip settings keys and writes
 * those keys back. It also names menu actions so they can be found by object name, and opens the
 * sound-file dialog. placeFromSettings and storePlace use the same <prefix>Top, Left, Width and
 * Height keys under one section. A window stored when it closes therefore comes back at that place
 * when opened with the same section and prefix. Positions stay in twips in the settings and become
 * pixels only at the widget.
 */
#include "windows/boards/BoardWindowParts.h"

#include "model/AppContext.h"
#include "platform/desktop/Desktop.h"
#include "platform/desktop/Twips.h"
#include "windows/main/WindowPlace.h"

#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QWidget>

#include <optional>

namespace qolt {

namespace {

// Size in twips for a window never placed before. Also the fallback width or height when a top is
// stored but one of them is missing.
constexpr int kDefaultWidth = 11235, kDefaultHeight = 7170;

} // namespace

void placeFromSettings(
    QWidget &window, const AppContext &context, const QString &section, const QString &prefix, int offScreen)
{
    const auto read
        = [&](const char *name) { return context.ini.readNumber(section, prefix + QLatin1String(name)); };
    // Only the stored top decides whether the window was placed before. A stored top with no left
    // still takes the stored path, with left falling back to offScreen.
    const std::optional<int> storedTop = read("Top");
    if (!storedTop) {
        // Never placed before: stepped away from the windows already open, wholly on the screen.
        const QRect place = newWindowPlace(window, QSize(toPixels(kDefaultWidth), toPixels(kDefaultHeight)));
        window.move(place.topLeft());
        window.resize(place.size());
        return;
    }
    const QScreen *screen = QGuiApplication::primaryScreen();
    // With no primary screen, the range checks below use a 1024 by 768 pixel area.
    const QRect area = screen ? screen->geometry() : QRect(0, 0, 1024, 768);
    // A top below 0 or past the screen height in twips, such as -120, is replaced by offScreen.
    // Width and height are taken as stored, and keepOnScreen then pulls the whole window into
    // view.
    const int top = *storedTop < 0 || *storedTop > toTwips(area.height()) ? offScreen : *storedTop;
    const int storedLeft = read("Left").value_or(offScreen);
    const int left = storedLeft < 0 || storedLeft > toTwips(area.width()) ? offScreen : storedLeft;
    const int width = read("Width").value_or(kDefaultWidth);
    const int height = read("Height").value_or(kDefaultHeight);
    window.move(toPixels(left), toPixels(top));
    window.resize(toPixels(width), toPixels(height));
    keepOnScreen(window);
}

void storePlace(const QWidget &window, AppContext &context, const QString &section, const QString &prefix)
{
    IniStore &ini = context.ini;
    // The four values go back as twips, the unit placeFromSettings converts from.
    ini.write(section, prefix + u"Top", QString::number(toTwips(window.y())));
    ini.write(section, prefix + u"Left", QString::number(toTwips(window.x())));
    ini.write(section, prefix + u"Width", QString::number(toTwips(window.width())));
    ini.write(section, prefix + u"Height", QString::number(toTwips(window.height())));
}

QString chooseSoundFile(
    Desktop &desktop, const AppContext &context, const QString &current, const QString &filter)
{
    FileOpenRequest request;
    const QString start = current.isEmpty() ? context.programFolder() : current;
    // The later separator of either kind ends the folder. For "C:\snd\a.wav" cut is 6 and the
    // dialog starts in "C:\snd". A name with no separator, or one only at index 0, starts in the
    // program folder.
    const qsizetype cut = qMax(start.lastIndexOf(QLatin1Char('\\')), start.lastIndexOf(QLatin1Char('/')));
    request.initialFolder = cut > 0 ? start.left(cut) : context.programFolder();
    // The current file is preset, so accepting at once returns the same path.
    request.fileName = current;
    request.hideReadOnly = true;
    request.title = QStringLiteral("ｻｳﾝﾄﾞﾌｧｲﾙ選択");
    request.filter = filter;
    return desktop.ShowOpen(request);
}

// The object name lets callers find this item with findChild instead of by its caption.
QAction *namedItem(QMenu &menu, const char *name, const QString &caption)
{
    QAction *action = menu.addAction(caption);
    action->setObjectName(QLatin1String(name));
    return action;
}

QAction *namedItem(QMenuBar &bar, const char *name, const QString &caption)
{
    QAction *action = bar.addAction(caption);
    action->setObjectName(QLatin1String(name));
    return action;
}

} // namespace qolt
