#pragma once
// Where posts go: the DX Summit spot form, the three domestic boards (a board's page address is
// also its post address) and the J-Cluster server base, which "/jcv.asp" follows.

#include "model/SourceKeys.h"

#include <QString>

namespace qolt {

class AppContext;

struct PostAddresses {
    QString dxSummitPost; // ".../cgi-bin/spotin2.sh"
    QString cwBoard;
    QString board50;
    QString board144;
    QString jclusterBase; // JClusturl, no trailing "/"

    // The addresses in force: the main window's board and J-Cluster addresses, and the DX Summit
    // form under the DX Summit server.
    static PostAddresses fromContext(const AppContext &context);
    // The board of a board source (CW, 50 MHz, 144 MHz); empty for any other.
    QString board(Source source) const;
};

} // namespace qolt
