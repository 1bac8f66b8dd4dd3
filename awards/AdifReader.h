#pragma once
// ADIF log files (.adi): an optional header ended by <EOH>, then records of fields
// <NAME:LENGTH[:TYPE]>DATA ended by <EOR>; LENGTH counts bytes of DATA. Names compare without
// regard to case; text outside a field's data is ignored.
//
// Fields used: CALL; FREQ (MHz) or else BAND for the band; MODE; CNTY, which holds the
// city/gun/ku code for Japan (the award key); STATE, the prefecture; QSL_RCVD "Y" or "V" for a
// confirmed QSO; DXCC, the entity number (for the needed countries). Text is ASCII, UTF-8 or
// CP932 (read as such when it is not valid UTF-8).
//
// A damaged record (a length that is no number or runs into the next tag, no call, no band we
// know) is skipped and counted; the reading goes on with the next tag.

#include "awards/LogRead.h"

#include <QByteArray>

namespace qolt::awards {

LogRead readAdif(const QByteArray &bytes, const ReadProgress &progress = {});

} // namespace qolt::awards
