"""The outside pages of the main window's link menus (情報サイト, QSL???): a small page each, at
the address the menu opens in simulated mode, so that every menu item shows a page offline.
"""

from . import generator, route

# path: title, as the menu names the site
PAGES = {
    "/links/jarl/": "JARL",
    "/links/zenrin/": "ゼンリン 地図",
    "/links/gsimap/": "国土地理院 地図",
    "/links/gsimountains/": "国土地理院 主要山岳",
    "/links/worldmap/": "世界地図",
    "/links/mofa/": "外務省 各国・地域情勢",
    "/links/ionosphere/": "電離層観測 リアルタイム",
    "/links/ionogram/": "イオノグラム",
    "/links/forecast/": "宇宙天気予報",
    "/links/dxlogsearch/": "DX Log Search",
    "/links/home/": "ホーム",
    "/links/search/": "検索",
    "/dxscape/qslsearch.html": "QSL Manager Search",
    "/jx2bbb/": "JX2BBB's HomePage",
}


@generator("links.page")
def link_page(sim, params):
    title = params["title"]
    body = ("<HTML><HEAD><META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=UTF-8\">"
            "<TITLE>%s</TITLE></HEAD><BODY><H1>%s</H1><P>(site simulator)</P></BODY></HTML>\r\n"
            % (title, title))
    return 200, "text/html; charset=UTF-8", body.encode("utf-8")


for _path, _title in PAGES.items():
    route(_path, "links.page", title=_title)
