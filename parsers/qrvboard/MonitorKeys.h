#pragma once
// What the board monitors and the chat room look for in their pages to see that something new
// arrived. Each answers the "change key" of a page: a text that differs as soon as a new entry
// is on top. Nothing means the page carries no key (the previous one is kept), also when the
// key's end mark is missing: a cut that fails never takes the rest of the page as the key.
//
//   NEW board (EUC-JP, case kept)   the text after the first "投稿日" up to the next "<!"
//                                   (the date of the newest post)
//   real-time board (upper-cased)   the first delete checkbox's value
//   AJAnet board (upper-cased)      the first delete checkbox's value, up to its closing `">`
//   chat room log                   the first message block: from the first "<hr>" up to its
//                                   "</font><br>" (empty when the log has no "<hr>")
//
// Pure functions over text.

#include <QString>

#include <optional>

namespace qolt::monitorkeys {

std::optional<QString> newBoardKey(const QString &page);
std::optional<QString> realtimeBoardKey(const QString &upperPage);
std::optional<QString> ajanetBoardKey(const QString &upperPage);
QString newestChatBlock(const QString &logPage);
// The user's chat name in the room's entry form: the value of the field after "おなまえ</b>";
// "" when the form has none.
QString chatName(const QString &formPage);

} // namespace qolt::monitorkeys
