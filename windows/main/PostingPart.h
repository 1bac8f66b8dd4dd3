#pragma once
// The posting panel Frame1 at work in the main window: showing and hiding it per source, the post
// ("書き込み"), clear and withdraw ("情報取り消し") buttons and their keys, the label clicks that
// empty a box, the character filters of the boxes, the own call and place saved at every change,
// and the post-sent flag that marks the transfer control's next answer as the answer to a post.
//
// The window owns the panel widget and the transfer control Inet1; the part wires them. On the
// live cluster source a post goes to the cluster node instead, through the window's callback.
// Single user-interface thread.

#include "model/SourceKeys.h"
#include "posting/PostingListener.h"

#include <QObject>

#include <functional>
#include <memory>

class QKeyEvent;
class QLineEdit;
class QStatusBar;

namespace qolt {

class AppContext;
class Browser;
class Desktop;
class PostingPanel;
class SpotPoster;
class Transfer;

class PostingPart : public QObject, public PostingListener
{
    Q_OBJECT
public:
    struct Window {
        PostingPanel *panel = nullptr;
        QStatusBar *statusBar = nullptr;
        Browser *browser = nullptr;
        Transfer *inet1 = nullptr;
    };
    // Sends a spot to the live cluster node: frequency, call, remarks; true when it went out.
    using ClusterPost = std::function<bool(const QString &, const QString &, const QString &)>;

    PostingPart(AppContext &context, Desktop &desktop, const Window &window, ClusterPost clusterPost);
    ~PostingPart() override;

    // The "Send Info" item: shows the panel laid out for the source shown, or hides it when shown.
    void togglePanel();
    void hidePanel();
    bool panelShown() const { return m_panelShown; }

    void post(); // Command1
    void clear(); // Command2
    void withdraw(); // Command3

    // The panel's own keys while it is shown (Alt+C, Alt+W, F1 to F4); with act false only tells
    // whether it would take the key.
    bool panelKey(int key, Qt::KeyboardModifiers mods, bool act);

    // Insert flag of Text4: 0 overwrite, 1 insert (the Insert key switches it).
    int insertFlag() const { return m_insertFlag; }
    void toggleInsertFlag() { m_insertFlag = m_insertFlag == 0 ? 1 : 0; }

    // Post-sent flag: set by a post or withdrawal, cleared when the transfer control ends.
    bool postSent() const { return m_postSent; }
    void clearPostSent() { m_postSent = false; }
    // The transfer control ended (completed, or failed without an answer): a post's answer goes
    // to the status bar and, outside J-Cluster, the page is refreshed to show the post.
    void transferEnded(bool completed);

    // Start-up and shutdown: the lists of style and mode, the saved own call and place, the
    // panel's saved place.
    void fillLists();
    void readOwnCallAndPlace();
    void placePanel();
    void savePanelPlace();
    // A source button was pressed: the code and remarks go, the remarks take the source's length.
    void sourceChosen(Source source);

    // PostingListener
    void ShowMessage(const QString &text) override;
    void SetPostSent() override { m_postSent = true; }
    void EnableWithdraw() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool boxKey(QLineEdit *box, QKeyEvent *event);

    AppContext &m_context;
    Desktop &m_desktop;
    Window m_window;
    PostingPanel &m_panel;
    ClusterPost m_clusterPost;
    std::unique_ptr<SpotPoster> m_poster;
    bool m_postSent = false;
    bool m_panelShown = false;
    int m_insertFlag = 0;
};

} // namespace qolt
