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
    // One report per load: it started, or it ended with a document, an error or a stop.
    connect(m_page, &QWebEnginePage::loadingChanged, this, [this](const QWebEngineLoadingInfo &info) {
        const QString url = info.url().toString();
        switch (info.status()) {
        case QWebEngineLoadingInfo::LoadStartedStatus:
            m_busy = true;
            break;
        case QWebEngineLoadingInfo::LoadSucceededStatus:
            m_busy = false;
            emit NavigateComplete(url);
            emit DocumentComplete(url);
            break;
        case QWebEngineLoadingInfo::LoadFailedStatus:
            m_busy = false;
            emit NavigateError(url, info.errorCode());
            break;
        case QWebEngineLoadingInfo::LoadStoppedStatus:
            m_busy = false;
            break;
        }
    });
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
    // Busy from the request on, so a caller waiting for idle never sees the gap before the start.
    m_busy = true;
    m_page->setUrl(url.isEmpty() ? QUrl(QStringLiteral("about:blank")) : QUrl::fromUserInput(url));
}

void Browser::Refresh()
{
    m_page->triggerAction(QWebEnginePage::Reload);
}
void Browser::Stop()
{
    m_page->triggerAction(QWebEnginePage::Stop);
}
void Browser::GoBack()
{
    m_page->triggerAction(QWebEnginePage::Back);
}
void Browser::GoForward()
{
    m_page->triggerAction(QWebEnginePage::Forward);
}

QWebEnginePage *Browser::page() const
{
    return m_page;
}

QString Browser::LocationURL() const
{
    return m_page->url().toString();
}
QString Browser::LocationName() const
{
    return m_page->title();
}

} // namespace qolt
