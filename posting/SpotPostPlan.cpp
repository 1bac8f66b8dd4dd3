/*
 * Turns the posting panel's values into a PostPlan without sending anything. planPost checks the
 * boxes, builds the announcement and picks the site by source number, and hands J-Cluster to
 * jclusterPost. jclusterPost reads and updates the JClusterPostState the caller keeps between
 * presses. planWithdraw reads that state back to repeat the style and mode texts of the last post
 * press.
 */
#include "posting/SpotPostPlan.h"

#include "platform/text/VbString.h"
#include "posting/FormValue.h"
#include "posting/PostTexts.h"

namespace qolt {

namespace {

// The eight values of a J-Cluster request, in the order jcvUrl puts their keys.
struct JcvValues {
    QString callFrom, qthFrom, callTo, freq, style, mode, code, comments;
};

// The J-Cluster request: keys in the server's order, each value encoded.
QString jcvUrl(const QString &base, const JcvValues &v, const QString &menu)
{
    // Only `menu` skips formValue; both callers pass a fixed word, SUBMIT or DELETE.
    return base + u"/jcv.asp?CallSignFrom=" + formValue(v.callFrom) + u"&QTHFrom=" + formValue(v.qthFrom)
        + u"&CallSignTo=" + formValue(v.callTo) + u"&Freq=" + formValue(v.freq) + u"&OperationMode="
        + formValue(v.style) + u"&Mode=" + formValue(v.mode) + u"&QTH=" + formValue(v.code) + u"&Comments="
        + formValue(v.comments) + u"&Menu=" + menu;
}

// An index of 1 or more becomes its digits (3 gives "3"); 0 or a negative index gives "", which
// jclusterPost treats as an unchosen mode.
QString indexText(int index)
{
    return index >= 1 ? QString::number(index) : QString();
}

PostPlan jclusterPost(
    const PostFields &f, const QString &siteFreq, const QString &base, JClusterPostState &state)
{
    PostPlan plan;
    // Set before the checks below, so a press that stops at InfoMissing still leaves these texts
    // for a later withdraw.
    state.styleText = indexText(f.styleIndex);
    state.modeText = indexText(f.modeIndex);
    // The frequency and call are tested untrimmed here; a mode index below 1 also counts as
    // missing.
    if (f.frequency.isEmpty() || f.call.isEmpty() || f.ownCall.isEmpty() || f.ownPlace.isEmpty()
        || state.modeText.isEmpty()) {
        plan.message = posting::InfoMissing;
        return plan;
    }
    const QString call = vb::Trim(f.call);
    const QString code = vb::Trim(f.areaCode);
    const QString remarks = vb::Trim(f.remarks);
    // All six must match the remembered post for nothing to be sent; the returned plan is empty,
    // so carryOut shows nothing and reports no request.
    if (call == state.call && code == state.code && siteFreq == state.freq && state.modeText == state.mode
        && state.styleText == state.style && remarks == state.remarks)
        return plan; // the same post again: the server has it already
    // Fetch, so SpotPoster waits for and checks the answer; setPostSent and enableWithdraw stay
    // false and are set only when the server accepts.
    plan.request.kind = SiteRequest::Kind::Fetch;
    plan.request.url = jcvUrl(base,
        { vb::Trim(f.ownCall), vb::Trim(f.ownPlace), call, siteFreq, state.styleText, state.modeText, code,
            remarks },
        QStringLiteral("SUBMIT"));
    // Remembered only when a request is planned; SpotPoster clears these again if the server gives
    // no answer.
    state.call = call;
    state.code = code;
    state.freq = siteFreq;
    state.mode = state.modeText;
    state.style = state.styleText;
    state.remarks = remarks;
    return plan;
}

} // namespace

PostPlan planPost(const PostFields &f, const PostAddresses &addresses, JClusterPostState &state)
{
    PostPlan plan;
    const QString myCall = vb::Trim(f.savedCall);
    const QString code = vb::Trim(f.areaCode);
    // Commas are removed after trimming: " 7,050 " becomes "7050".
    const QString freq = vb::Replace(vb::Trim(f.frequency), QStringLiteral(","), {});
    const QString call = vb::Trim(f.call);
    const QString tagged = posting::taggedCode(code);
    if (freq.isEmpty()) {
        plan.message = posting::FreqMissing;
        return plan;
    }
    const QString siteFreq = posting::siteFrequency(freq);
    const QString shortCall = vb::Left(call, posting::kShortCall);
    const QString remarks = vb::Trim(f.remarks);
    const QString message = posting::postMessage(freq, shortCall, tagged, posting::boardRemarks(remarks));
    // No saved own call, or an empty announcement: an empty plan with no message.
    if (myCall.isEmpty() || message.isEmpty())
        return plan;
    // The length is checked on the whole announcement, after the remarks are converted for the
    // board.
    if (message.size() > posting::kMaxMessage) {
        plan.message = posting::TooLong;
        return plan;
    }

    const Source source = f.sourceNumber;
    if (source == Source::Dxscape || source == Source::DxSummit) {
        plan.request = { SiteRequest::Kind::Post, addresses.dxSummitPost,
            u"mycall=" + formValue(myCall) + u"&dxcall=" + formValue(shortCall) + u"&freq="
                + formValue(siteFreq) + u"&info=" + formValue(remarks) + u"&Submit!" };
        // The DX Summit info carries the trimmed remarks as typed, not the converted board text.
        plan.enableWithdraw = plan.setPostSent = true;
    } else if (isBoardSource(source)) {
        plan.request = { SiteRequest::Kind::Post, addresses.board(source),
            u"n=" + formValue(myCall) + u"&m=" + formValue(message) };
        plan.enableWithdraw = plan.setPostSent = true;
    } else if (source == Source::JCluster) {
        return jclusterPost(f, siteFreq, addresses.jclusterBase, state);
    } else {
        plan.setPostSent = true;
    }
    return plan;
}

PostPlan planWithdraw(const PostFields &f, const PostAddresses &addresses, const JClusterPostState &state)
{
    PostPlan plan;
    // Set for every source, including one with nothing to withdraw.
    plan.setPostSent = true;
    const Source source = f.sourceNumber;
    if (isBoardSource(source)) {
        plan.request = { SiteRequest::Kind::Post, addresses.board(source), QStringLiteral("u=ok") };
    } else if (source == Source::JCluster) {
        plan.request.kind = SiteRequest::Kind::Get;
        // The boxes are trimmed but not converted the way planPost converts them.
        plan.request.url = jcvUrl(addresses.jclusterBase,
            { vb::Trim(f.ownCall), vb::Trim(f.ownPlace), vb::Trim(f.call), vb::Trim(f.frequency),
                state.styleText, state.modeText, vb::Trim(f.areaCode), vb::Trim(f.remarks) },
            QStringLiteral("DELETE"));
    }
    return plan;
}

} // namespace qolt
