#include "windows/boards/BCRM.h"

#include "model/AppContext.h"
#include "parsers/qrvboard/MonitorKeys.h"
#include "platform/browser/Browser.h"
#include "platform/desktop/Desktop.h"
#include "platform/desktop/Twips.h"
#include "platform/transfer/Transfer.h"
#include "posting/SsbBoardPost.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMenuBar>
#include <QScreen>
#include <QTimer>
#include <QWebEngineView>

namespace qolt {

namespace {
const QString kPositionSection = QStringLiteral("VIEWClusPOS");
constexpr int kDefaultTop = 100, kDefaultLeft = 100, kDefaultWidth = 11235, kDefaultHeight = 7170;

std::optional<int> number(const std::optional<QString> &text)
{
    if (!text)
        return std::nullopt;
    bool ok = false;
    const int value = text->trimmed().toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}
} // namespace

BCRM::BCRM(const BoardWindowServices &services, const QString &chatBase, QWidget *parent)
    : QMainWindow(parent)
    , m_services(services)
    , m_context(*services.context)
    , m_base(chatBase)
{
    setObjectName(QStringLiteral("BCRM"));
    setWindowTitle(QStringLiteral("BBB's ChatRoom"));
    setAttribute(Qt::WA_DeleteOnClose);
    m_browser = new Browser(this);
    m_view = new QWebEngineView(this);
    m_view->setObjectName(QStringLiteral("WebBrowser1"));
    m_view->setPage(m_browser->page());
    setCentralWidget(new QWidget(this));
    m_view->setParent(centralWidget());
    m_inet1 = new Transfer(this);
    m_inet1->setObjectName(QStringLiteral("Inet1"));
    connect(m_browser, &Browser::DocumentComplete, this, &BCRM::DocumentComplete);
    buildMenus();
    Form_Load();
}

BCRM::~BCRM() = default;

void BCRM::buildMenus()
{
    QMenuBar *bar = menuBar();
    outRoom = bar->addAction(QStringLiteral("閉じる/退室"));
    outRoom->setObjectName(QStringLiteral("outRoom"));
    connect(outRoom, &QAction::triggered, this, &BCRM::SignOut);
    QMenu *kcfg = bar->addMenu(QStringLiteral("設定"));
    kcfg->setObjectName(QStringLiteral("kcfg"));
    soundfget = kcfg->addAction(QStringLiteral("サウンドファイルの設定"));
    soundfget->setObjectName(QStringLiteral("soundfget"));
    connect(soundfget, &QAction::triggered, this, &BCRM::soundfget_Click);
    soundtest = kcfg->addAction(QStringLiteral("サウンドの試聴"));
    soundtest->setObjectName(QStringLiteral("soundtest"));
    connect(soundtest, &QAction::triggered, this, [this] {
        if (m_services.playSound)
            m_services.playSound(m_soundFile);
    });
    soundONOFF = kcfg->addAction(QStringLiteral("サウンド機能on/off"));
    soundONOFF->setObjectName(QStringLiteral("soundONOFF"));
    soundONOFF->setCheckable(true);
    connect(soundONOFF, &QAction::triggered, this, &BCRM::soundONOFF_Click);
}

void BCRM::Form_Load()
{
    IniStore &ini = m_context.ini;
    const auto read
        = [&](const char *key) { return number(ini.readOptional(kPositionSection, QLatin1String(key))); };
    int top = kDefaultTop, left = kDefaultLeft, width = kDefaultWidth, height = kDefaultHeight;
    if (const std::optional<int> storedTop = read("BCRMPOSTop")) {
        const QScreen *screen = QGuiApplication::primaryScreen();
        const QRect area = screen ? screen->geometry() : QRect(0, 0, 1024, 768);
        top = *storedTop < 0 || *storedTop > toTwips(area.height()) ? 100 : *storedTop;
        const int storedLeft = read("BCRMPOSLeft").value_or(100);
        left = storedLeft < 0 || storedLeft > toTwips(area.width()) ? 100 : storedLeft;
        width = read("BCRMPOSWidth").value_or(kDefaultWidth);
        height = read("BCRMPOSHeight").value_or(kDefaultHeight);
    }
    move(toPixels(left), toPixels(top));
    resize(toPixels(width), toPixels(height));
    m_soundFile = ini.read(QStringLiteral("WAVPOS"), QStringLiteral("WAVFPOS_ksp"), m_context.sound.WAVFPOS);
    m_chime = ini.read(QStringLiteral("WWWBeep"), QStringLiteral("BCRMBeepon")) == u"1";
    soundONOFF->setChecked(m_chime);
    m_browser->Navigate(m_base + u"chat1.cgi?jx2bbb");
}

void BCRM::DocumentComplete()
{
    m_roomPage = m_inet1->OpenUrl(m_base + u"chat_a.cgi?room=jx2bbb");
    if (m_roomPage.isEmpty())
        return;
    const QString block = monitorkeys::newestChatBlock(m_roomPage);
    if (!m_newestBlock.isEmpty() && block != m_newestBlock) {
        if (m_chime && m_services.playSound)
            m_services.playSound(m_soundFile);
        QCoreApplication::processEvents();
    }
    m_newestBlock = block;
}

void BCRM::SignOut()
{
    if (m_signingOut)
        return;
    m_signingOut = true;
    const QString name
        = monitorkeys::chatName(m_inet1->OpenUrl(m_base + u"chat_a.cgi?room=jx2bbb&mode=form"));
    Form_Unload();
    hide();
    // The post must leave before the window (and its transfer) goes; its answer is awaited, hidden,
    // for a few seconds at most.
    if (m_inet1->Execute(m_base + u"chat_a.cgi", QStringLiteral("POST"), ssbpost::chatSignOutBody(name))) {
        connect(m_inet1, &Transfer::StateChanged, this, [this](int state) {
            if (state == Transfer::Completed || state == Transfer::Error)
                deleteLater();
        });
        QTimer::singleShot(kSignOutWaitMs, this, &QObject::deleteLater);
    } else {
        deleteLater();
    }
}

void BCRM::closeEvent(QCloseEvent *event)
{
    // The user's close box signs out; the program closing the window does not.
    if (event->spontaneous() && !m_signingOut) {
        event->ignore();
        SignOut();
        return;
    }
    Form_Unload();
    event->accept();
}

void BCRM::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    const QSize inner = centralWidget()->size();
    m_view->setGeometry(0, 0, qMax(0, inner.width() - toPixels(25)), qMax(0, inner.height() - toPixels(280)));
}

