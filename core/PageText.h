#pragma once
// Small fixed pieces of a page that tell whether it changed or what it is, read from the
// upper-cased page text: the page dispatch compares them from one load to the next.

#include "model/SourceKeys.h"

#include <QString>

namespace qolt {

namespace PageText {
// The part of the page between "<PRE>" and "</PRE>" (or "/CENTER"), as the excerpts read it: it
// starts after the first "<PRE>" (at the 5th character without one) and is as many characters
// long as the end position; the whole page when there is no end.
QString PreText(const QString &page);
// The first 71 characters of a DX page's list with links, entities and long blank runs cleaned.
QString DxExcerpt(const QString &preText);
// A real-time board's first entry: from the first "(" up to the next one, tags made blanks.
QString BoardExcerpt(const QString &page);
// The CW board's first entry: from the first class "NEW" mark up to the next entry mark or "<BR>".
QString CwExcerpt(const QString &page);
// A page that is not a spot page: a J-Cluster address without "HTML", or any address with
// "INDEX", "LIST" or "LASTONAIR". `upperUrl` is upper-cased.
bool IsNonSpotPage(Source sourceNumber, const QString &upperUrl);
// The board's delete form (the withdraw button of a post) is on the page.
bool HasDeleteMarker(const QString &page);
// The page is the board's own page: its title names the band ("６Ｍ" for 50 MHz, "144MHZ" for
// 144 MHz), so an error or notice page from the same address never alerts.
bool IsBoardOwnPage(Source sourceNumber, const QString &page);
// Settings key (section WAVPOS) of a source key's arrival sound; "" for keys without one. The
// sub-window keys share their source's key; the sub-window's board is always the 50 MHz board.
QString ArrivalSoundKey(const QString &sourceKey);
} // namespace PageText

} // namespace qolt
