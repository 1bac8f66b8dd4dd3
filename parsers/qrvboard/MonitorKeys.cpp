#include "parsers/qrvboard/MonitorKeys.h"

#include "platform/text/VbString.h"

namespace qolt::monitorkeys {

using vb::InStr;
using vb::Mid;

namespace {

// The text from `start` up to just before the next `close`; nothing when `close` does not follow.
std::optional<QString> upTo(const QString &text, qsizetype start, const QString &close)
{
    const qsizetype end = InStr(start, text, close);
    if (end == 0)
        return std::nullopt;
    return Mid(text, start, end - start);
}

} // namespace

std::optional<QString> newBoardKey(const QString &page)
{
    const QString mark = QStringLiteral("投稿日");
    const qsizetype at = InStr(page, mark);
    if (at == 0)
        return std::nullopt;
    // The date starts just after the mark. Without the "<!" that ends it there is no key: the
    // rest of the page would change with every counter or clock in it.
    return upTo(page, at + mark.size() + 1, QStringLiteral("<!"));
}

std::optional<QString> realtimeBoardKey(const QString &upperPage)
{
    const QString mark = QStringLiteral(R"(CHECKBOX" NAME="DEL" VALUE=)");
    const qsizetype at = InStr(upperPage, mark);
    if (at == 0)
        return std::nullopt;
    // From after the opening quote; a value without its closing `">` is no key.
    return upTo(upperPage, at + mark.size() + 1, QStringLiteral("\">"));
}

std::optional<QString> ajanetBoardKey(const QString &upperPage)
{
    const QString mark = QStringLiteral(R"("CHECKBOX" NAME="DEL" VALUE=")");
    const qsizetype at = InStr(upperPage, mark);
    if (at == 0)
        return std::nullopt;
    return upTo(upperPage, at + mark.size(), QStringLiteral("\">"));
}

QString newestChatBlock(const QString &logPage)
{
    const qsizetype at = InStr(logPage, QStringLiteral("<hr>"));
    if (at == 0)
        return {};
    return upTo(logPage, at, QStringLiteral("</font><br>")).value_or(Mid(logPage, at));
}

QString chatName(const QString &formPage)
{
    const qsizetype label = InStr(formPage, QStringLiteral("おなまえ</b>"));
    if (label == 0)
        return {};
    const qsizetype value = InStr(label, formPage, QStringLiteral("value="));
    if (value == 0)
        return {};
    return upTo(formPage, value + 7, QStringLiteral("\">")).value_or(QString());
}

} // namespace qolt::monitorkeys