void BCRM::Form_Unload()
{
    if (m_unloaded)
        return;
    m_unloaded = true;
    IniStore &ini = m_context.ini;
    ini.write(kPositionSection, QStringLiteral("BCRMPOSTop"), QString::number(toTwips(y())));
    ini.write(kPositionSection, QStringLiteral("BCRMPOSLeft"), QString::number(toTwips(x())));
    ini.write(kPositionSection, QStringLiteral("BCRMPOSWidth"), QString::number(toTwips(width())));
    ini.write(kPositionSection, QStringLiteral("BCRMPOSHeight"), QString::number(toTwips(height())));
}

void BCRM::soundfget_Click()
{
    FileOpenRequest request;
    const QString current = m_soundFile.isEmpty() ? m_context.programFolder() : m_soundFile;
    const qsizetype cut = qMax(current.lastIndexOf(QLatin1Char('\\')), current.lastIndexOf(QLatin1Char('/')));
    request.initialFolder = cut > 0 ? current.left(cut) : m_context.programFolder();
    request.fileName = m_soundFile;
    request.hideReadOnly = true;
    request.title = QStringLiteral("ｻｳﾝﾄﾞﾌｧｲﾙ選択");
    request.filter = QStringLiteral(
        "WAVﾌｧｲﾙ (*.WAV)|*.WAV|MP3ﾌｧｲﾙ (*.MP3)|*.MP3|WMAﾌｧｲﾙ (*.WMA)|*.WMA|MIDﾌｧｲﾙ (*.MID)|*.MID");
    const QString chosen = m_services.desktop->ShowOpen(request);
    if (chosen.isEmpty())
        return;
    m_soundFile = chosen;
    m_context.ini.write(QStringLiteral("WAVPOS"), QStringLiteral("WAVFPOS_ksp"), chosen);
}

void BCRM::soundONOFF_Click()
{
    m_chime = !m_chime;
    soundONOFF->setChecked(m_chime);
    m_context.ini.write(QStringLiteral("WWWBeep"), QStringLiteral("BCRMBeepon"),
        m_chime ? QStringLiteral("1") : QStringLiteral("0"));
}

} // namespace qolt
