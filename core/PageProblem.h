#pragma once
// What a window's status says about a page that did not come as it should: an HTTP error, no
// answer, an answer that took too long (or trickled), redirects that went round, a connection cut
// in the middle, a page larger than is read, or a page with nothing of the site on it. Short
// texts in the words the main window and the background watch use.

#include "platform/transfer/BlockingFetch.h"

#include <QString>

namespace qolt {

// A page that came whole but carries nothing the window reads (noise, another site's page).
inline const QString UnreadablePage = QStringLiteral("ページの内容を読み取れません");

// The page is HTML at all (it has an <html> or <body> tag, in any case): noise is not.
bool IsHtmlPage(const QString &page);

// The note for a fetched page; "" when it came whole with a success status.
QString pageProblemText(FetchFailure failure, int status, bool cut);
inline QString pageProblemText(const FetchResult &fetched)
{
    return pageProblemText(fetched.failure, fetched.status, fetched.cut);
}

} // namespace qolt
