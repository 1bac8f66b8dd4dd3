#include "posting/PostAddresses.h"

#include "model/AppContext.h"

namespace qolt {

PostAddresses PostAddresses::fromContext(const AppContext &context)
{
    const MainWindowState &main = context.main;
    PostAddresses addresses;
    addresses.dxSummitPost = context.sites.dxSummitPost();
    addresses.cwBoard = main.CwBoardUrl.isEmpty() ? context.sites.cwBoard() : main.CwBoardUrl;
    addresses.board50 = main.Board50Url.isEmpty() ? context.sites.board50() : main.Board50Url;
    addresses.board144 = main.Board144Url.isEmpty() ? context.sites.board144() : main.Board144Url;
    addresses.jclusterBase = main.JClusterUrl.isEmpty() ? context.sites.jclusterBase() : main.JClusterUrl;
    return addresses;
}

QString PostAddresses::board(Source source) const
{
    switch (source) {
    case Source::CwBoard:
        return cwBoard;
    case Source::Board50:
        return board50;
    case Source::Board144:
        return board144;
    default:
        return {};
    }
}

} // namespace qolt
