#pragma once
// Every outside web site, page, local file and desktop program that QOLT talks to, named once.
//
// Built-in addresses. Each site has a base address; the fixed pages are paths under it. Settings
// (section tgURL, JClustcfg) may hold other addresses for the keyed pages; these are their defaults.
//
// Pointing QOLT at the local site simulator: when the environment variable QOLT_SITE_BASE is set
// (for example "http://127.0.0.1:43125", no trailing slash), every built-in address below is that
// base followed by the simulator path in the right-hand column, instead of the real host.
//
//   site / page                        real address                                 simulator path
//   DXSCAPE base                       http://www.dxscape.com/                      /dxscape/
//     world page ("ww25.html")         <base>ww25.html                              /dxscape/ww25.html
//     Japan page ("ja25.html")         <base>ja25.html                              /dxscape/ja25.html
//     QSL manager search page          <base>qslsearch.html                         /dxscape/qslsearch.html
//   DX Summit base                     http://www.dxsummit.fi/                      /dxsummit/
//     spot page                        <base>dx15.html                              /dxsummit/dx15.html
//     spot post (POST)                 <base>cgi-bin/spotin2.sh /dxsummit/cgi-bin/spotin2.sh
//   CW portable-operation board        http://www.cwido.jp/bbs/cwido.cgi            /cwboard/cwido.cgi
//   50 MHz real-time board             http://www.rt50.jp/bbs/rt50.cgi              /board50/rt50.cgi
//   144 MHz real-time board            http://www.rt144.jp/bbs/rt144.cgi            /board144/rt144.cgi
//   J-Cluster base (no trailing "/")   http://www.jcluster.jp/jcluster              /jcluster
//     top page                         <base>/                                      /jcluster/
//     spot post and withdrawal (GET)   <base>/jcv.asp?...                           /jcluster/jcv.asp
//   chat service 1 base                http://chat1.cgiboy.jp/jx2bbb/               /chat1/
//   chat service 2 base                http://chat.kanjichat.jp/jx2bbb/             /chat2/
//   the board operator's home page     http://www.jx2bbb.jp/                        /jx2bbb/
//   link menus and viewers:
//     JARL home page                   http://www.jarl.org/                         /links/jarl/
//     map site (Zenrin)                http://www.mapion.co.jp/                     /links/zenrin/
//     national survey map site         http://watchizu.gsi.go.jp/                   /links/gsimap/
//     survey's major mountains page    http://www.gsi.go.jp/kihonjohochousa/yama.html /links/gsimountains/
//     encyclopedia world map           http://encarta.msn.co.jp/map/world.html      /links/worldmap/
//     foreign ministry world areas     http://www.mofa.go.jp/mofaj/area/            /links/mofa/
//     ionosphere observation page      http://wdc.nict.go.jp/IONO/realtime.html     /links/ionosphere/
//     ionogram page                    http://wdc.nict.go.jp/IONO/ionogram.html     /links/ionogram/
//     space-weather forecast page      http://swc.nict.go.jp/forecast/              /links/forecast/
//     DX log search site               http://www.dxlogsearch.net/                  /links/dxlogsearch/
//   viewer windows' home page          http://www.yahoo.co.jp/                      /links/home/
//   viewer windows' search page        http://search.yahoo.co.jp/                   /links/search/
//
// The board addresses of section tgURL (JX2BBBs ...) have no built-in value; a test or demo
// settings file names simulator addresses for them directly.
//
// Only the paths, query keys and body keys the sites define are fixed; the hosts are ours.

#include <QString>

namespace qolt {

class OutsideServices
{
public:
    // Reads QOLT_SITE_BASE from the environment; only the program's start calls it.
    static OutsideServices fromEnvironment();
    // Real hosts when siteBase is empty, else every address under siteBase.
    explicit OutsideServices(QString siteBase = {});

    bool simulated() const { return !m_siteBase.isEmpty(); }

    // DXSCAPE. The base is what the stored DXSCAPE_URL1 must contain to be kept.
    QString dxscapeBase() const;
    QString dxscapeWorldPage() const; // "ww25.html"
    QString dxscapeJapanPage() const; // "ja25.html"
    QString dxscapeSearchPage() const;

    // DX Summit.
    QString dxSummitBase() const;
    QString dxSummitPage() const;
    QString dxSummitPost() const; // "cgi-bin/spotin2.sh"

    // Domestic boards (the page address is also where posts go).
    QString cwBoard() const;
    QString board50() const;
    QString board144() const;

    // J-Cluster server base (JClusturl default); pages and "/jcv.asp" follow it.
    QString jclusterBase() const;
    QString jclusterTopPage() const;
    QString jclusterPost() const; // "/jcv.asp", the query is the caller's

    // Chat services (bases end in "/") and the board operator's home page.
    QString chatService1() const;
    QString chatService2() const;
    QString boardOperatorHome() const;

    // Link menus and viewer windows.
    QString jarl() const;
    QString zenrinMap() const;
    QString surveyMap() const;
    QString surveyMountains() const;
    QString worldMap() const;
    QString foreignMinistry() const;
    QString ionosphere() const;
    QString ionogram() const;
    QString spaceWeatherForecast() const;
    QString dxLogSearch() const;
    QString browserHome() const;
    QString browserSearch() const;

private:
    QString pick(const char *real, const char *simPath) const;
    QString m_siteBase;
};

// Local files in the program's folder.
namespace LocalFile {
inline const QString Settings = QStringLiteral("QOLT.INI");
inline const QString WaitList = QStringLiteral("MachiList.txt");
inline const QString AlertLog = QStringLiteral("hlt_dat.TXT");
inline const QString QtcPage = QStringLiteral("QTC.HTML");
inline const QString QtcStyle = QStringLiteral("jqtc.css");
inline const QString NavigationErrorPage = QStringLiteral("qrx.htm");
inline const QString BeaconPage = QStringLiteral("50MHz ビーコン周波数.htm");
inline const QString Help = QStringLiteral("QOLTHelp.html");
inline const QString WaitListWorkbook = QStringLiteral("待ち受けリスト作成.XLS");
} // namespace LocalFile

// Outside desktop programs and how they are found.
namespace OutsideProgram {
inline const QString HamlogFile = QStringLiteral("HAMLOGW.EXE");
inline const QString HamlogClass = QStringLiteral("TThwin");
inline const QString HamlogArgument = QStringLiteral(" -iforQOLT");
inline const QString AjapaTitle = QStringLiteral("AJA/JCC/JCG 進捗状況");
inline const QString MailToolFile = QStringLiteral("QOLTmail.EXE");
inline const QString MailToolTitle = QStringLiteral("QOLTお知らせツール");
} // namespace OutsideProgram

} // namespace qolt
