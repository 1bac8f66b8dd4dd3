/*
 * Checks a wait-list record against the scan's rules before it is saved. A field the file cannot
 * hold gives one error; everything else gives warnings for records that match nothing or only some
 * sources. The fields are normalised as the scan normalises them before any rule is tested.
 */
#include "alerting/center/WaitListCheck.h"

#include "alerting/matcher/SpotMatcher.h"
#include "alerting/matcher/WaitListFile.h"
#include "platform/text/VbString.h"

namespace qolt {

namespace {

// A band prefix the scan can meet: digits, a point ("7.", "1.").
bool numericBand(const QString &band)
{
    // "14." passes; "7" (no point) and "." (too short) fail, and "1.9." fails because its inner
    // "." is not a digit.
    if (band.size() < 2 || !band.endsWith(u'.'))
        return false;
    for (qsizetype i = 0; i + 1 < band.size(); ++i)
        if (!band[i].isDigit())
            return false;
    return true;
}

} // namespace

WaitListCheck checkWaitListRecord(const WaitListRecord &record)
{
    WaitListCheck check;
    // At most one error is reported, however many fields are bad.
    for (const QString *field : { &record.band, &record.call, &record.code, &record.qth })
        if (!canWriteField(*field)) {
            check.errors << QStringLiteral("「\"」と改行はリストに書けません");
            break;
        }

    const QString band = normaliseBand(record.band);
    const QString call = vb::UCase(vb::Trim(record.call));
    const QString code = vb::UCase(vb::Trim(record.code));
    const QString qth = vb::UCase(vb::Trim(record.qth));

    // A record with no fields gets this warning alone; the other rules are not tested.
    if (band.isEmpty() && call.isEmpty() && code.isEmpty() && qth.isEmpty()) {
        check.warnings << QStringLiteral("全項目空白は無効：何にも一致しません");
        return check;
    }
    if (code == u"DX") {
        if (!qth.isEmpty())
            check.warnings << QStringLiteral("DXの表にはQTHがないので、QTHを書くと一致しません");
        else if (band.isEmpty() && call.isEmpty())
            check.warnings << QStringLiteral("DXだけでは条件がなく、何にも一致しません");
    } else if (!code.isEmpty() && code != kNeededCode && (code.size() < 4 || code.size() > 6)) {
        // For example, a code of 3 characters warns here; the needed-code marker is exempt.
        check.warnings
            << QStringLiteral("%1文字のコードは一致しません（コードは4・5・6文字）").arg(code.size());
    }
    // The band is upper-cased for this test, so "all." counts as ALL.
    if (vb::UCase(band) == u"ALL.") {
        if (code == u"DX")
            check.warnings << QStringLiteral("ALLはJ-クラスタだけのもので、DXには一致しません");
        else
            check.warnings << QStringLiteral(
                "ALLはJ-クラスタの新しいスポットすべてに一致します（他の表には一致しません）");
    } else if (!band.isEmpty() && !numericBand(band)) {
        check.warnings << QStringLiteral("周波数帯が数字ではないので一致しません");
    }
    return check;
}

} // namespace qolt
