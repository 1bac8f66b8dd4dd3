/*
 * Builds the form bodies and addresses for the SSB board, the AJAnet board and the chat sign-out
 * by joining fixed keys with formValue-encoded values. The functions keep no state, and each one's
 * result depends only on its arguments.
 */
#include "posting/SsbBoardPost.h"

#include "platform/text/VbString.h"
#include "posting/FormValue.h"

namespace qolt::ssbpost {

QString boardId(const QString &boardUrl)
{
    const qsizetype slash = vb::InStrRev(boardUrl, QStringLiteral("/"));
    // A position of 0 means no "/" was found, so the result is empty.
    return slash > 0 ? vb::Mid(boardUrl, slash + 2) : QString();
}

QString postingUrl(const QString &boardUrl)
{
    return boardUrl + u'/';
}

QString postBody(const QString &boardId, const QString &deleteKey, const QString &name, int colourIndex,
    const QString &message)
{
    return u"id=" + formValue(boardId) + u"&a=w&p=0&del=" + formValue(deleteKey) + u"&nm=" + formValue(name)
        + u"&cl=" + QString::number(colourIndex) + u"&msg=" + formValue(message);
}

QString deleteBody(const QString &postNumber, const QString &deleteKey, const QString &boardId)
{
    return u"nb=" + formValue(postNumber) + u"&dk=" + formValue(deleteKey) + u"&id=" + formValue(boardId)
        + u"&a=d";
}

QString ajanetMessage(const QString &text)
{
    // Trimming comes first, so blanks at the ends never reach the replacements.
    QString t = vb::Trim(text);
    t = vb::Replace(t, QStringLiteral("&"), QStringLiteral("＆"));
    t = vb::Replace(t, QStringLiteral("="), QStringLiteral("＝"));
    return vb::Replace(t, QStringLiteral("%"), QStringLiteral("％"));
}

QString ajanetBody(const QString &deleteKey, const QString &name, const QString &message)
{
    return u"comd=send&code=5tQm8XrZ&m_id=boardid7&m_did=" + formValue(deleteKey) + u"&l_name="
        + formValue(name) + u"&l_col2=0000ff&l_comt=" + formValue(message);
}

QString chatSignOutBody(const QString &chatName)
{
    return u"&room=jx2bbb&mode=bye&name=" + formValue(chatName);
}

} // namespace qolt::ssbpost
