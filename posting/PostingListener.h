#pragma once
// What the posting code asks of its owner: show a message, set the post-sent flag
// (cleared, with a browser refresh, when the transfer control completes), enable the withdraw
// button "情報取り消し".

#include <QString>

namespace qolt {

class PostingListener
{
public:
    virtual ~PostingListener() = default;
    // A plain message box with an OK button.
    virtual void ShowMessage(const QString &text) = 0;
    virtual void SetPostSent() = 0;
    virtual void EnableWithdraw() = 0;
};

} // namespace qolt
