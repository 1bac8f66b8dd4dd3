#pragma once
// The texts of the SSB board's send panel and of the AJAnet message board's, and the chat room's
// sign-out. Pure functions, no state.
//
// The forms, as the boards read them (every value passed through formValue(), so the board
// decodes the very CP932 bytes typed):
//   SSB board post     POST <board>/  id=<board id>&a=w&p=0&del=<delete key>&nm=<call>
//                                     &cl=<colour index 0..6>&msg=<message>
//   SSB board delete   POST <board>/  nb=<post number>&dk=<delete key>&id=<board id>&a=d
//   AJAnet post        POST <board>/  comd=send&code=5tQm8XrZ&m_id=boardid7&m_did=<delete key>
//                                     &l_name=<name>&l_col2=0000ff&l_comt=<message>
//   chat sign-out      POST <chat service>chat_a.cgi  &room=jx2bbb&mode=bye&name=<chat name>
// The SSB announcement is the QRV board's (qrvpost::boardMessage), at most 64 characters.

#include <QString>

namespace qolt::ssbpost {

// Longest announcement on the SSB board and message on the AJAnet board, in characters.
constexpr qsizetype kMaxMessage = 64;
constexpr qsizetype kMaxAjanetMessage = 250;

// The board id in the SSB board's address: the text after its last "/" without the first
// character of that text ("…/?abc" gives "abc"); "" without a "/".
QString boardId(const QString &boardUrl);
// Where the SSB board and the AJAnet board take posts: the board address followed by "/".
QString postingUrl(const QString &boardUrl);

QString postBody(const QString &boardId, const QString &deleteKey, const QString &name, int colourIndex,
    const QString &message);
QString deleteBody(const QString &postNumber, const QString &deleteKey, const QString &boardId);

// The AJAnet message: trimmed, "&", "=" and "%" as the full-width "＆", "＝", "％".
QString ajanetMessage(const QString &text);
QString ajanetBody(const QString &deleteKey, const QString &name, const QString &message);

QString chatSignOutBody(const QString &chatName);

} // namespace qolt::ssbpost
