#pragma once
// What pressing "書き込み" (post) or "情報取り消し" (withdraw) does, worked out from the panel's
// values without sending anything: the message to show, or the one request to send and what to
// set once it is sent.
//
// The sites and what they receive (every value passed through formValue()):
//   DX Summit (sources 1, 2)  POST <dxSummitPost>
//                             mycall=<MyCall>&dxcall=<call>&freq=<site freq>&info=<remarks>&Submit!
//   boards (sources 3 to 5)   POST <board>   n=<MyCall>&m=<message>   withdraw: u=ok
//   J-Cluster (source 6)      GET <base>/jcv.asp?CallSignFrom=..&QTHFrom=..&CallSignTo=..&Freq=..
//                             &OperationMode=<style>&Mode=<mode>&QTH=<code>&Comments=..&Menu=SUBMIT
//                             (withdraw: the same keys with the boxes as typed and &Menu=DELETE)

#include "posting/PostAddresses.h"
#include "posting/PostFields.h"

#include <QString>

namespace qolt {

// What the J-Cluster posting remembers between presses; the caller keeps one for the program's
// life. All empty at start.
struct JClusterPostState {
    // Style and mode index texts worked out by the last post press on J-Cluster (the withdraw
    // request repeats them).
    QString styleText, modeText;
    // The last J-Cluster post sent: a post equal to it in all six is never sent again.
    QString call, code, freq, mode, style, remarks;
};

struct SiteRequest {
    enum class Kind {
        None, // nothing to send
        Post, // POST body to url in the background (transfer states report the end)
        Get, // GET url in the background
        Fetch, // GET url and wait for the answer (J-Cluster post; the answer is checked)
    };
    Kind kind = Kind::None;
    QString url;
    QString body;
};

struct PostPlan {
    QString message; // to show in a message box; the fields stay as typed
    SiteRequest request;
    bool setPostSent = false; // once the request is on its way (Fetch: once accepted)
    bool enableWithdraw = false; // enable "情報取り消し" once the request is on its way
};

// Post ("書き込み"). On J-Cluster it updates state: the style and mode texts always, the last post
// when a request is planned.
PostPlan planPost(const PostFields &fields, const PostAddresses &addresses, JClusterPostState &state);

// Withdraw ("情報取り消し"): a board gets "u=ok", J-Cluster a "&Menu=DELETE" request.
PostPlan planWithdraw(
    const PostFields &fields, const PostAddresses &addresses, const JClusterPostState &state);

} // namespace qolt
