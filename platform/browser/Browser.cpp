#include "platform/browser/Browser.h"

#include <QUrl>
#include <QWebEngineLoadingInfo>
#include <QWebEnginePage>
#include <QWebEngineProfile>

namespace qolt {

// Reports every main-frame navigation before it starts.
class Browser::Page : public QWebEnginePage
{
public:
    Page(QWebEngineProfile *profile, Browser *owner)
        : QWebEnginePage(profile, owner)
        , m_owner(owner)
    {
    }

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType, bool isMainFrame) override
    {
        if (isMainFrame)
            emit m_owner->BeforeNavigate(url.toString());
        return true;
    }

private:
    Browser *m_owner;
};

Browser::Browser(QObject *parent, QWebEngineProfile *profile)
    : QObject(parent)
{
    // An off-the-record profile of our own keeps no cache or cookies on disk between runs.
    if (!profile)
        profile = new QWebEngineProfile(this);
    m_page = new Page(profile, this);
    connect(m_page, &QWebEnginePage::loadStarted, this, [this] { m_busy = true; });
    connect(m_page, &QWebEnginePage::loadingChanged, this, [this](const QWebEngineLoadingInfo &info) {
        if (info.status() == QWebEngineLoadingInfo::LoadFailedStatus)
            m_lastErrorCode = info.errorCode();
    });
    connect(m_page, &QWebEnginePage::urlChanged, this,
            [this](const QUrl &url) { emit NavigateComplete(url.toString()); });
    connect(m_page, &QWebEnginePage::loadFinished, this, &Browser::onLoadFinished);
    connect(m_page, &QWebEnginePage::linkHovered, this, &Browser::StatusTextChange);
    connect(m_page, &QWebEnginePage::titleChanged, this, &Browser::TitleChange);
}

Browser::~Browser()
{
    // The page must go before the profile it uses (a child of this object too).
    delete m_page;
    m_page = nullptr;
}

void Browser::Navigate(const QString &url)
{
    m_lastErrorCode = 0;
    m_page->setUrl(url.isEmpty() ? QUrl(QStringLiteral("about:blank")) : QUrl::fromUserInput(url));
}

void Browser::Refresh() { m_page->triggerAction(QWebEnginePage::Reload); }
void Browser::Stop() { m_page->triggerAction(QWebEnginePage::Stop); }
void Browser::GoBack() { m_page->triggerAction(QWebEnginePage::Back); }
void Browser::GoForward() { m_page->triggerAction(QWebEnginePage::Forward); }

QWebEnginePage *Browser::page() const { return m_page; }

QString Browser::LocationURL() const { return m_page->url().toString(); }
QString Browser::LocationName() const { return m_page->title(); }

void Browser::onLoadFinished(bool ok)
{
    m_busy = false;
    const QString url = m_page->url().toString();
    if (ok)
        emit DocumentComplete(url);
    else
        emit NavigateError(url, m_lastErrorCode);
}

} // namespace qolt
