#pragma once
// The embedded web browser of every window: a QWebEnginePage with the operations and events the
// windows are written against (navigate, refresh, stop, busy, location; document-complete,
// navigate-complete, status-text, title-change, navigate-error, before-navigate).
//
// Widgets stay out of this folder: a window shows the page by giving it to a QWebEngineView
// (view->setPage(browser.page())). The page works without any view, so tests can drive it.
//
// Event order of one successful load: BeforeNavigate, NavigateComplete, DocumentComplete. A failed
// load gives NavigateError (with the engine's network error number) instead of the other two.
//
// Single user-interface thread.

#include <QObject>
#include <QString>

class QWebEnginePage;
class QWebEngineProfile;

namespace qolt {

class Browser : public QObject
{
    Q_OBJECT
public:
    // The page uses `profile` (a private off-the-record profile when null).
    explicit Browser(QObject *parent = nullptr, QWebEngineProfile *profile = nullptr);
    ~Browser() override;

    QWebEnginePage *page() const;

    // Loads an address. An empty address shows an empty page, as asked.
    void Navigate(const QString &url);
    void Refresh();
    void Stop();
    void GoBack();
    void GoForward();
    bool Busy() const { return m_busy; }
    QString LocationURL() const;
    QString LocationName() const; // the page title

signals:
    void BeforeNavigate(const QString &url);
    void NavigateComplete(const QString &url);
    void DocumentComplete(const QString &url);
    // statusCode is the network error number of the engine (0 when none is known).
    void NavigateError(const QString &url, int statusCode);
    void StatusTextChange(const QString &text);
    void TitleChange(const QString &title);

private:
    class Page;

    Page *m_page = nullptr;
    bool m_busy = false;
};

} // namespace qolt
