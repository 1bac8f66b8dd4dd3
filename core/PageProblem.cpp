/*
 * Turns a fetch result into the status text shown to the user, in Japanese: a transport failure
 * comes first, then the HTTP status, then the size cut, and an empty string when none applies.
 */
#include "core/PageProblem.h"

namespace qolt {

namespace {

QString notFetched(const QString &why)
{
    return QStringLiteral("ページを取得できません（%1）").arg(why);
}

} // namespace

bool IsHtmlPage(const QString &page)
{
    return page.contains(QStringLiteral("<html"), Qt::CaseInsensitive)
        || page.contains(QStringLiteral("<body"), Qt::CaseInsensitive);
}

QString pageProblemText(FetchFailure failure, int status, bool cut)
{
    switch (failure) {
    case FetchFailure::NoAnswer:
        return notFetched(QStringLiteral("応答なし"));
    case FetchFailure::TimedOut:
        return notFetched(QStringLiteral("時間切れ"));
    case FetchFailure::TooManyRedirects:
        return notFetched(QStringLiteral("転送の繰り返し"));
    case FetchFailure::BrokenOff:
        return notFetched(QStringLiteral("途中で切断"));
    case FetchFailure::None:
        break;
    }
    // Status 0 counts as no answer even when no failure was reported; any status from 1 to 399
    // passes as success.
    if (status >= 400 || status == 0)
        return notFetched(status == 0 ? QStringLiteral("応答なし") : QStringLiteral("HTTP %1").arg(status));
    if (cut)
        return QStringLiteral("ページが大きすぎるため、先頭の %1 MB だけを読みました")
            .arg(kMaxPageBytes / (1024 * 1024));
    return {};
}

} // namespace qolt
