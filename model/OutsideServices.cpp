/*
 * Answers each outside address either as a fixed real address or as the simulator base plus a
 * fixed path, choosing by whether a base was given. The base comes from QOLT_SITE_BASE through
 * fromEnvironment or straight from the constructor. It is trimmed once, so every address built
 * later joins cleanly. Page addresses are built on their site's base, so they follow it into
 * simulator mode as well.
 */
#include "model/OutsideServices.h"

#include <QtGlobal>

namespace qolt {

OutsideServices OutsideServices::fromEnvironment()
{
    // An unset variable reads as an empty string, which keeps the real hosts.
    return OutsideServices(qEnvironmentVariable("QOLT_SITE_BASE"));
}

OutsideServices::OutsideServices(QString siteBase)
    : m_siteBase(std::move(siteBase))
{
    // Every simulator path starts with "/", so all trailing slashes are removed; a base ending in
    // "/" or "//" would otherwise put a doubled slash into every address.
    while (m_siteBase.endsWith(QLatin1Char('/')))
        m_siteBase.chop(1);
}

QString OutsideServices::pick(const char *real, const char *simPath) const
{
    // The real address is used exactly as written; in simulator mode the real host plays no part.
    return simulated() ? m_siteBase + QLatin1String(simPath) : QString::fromUtf8(real);
}

QString OutsideServices::dxscapeBase() const
{
    // Both forms of this base end in "/", so the page names below are appended without one.
    return pick("http://www.dxscape.com/", "/dxscape/");
}
QString OutsideServices::dxscapeWorldPage() const
{
    return dxscapeBase() + QStringLiteral("ww25.html");
}
QString OutsideServices::dxscapeJapanPage() const
{
    return dxscapeBase() + QStringLiteral("ja25.html");
}
QString OutsideServices::dxscapeSearchPage() const
{
    return dxscapeBase() + QStringLiteral("qslsearch.html");
}

QString OutsideServices::dxSummitBase() const
{
    return pick("http://www.dxsummit.fi/", "/dxsummit/");
}
QString OutsideServices::dxSummitPage() const
{
    return dxSummitBase() + QStringLiteral("dx15.html");
}
QString OutsideServices::dxSummitPost() const
{
    return dxSummitBase() + QStringLiteral("cgi-bin/spotin2.sh");
}

QString OutsideServices::cwBoard() const
{
    return pick("http://www.cwido.jp/bbs/cwido.cgi", "/cwboard/cwido.cgi");
}
QString OutsideServices::board50() const
{
    return pick("http://www.rt50.jp/bbs/rt50.cgi", "/board50/rt50.cgi");
}
QString OutsideServices::board144() const
{
    return pick("http://www.rt144.jp/bbs/rt144.cgi", "/board144/rt144.cgi");
}

QString OutsideServices::jclusterBase() const
{
    // This base has no trailing "/" in either form, so the pages below add their own leading "/".
    // When simulated, the post address is the base, then "/jcluster", then "/jcv.asp".
    return pick("http://www.jcluster.jp/jcluster", "/jcluster");
}
QString OutsideServices::jclusterTopPage() const
{
    return jclusterBase() + QStringLiteral("/");
}
QString OutsideServices::jclusterPost() const
{
    return jclusterBase() + QStringLiteral("/jcv.asp");
}

QString OutsideServices::chatService1() const
{
    return pick("http://chat1.cgiboy.jp/jx2bbb/", "/chat1/");
}
QString OutsideServices::chatService2() const
{
    return pick("http://chat.kanjichat.jp/jx2bbb/", "/chat2/");
}
QString OutsideServices::boardOperatorHome() const
{
    return pick("http://www.jx2bbb.jp/", "/jx2bbb/");
}

QString OutsideServices::jarl() const
{
    // Each link has its own simulator path and is used as a whole page, with nothing appended.
    return pick("http://www.jarl.org/", "/links/jarl/");
}
QString OutsideServices::zenrinMap() const
{
    return pick("http://www.mapion.co.jp/", "/links/zenrin/");
}
QString OutsideServices::surveyMap() const
{
    return pick("http://watchizu.gsi.go.jp/", "/links/gsimap/");
}
QString OutsideServices::surveyMountains() const
{
    return pick("http://www.gsi.go.jp/kihonjohochousa/yama.html", "/links/gsimountains/");
}
QString OutsideServices::worldMap() const
{
    return pick("http://encarta.msn.co.jp/map/world.html", "/links/worldmap/");
}
QString OutsideServices::foreignMinistry() const
{
    return pick("http://www.mofa.go.jp/mofaj/area/", "/links/mofa/");
}
QString OutsideServices::ionosphere() const
{
    return pick("http://wdc.nict.go.jp/IONO/realtime.html", "/links/ionosphere/");
}
QString OutsideServices::ionogram() const
{
    return pick("http://wdc.nict.go.jp/IONO/ionogram.html", "/links/ionogram/");
}
QString OutsideServices::spaceWeatherForecast() const
{
    return pick("http://swc.nict.go.jp/forecast/", "/links/forecast/");
}
QString OutsideServices::dxLogSearch() const
{
    return pick("http://www.dxlogsearch.net/", "/links/dxlogsearch/");
}
QString OutsideServices::browserHome() const
{
    return pick("http://www.yahoo.co.jp/", "/links/home/");
}
QString OutsideServices::browserSearch() const
{
    return pick("http://search.yahoo.co.jp/", "/links/search/");
}

} // namespace qolt
