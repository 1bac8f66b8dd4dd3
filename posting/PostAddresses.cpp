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

QString PostAddresses::board(const QString &sourceNumber) const
{
    if (sourceNumber == u"3")
        return cwBoard;
    if (sourceNumber == u"4")
        return board50;
    if (sourceNumber == u"5")
        return board144;
    return {};
}

} // namespace qolt
