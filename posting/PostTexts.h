#pragma once
// The texts of a spot post, worked out from the panel's values. Pure functions, no state.

#include <QString>

namespace qolt::posting {

// Messages shown in a plain message box.
inline const QString FreqMissing = QStringLiteral("Freq ?");
inline const QString TooLong = QStringLiteral("文字数オーバーです （Max200文字）");
inline const QString InfoMissing = QStringLiteral("情報不足です");
inline const QString WriteError = QStringLiteral("書き込みエラーです。");

// Longest message a post may carry, in characters.
constexpr qsizetype kMaxMessage = 200;
// Characters of the call sign that go into a post.
constexpr qsizetype kShortCall = 10;

// The area code with its tag: 4 characters "JCC#", 5 "JCG#", 6 "AJA#" when the last one is a
// digit and "JCG#" otherwise (a city code with a ward letter); any other length gives "".
QString taggedCode(const QString &code);

// The frequency as the sites take it: below 1300 it is MHz and becomes kHz with one decimal
// ("7.025" gives "7025.0"); from 1300 on it is already kHz and stays as it is. `freq` has its
// commas removed already.
QString siteFrequency(const QString &freq);

// Remarks for a board: "&" and "=" become the full-width "＆" and "＝", which the boards keep.
QString boardRemarks(const QString &remarks);

// The board message: each non-empty one of frequency, call and tagged code followed by one blank,
// then the board remarks.
QString postMessage(
    const QString &freq, const QString &shortCall, const QString &taggedCode, const QString &boardRemarks);

// The J-Cluster server refuses a post with its reason between the first "<BR>" and the next
// "<INPUT" of its answer. Answers that reason (upper-cased as the answer is read, "<BR><BR>"
// removed and every other "<BR>" a line break), or "" when the answer is no refusal.
QString jclusterRefusal(const QString &answer);

// What the status bar says about the site's answer to a post or withdrawal: "送信しました" for a
// success, else why not, with the site's own words cut short.
QString postAnswerText(int status, const QByteArray &body);

} // namespace qolt::posting
