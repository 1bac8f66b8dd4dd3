#pragma once
// The texts of the QRV board's send panel: the announcement, the board's post and delete bodies,
// and the same announcement for the CW portable-operation board. Pure functions, no state.
//
// The board's forms, as the board reads them (every value passed through formValue(), so the
// board decodes the very CP932 bytes typed):
//   post     POST <board>  comd=send&code=<form code>&m_id=boardid8&m_did=08&l_pnum=1&l_name=<call>
//                          &l_mail="&l_comt=<message>&l_col2=<colour>&l_delkey=<delete key>
//   delete   POST <board>  comd=delete&m_id=boardid8&m_did=08&l_name=<post number>&l_comt=&l_col2=
//                          &l_delkey=<delete key>
//   CW board POST <cw board>  n=<call>&m=<message>      withdraw: u=ok
// The form code is a value the board puts into each page it serves (hidden field CODE).

#include <QString>

namespace qolt::qrvpost {

// Messages shown in a plain message box.
inline const QString TooLong = QStringLiteral("文字数オーバーです");
inline const QString CwTooLong = QStringLiteral("文字数オーバーです （Max200文字）");
inline const QString NoDeleteKey = QStringLiteral("削除ｷｰがありません");
inline const QString DeletePrompt = QStringLiteral("削除する記事番号を入力して下さい");
inline const QString BadPostNumber = QStringLiteral("記事番号が不正です");
// Shown after the error number when a post or delete could not be started.
inline const QString BusySuffix = QStringLiteral(" - Busy  一呼吸置いて再送信してみて下さい");

// Longest announcement on the QRV board and on the CW board, in characters.
constexpr qsizetype kMaxMessage = 500;
constexpr qsizetype kMaxCwMessage = 200;
// Longest remarks the remarks box takes without a warning.
constexpr qsizetype kMaxRemarks = 90;
// Characters of the call sign that go into a CW board post.
constexpr qsizetype kCwShortCall = 10;

// The area code with its tag and a blank ("1001" gives "JCC#1001 "); "" for other lengths.
QString areaCodeText(const QString &code);

// The form code of the page: 8 characters of the page as received, just after the opening quote
// of the hidden CODE field's value (found in the upper-cased copy). "" when the page has none.
QString formCode(const QString &pageText, const QString &upperPageText);

// Colour code sent for a colour index 0..6 ("000000" for any other).
QString colourCode(int index);

// The QRV board announcement from the panel's boxes: frequency, call, area code text and remarks
// ("&", "=" and "%" as the full-width "＆", "＝", "％"), each box trimmed, empty ones left out.
QString boardMessage(const QString &freq, const QString &call, const QString &code, const QString &remarks);

// The CW board announcement: frequency without commas, the first ten characters of the call, the
// area code text and the remarks ("&" and "=" full-width; "%" stays).
QString cwBoardMessage(const QString &freq, const QString &call, const QString &code, const QString &remarks);

QString postBody(const QString &formCode, const QString &name, const QString &message, int colourIndex,
    const QString &deleteKey);
QString deleteBody(const QString &postNumber, const QString &deleteKey);
QString cwBoardBody(const QString &name, const QString &message);
QString cwWithdrawBody();

// True when the answer to the delete prompt is a post number: digits "0".."9" only.
bool isPostNumber(const QString &text);

// The delete key as stored (it is kept with a four-letter suffix) and back; a stored text shorter
// than the suffix gives "".
QString storedDeleteKey(const QString &deleteKey);
QString deleteKeyFromStore(const QString &stored);

} // namespace qolt::qrvpost
