/*
 * Turns an announcement block into a small HTML page and writes it. qtcText drops breaks, hidden
 * elements and tags, then escapes the rest through escapeText. qtcPage wraps that text in fixed
 * head and tail lines, and writeQtcPage encodes the page as CP932 and saves it through QSaveFile.
 */
#include "parsers/jcluster/QtcPage.h"

#include "parsers/jcluster/JClusterBlock.h"
#include "platform/text/Cp932.h"
#include "platform/text/VbString.h"
#include "settings/ProgramFolder.h"

#include <QRegularExpression>
#include <QSaveFile>

namespace qolt::jcluster {
namespace {

// Escapes markup characters; "&" is kept where it starts a character reference, which can only
// ever show a character.
QString escapeText(const QString &text)
{
    // \G anchors the match at the offset passed in, so only a reference starting exactly at this
    // "&" counts: "A&AMP;B" stays as it is, while "A&B" becomes "A&amp;B".
    static const QRegularExpression reference(QStringLiteral("\\G&(#[0-9]+|#X[0-9A-F]+|[A-Z][A-Z0-9]*);"),
        QRegularExpression::CaseInsensitiveOption);
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'&') {
            const QRegularExpressionMatch m = reference.match(text, i);
            if (m.hasMatch()) {
                out += m.captured();
                i += m.capturedLength() - 1;
            } else {
                out += u"&amp;";
            }
        } else if (c == u'<') {
            out += u"&lt;";
        } else if (c == u'>') {
            out += u"&gt;";
        } else if (c == u'"') {
            out += u"&quot;";
        } else {
            out += c;
        }
    }
    return out;
}

} // namespace

QString qtcText(const QString &block)
{
    // Elements whose content a browser never shows, then every tag (a "<" not followed by a
    // letter, "/", "!" or "?" is text, as in a browser).
    static const QRegularExpression hidden(QStringLiteral("<(SCRIPT|STYLE)\\b.*?(</\\1\\s*>|$)"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression tag(QStringLiteral("<[A-Za-z/!?][^>]*>"));
    // Breaks become blanks before the tag pass, which would otherwise drop them and run lines
    // together.
    QString text = vb::Replace(block, kBreak, vb::Space(4));
    // Hidden elements go before the tag pass, which would otherwise strip only their tags and
    // leave script or style text showing; an unclosed one is removed to the end of the text.
    text.remove(hidden);
    text.remove(tag);
    return escapeText(text);
}

QString qtcPage(const QString &block)
{
    static const QStringList head = {
        QStringLiteral("<html>"),
        QStringLiteral("<head>"),
        QStringLiteral("<link rel=\"stylesheet\" href=\"jqtc.css\" type=\"Text/css\">"),
        QStringLiteral("</head>"),
        QStringLiteral("<body>"),
        QStringLiteral("<p class=\"jqtc\">"),
    };
    static const QStringList tail
        = { QStringLiteral("</p>"), QStringLiteral("</body>"), QStringLiteral("</html>") };
    QStringList lines = head;
    lines << qtcText(block) << tail;
    // The extra CR LF ends the last line like the others.
    return lines.join(u"\r\n") + u"\r\n";
}

bool writeQtcPage(const QString &folder, const QString &block)
{
    QSaveFile file(FileInFolder(folder, kQtcPageName));
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(toCp932(qtcPage(block)));
    // commit replaces the file only when every write succeeded; otherwise the previous page stays.
    return file.commit();
}

} // namespace qolt::jcluster
