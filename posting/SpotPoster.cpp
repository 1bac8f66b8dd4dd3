/*
 * Carries out the PostPlan that planPost or planWithdraw returns: it shows the plan's message,
 * sends its request through the transfer control, and tells the listener what to enable or set. A
 * J-Cluster post is fetched and its answer checked here. Only an empty answer clears the
 * remembered last post.
 */
#include "posting/SpotPoster.h"

#include "platform/transfer/Transfer.h"
#include "posting/PostTexts.h"
#include "posting/PostingListener.h"

namespace qolt {

SpotPoster::SpotPoster(Transfer &inet1, PostingListener &listener)
    : m_inet1(inet1)
    , m_listener(listener)
{
}

bool SpotPoster::Post(const PostFields &fields, const PostAddresses &addresses)
{
    return carryOut(planPost(fields, addresses, m_jcluster));
}

bool SpotPoster::Withdraw(const PostFields &fields, const PostAddresses &addresses)
{
    return carryOut(planWithdraw(fields, addresses, m_jcluster));
}

bool SpotPoster::carryOut(const PostPlan &plan)
{
    // The message is shown first, whatever the request kind.
    if (!plan.message.isEmpty())
        m_listener.ShowMessage(plan.message);
    const SiteRequest &request = plan.request;
    switch (request.kind) {
    case SiteRequest::Kind::Fetch:
        return fetchJCluster(request.url);
    case SiteRequest::Kind::Post:
    case SiteRequest::Kind::Get: {
        const bool post = request.kind == SiteRequest::Kind::Post;
        // A refused start returns at once, so neither withdraw nor post-sent is set.
        if (!m_inet1.Execute(
                request.url, post ? QStringLiteral("POST") : QStringLiteral("GET"), request.body))
            return false;
        break;
    }
    case SiteRequest::Kind::None:
        // A plan with neither a request nor setPostSent has only a message, or nothing at all.
        if (!plan.setPostSent)
            return false;
        break;
    }
    if (plan.enableWithdraw)
        m_listener.EnableWithdraw();
    if (plan.setPostSent)
        m_listener.SetPostSent();
    // Planned sources without a site still mark the post as sent, yet they answer false because
    // nothing went out.
    return request.kind != SiteRequest::Kind::None;
}

bool SpotPoster::fetchJCluster(const QString &url)
{
    const QString answer = m_inet1.OpenUrl(url);
    if (answer.isEmpty()) {
        // No answer at all (server away, time-out): the post did not arrive, so it must not count
        // as the last one sent, or pressing the button again would send nothing.
        m_jcluster.call.clear();
        m_jcluster.code.clear();
        m_jcluster.freq.clear();
        m_jcluster.mode.clear();
        m_jcluster.style.clear();
        m_jcluster.remarks.clear();
        return true;
    }
    // A refusal is shown, and neither withdraw nor post-sent is set, yet the call still answers
    // true.
    const QString refusal = posting::jclusterRefusal(answer);
    if (!refusal.isEmpty()) {
        m_listener.ShowMessage(posting::WriteError + u"\n\n" + refusal);
        return true;
    }
    // Only an accepted answer enables withdraw and marks the post as sent.
    m_listener.EnableWithdraw();
    m_listener.SetPostSent();
    return true;
}

} // namespace qolt
