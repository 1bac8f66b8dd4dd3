#include "posting/QrvBoardPost.h"

#include "platform/text/VbString.h"
#include "posting/FormValue.h"
#include "posting/PostTexts.h"

namespace qolt::qrvpost {

namespace {
const QString kCodeField = QStringLiteral(R"(NAME="CODE" VALUE=)");
constexpr int kCodeLength = 8;
const QString kKeySuffix = QStringLiteral("QOLT");
} // namespace

QString areaCodeText(const QString &code)
{
    const QString tagged = posting::taggedCode(vb::Trim(code));
    return tagged.isEmpty() ? QString() : tagged + u' ';
}

QString formCode(const QString &pageText, const QString &upperPageText)
{
    const qsizetype at = vb::InStr(upperPageText, kCodeField);
    if (at == 0)
        return {};
    // The value starts one character after the field text, just after its opening quote.
    return vb::Mid(pageText, at + kCodeField.size() + 1, kCodeLength);
}

QString colourCode(int index)
{
    static const char *const codes[]
        = { "000000", "ff0000", "0000ff", "ff00ff", "33cc33", "999999", "4b0082" };
    return QLatin1String(index >= 0 && index < 7 ? codes[index] : codes[0]);
}

QString boardMessage(const QString &freq, const QString &call, const QString &code, const QString &remarks)
{
    const QString tagged = posting::taggedCode(vb::Trim(code));
    const QString text
        = vb::Replace(posting::boardRemarks(vb::Trim(remarks)), QStringLiteral("%"), QStringLiteral("％"));
    return posting::postMessage(vb::Trim(freq), vb::Trim(call), tagged, text);
}

QString cwBoardMessage(const QString &freq, const QString &call, const QString &code, const QString &remarks)
{
    const QString tagged = posting::taggedCode(vb::Trim(code));
    return posting::postMessage(vb::Replace(vb::Trim(freq), QStringLiteral(","), {}),
        vb::Left(vb::Trim(call), kCwShortCall), tagged, posting::boardRemarks(vb::Trim(remarks)));
}

QString postBody(const QString &formCode, const QString &name, const QString &message, int colourIndex,
    const QString &deleteKey)
{
    return u"comd=send&code=" + formValue(formCode) + u"&m_id=boardid8&m_did=08&l_pnum=1&l_name="
        + formValue(name) + u"&l_mail=" + formValue(QStringLiteral("\"")) + u"&l_comt=" + formValue(message)
        + u"&l_col2=" + colourCode(colourIndex) + u"&l_delkey=" + formValue(deleteKey);
}

QString deleteBody(const QString &postNumber, const QString &deleteKey)
{
    return u"comd=delete&m_id=boardid8&m_did=08&l_name=" + formValue(postNumber)
        + u"&l_comt=&l_col2=&l_delkey=" + formValue(deleteKey);
}

QString cwBoardBody(const QString &name, const QString &message)
{
    return u"n=" + formValue(name) + u"&m=" + formValue(message);
}

QString cwWithdrawBody()
{
    return QStringLiteral("u=ok");
}

bool isPostNumber(const QString &text)
{
    for (const QChar c : text) {
        if (c < u'0' || c > u'9')
            return false;
    }
    return true;
}

QString storedDeleteKey(const QString &deleteKey)
{
    return deleteKey + kKeySuffix;
}

QString deleteKeyFromStore(const QString &stored)
{
    return stored.size() < kKeySuffix.size() ? QString() : stored.left(stored.size() - kKeySuffix.size());
}

} // namespace qolt::qrvpost
