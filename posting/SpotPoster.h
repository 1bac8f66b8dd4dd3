#pragma once
// SpotPoster: the post ("書き込み") and withdraw ("情報取り消し") buttons of the posting panel.
// Works out each request with planPost / planWithdraw, sends it with the main window's transfer
// control and tells the window what to show and set through a PostingListener.
//
// DX Summit, board and withdraw requests are started with Execute and end in the background; the
// transfer control's states report them to the window. A request the control refuses (it is still
// busy with the one before) is dropped without a message, as a failing step of these handlers is.
// The J-Cluster post waits for the server's answer with the blocking open-URL call, which lets no
// other event run; a refusal in the answer is shown after "書き込みエラーです。".
//
// Keeps the J-Cluster memory (last post, style and mode texts) for the program's life. Single
// user-interface thread.

#include "posting/PostAddresses.h"
#include "posting/PostFields.h"
#include "posting/SpotPostPlan.h"

namespace qolt {

class PostingListener;
class Transfer;

class SpotPoster
{
public:
    SpotPoster(Transfer &inet1, PostingListener &listener);

    // Command1: answers true when a request went out.
    bool Post(const PostFields &fields, const PostAddresses &addresses);
    // Command3: answers true when a request went out.
    bool Withdraw(const PostFields &fields, const PostAddresses &addresses);

    const JClusterPostState &jclusterState() const { return m_jcluster; }

private:
    bool carryOut(const PostPlan &plan);
    bool fetchJCluster(const QString &url);

    Transfer &m_inet1;
    PostingListener &m_listener;
    JClusterPostState m_jcluster;
};

} // namespace qolt
