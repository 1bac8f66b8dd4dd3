"""The demo's steady flow of spots: new entries on top of every site's store every few seconds.

J-Cluster gets a spot about every 15 seconds (now and then an administrator's announcement), the
DX pages about every 20 seconds, the boards about every 30 seconds, each a little randomised. The
entries carry the current time (Japan time on the domestic sites, UTC on the DX pages), Japanese
and overseas call signs, JCC/JCG codes, Japanese place names and remarks. About one spot in three
on J-Cluster, and the first one, is a station of the demo wait list, so alerts come within a minute.

The spot pages of J-Cluster and the DX sites refresh themselves in the demo, as the real ones do;
the boards are reloaded by the program's 60-second mode.

The cluster node pushes a spot line about every 6 seconds (a wait-list station about one time in
four) and an announcement now and then, straight to its logged-in clients.
"""

import datetime
import random
import threading

import clusternode

JST = datetime.timezone(datetime.timedelta(hours=9))

# (code, place, place in English)
PLACES = [("1001", "東京都千代田区", "Chiyoda-ku, Tokyo"), ("1305", "東京都八王子市", "Hachioji-shi, Tokyo"),
          ("10001", "北海道石狩郡", "Ishikari-gun, Hokkaido"), ("2702", "大阪府堺市", "Sakai-shi, Osaka"),
          ("0814", "福岡県北九州市", "Kitakyushu-shi, Fukuoka"), ("0905", "長野県松本市", "Matsumoto-shi, Nagano"),
          ("1103", "神奈川県横浜市", "Yokohama-shi, Kanagawa"), ("2001", "静岡県静岡市", "Shizuoka-shi, Shizuoka"),
          ("35002", "広島県山県郡", "Yamagata-gun, Hiroshima"), ("4601", "沖縄県那覇市", "Naha-shi, Okinawa"),
          ("0301", "宮城県仙台市", "Sendai-shi, Miyagi"), ("43002", "熊本県球磨郡", "Kuma-gun, Kumamoto")]
JA_CALLS = ["JA1RTX", "JH1OAY", "JR2KQT", "JE3VUN", "JA4HTC", "JF5LMP", "JO6WZC", "JK7DPE", "JA8JNQ",
            "JG9BXS", "JA0CUF", "7K4VPR", "7M3ODX", "JI1SAW", "JP3FKH", "JS6TMW", "8J1YRS", "JL3ROG"]
DX_CALLS = ["VK9DX", "3D2AG", "ZL7A", "FO/JA1XYZ", "VP8LP", "T32AZ", "KH0/JA2ABC", "9M2TO", "E51DWC",
            "A35JP", "VP2V/W5GI", "ZS8Z", "CE0Y/SP9", "HK0/DL1ABC", "KH2/JH1OAY", "P29VCX", "YB0AR",
            "BV2KI", "HL5BPB", "UA0FM", "DU1EV", "HS0ZEE", "XV9NPS", "VR2XMT"]
REPORTERS = ["JA1XYZ", "JG3ABC", "JN6DEF", "JL2RST", "JH4ABC", "JA7FBZ", "JE1ZZZ", "JF3CCC"]
DX_REPORTERS = ["JA1XYZ", "JH4ABC", "W1AW", "DL5XX", "G4ABC", "VK2DX", "JE1ZZZ", "JR2KQT"]
JC_BANDS = [("3530.0", "CW"), ("7025.5", "CW"), ("7074.0", "FT8"), ("7140.0", "SSB"),
            ("10105.0", "CW"), ("14195.0", "SSB"), ("18075.0", "CW"), ("21022.0", "CW"),
            ("24940.0", "SSB"), ("28500.0", "SSB"), ("50150.0", "SSB"), ("50313.0", "FT8"),
            ("144300.0", "FM"), ("430200.0", "FM")]
JC_REMARKS = [("移動運用中", "portable"), ("山頂から QRV", "from summit"), ("599 TNX", "599 TNX"),
              ("QSL via JARL", "QSL via JARL"), ("CQ 連続", "CQ CQ"), ("ｺﾝﾃｽﾄ参加中", "in contest"),
              ("QSB あり", "QSB"), ("", ""), ("海岸から", "from the coast"), ("FB QSO TNX", "FB QSO TNX")]
ANNOUNCEMENTS = ["管理者より<BR>本日２２時からサーバの保守を行います。<BR>ご協力をお願いします。",
                 "お知らせ<BR>スポットの書き込みは運用中の局のみでお願いします。",
                 "管理者より<BR>新しい検索ページを公開しました。"]
DX_REMARKS = ["CW UP 1", "FT8 -12dB", "SSB 5/9 JA", "QSX 7008", "TNX QSO", "RTTY", "EU +JA",
              "CQ <JA> 599", "LP to JA", "QSL via JA1XYZ", "JA only", "UP 5-10"]
DX_FREQS = ["14025.0", "21074.0", "7005.5", "28495.0", "50313.0", "10104.5", "18075.0", "24895.0",
            "3525.0", "1824.0", "21295.0", "14195.0"]
BOARD_REMARKS = ["59 QSB", "FT8 R&R", "移動 ＱＲＶ Ｅｓ", "CQ CQ", "<5/9>", "SSB", "ＣＷ　５９９",
                 "Es 開けてます", "山頂移動", "QRP 5W"]
BOARD_FREQS = {"board50": ["５０．１５０", "50.210", "50.110", "５０．２５０", "50.140", "50.300"],
               "board144": ["１４４．２００", "144.360", "145.000", "１４４．１００", "144.050", "144.230"]}
CW_FREQS = ["７０２５．０", "7012.5", "7003.0", "10.118", "7021.0", "14.052", "7014.0", "18.085"]
CW_REMARKS = ['TNX "FB"', "QRV NOW", "CQ", "599", "QSB", "<QRP>", "QRX 10", "移動中", "山頂から"]

# Stations the demo wait list (MachiList.txt) looks for, as J-Cluster fields: (call, freq, mode,
# place index). They match the records: call JA1QRV; 50 MHz in JCC 1001; place 松本; JCG 10001 on 7 MHz.
WANTED = [("JA1QRV", "7012.0", "CW", 4), ("JH1OAY/1", "50150.0", "SSB", 0),
          ("JR2KQT/0", "21022.0", "CW", 5), ("JE3VUN/8", "7025.5", "CW", 2)]

# Seconds between new entries, per site: (mean, spread).
PACE = {"jcluster": (15, 4), "dxscape": (20, 5), "dxsummit": (20, 5), "board50": (30, 8),
        "board144": (30, 8), "cwboard": (30, 8), "qrvboard": (40, 10), "ssbboard": (50, 10),
        "newboard": (90, 20), "rtbbs": (60, 15), "ajanet": (90, 20), "chat1": (45, 15), "chat2": (45, 15)}
# The operator's other pages: what their posters write.
SSB_FREQS = ["7065", "7.080", "14.250", "21.300", "50.150", "144.250", "433.100"]
NOTES = ["本日 50MHz で QRV します", "コンディション良好です", "ありがとうございました", "これから移動します",
         "AJA 100101 から運用中"]
CHAT = ["こんばんは", "7MHz 開けてますね", "おつかれさまです", "明日は移動します", "QSO ありがとうございました"]
# Self-refresh of the pages in the demo, in seconds.
REFRESH = {"/jcluster/spot.html": 20, "/jcluster/spoteng.html": 20, "/jcluster/spot25.html": 20,
           "/jcluster/spot30.html": 20, "/dxscape/ww25.html": 30, "/dxscape/ja25.html": 30,
           "/dxsummit/dx15.html": 30}
MONTHS = ["Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"]
BURST = 0.3  # share of turns that bring two entries at once
BACKLOG = 30  # entries per site at the start, spread over the last hour


class DemoFlow:
    def __init__(self, sim, seed=None, cluster=None):
        self.sim = sim
        self.cluster = cluster
        self.random = random.Random(seed)
        self.stop = threading.Event()
        self.jcluster_count = 0

    def start(self):
        now = datetime.datetime.now(datetime.timezone.utc)
        for site in PACE:
            backlog = [self.entry(site, now - datetime.timedelta(minutes=2 * (BACKLOG - i)), backlog=True)
                       for i in range(BACKLOG)]
            self.sim.store(site).add(entries=backlog)
        with self.sim.lock:
            for path, seconds in REFRESH.items():
                route = self.sim.routes.get(path)
                if route:
                    route["params"] = dict(route["params"], refresh=seconds)
        for site in PACE:
            threading.Thread(target=self.run, args=(site,), daemon=True).start()
        if self.cluster:
            threading.Thread(target=self.run_cluster, daemon=True).start()

    def run_cluster(self):
        # A node that has been up a while: its last spots answer the program's first "sh/dx".
        now = datetime.datetime.now(datetime.timezone.utc)
        for minutes in range(40, 0, -2):
            when = (now - datetime.timedelta(minutes=minutes)).strftime("%H%MZ")
            spotter, freq, call, comment, _ = clusternode.SPOT_SHAPE.match(self.cluster.random_spot()).groups()
            self.cluster.push_line(clusternode.spot_line(spotter, freq, call, comment, when))
        turn = 0
        while not self.stop.wait(self.random.uniform(4, 8)):
            turn += 1
            if turn % 10 == 0:
                self.cluster.push_line("To ALL de JA1XYZ: %s" % self.random.choice(
                    ["contest starts at 0900 JST", "QRV 7 MHz CW tonight", "tnx all for the QSOs"]))
                continue
            if turn % 4 == 1:
                call, freq, _, place = self.random.choice(WANTED)
                line = clusternode.spot_line(self.random.choice(DX_REPORTERS), freq, call,
                                             "JCC %s" % PLACES[place][0] if len(PLACES[place][0]) == 4
                                             else "JCG %s" % PLACES[place][0])
                self.cluster.push_line(line)
            else:
                self.cluster.push_line(self.cluster.random_spot())

    def run(self, site):
        mean, spread = PACE[site]
        while not self.stop.wait(max(3.0, self.random.uniform(mean - spread, mean + spread))):
            now = datetime.datetime.now(datetime.timezone.utc)
            # Spots come in small bursts now and then, as on a busy band.
            count = 2 if self.random.random() < BURST else 1
            self.sim.store(site).add(entries=[self.entry(site, now) for _ in range(count)])

    def entry(self, site, when, backlog=False):
        if site == "jcluster":
            return self.jcluster(when, backlog)
        if site in ("dxscape", "dxsummit"):
            return self.dx(site, when)
        if site == "cwboard":
            return self.cw(when)
        if site == "qrvboard":
            return self.qrv(when)
        if site == "ssbboard":
            return self.ssb(when)
        if site in ("newboard", "rtbbs", "ajanet", "chat1", "chat2"):
            return self.note(site, when)
        return self.board(site, when)

    def jcluster(self, when, backlog):
        r = self.random
        local = when.astimezone(JST)
        base = {"date": local.strftime("%Y/%m/%d"), "time": local.strftime("%H:%M"),
                "from": r.choice(REPORTERS)}
        if not backlog:
            self.jcluster_count += 1
            if self.jcluster_count % 9 == 5:
                return dict(base, announce=r.choice(ANNOUNCEMENTS), **{"from": "JCLUSTER"})
        wanted = not backlog and (self.jcluster_count == 1 or self.jcluster_count % 3 == 1)
        if wanted:
            call, freq, mode, place = r.choice(WANTED)
        else:
            call = r.choice(JA_CALLS) + r.choice(["", "", "/1", "/3", "/6", "/0"])
            freq, mode = r.choice(JC_BANDS)
            place = r.randrange(len(PLACES))
        remark = r.choice(JC_REMARKS)
        code, name, name_en = PLACES[place]
        return dict(base, freq=freq, call=call, qth=code, qthname=name, qthname_en=name_en, mode=mode,
                    comments=remark[0], comments_en=remark[1])

    def dx(self, site, when):
        r = self.random
        entry = {"call": r.choice(DX_CALLS), "freq": r.choice(DX_FREQS), "remarks": r.choice(DX_REMARKS),
                 "from": r.choice(DX_REPORTERS)}
        if site == "dxscape":
            entry["time"] = when.strftime("%H%MZ")
        else:
            entry["time"] = when.strftime("%H%M")
            entry["date"] = "%2d %s" % (when.day, MONTHS[when.month - 1])
        return entry

    def board(self, site, when):
        r = self.random
        local = when.astimezone(JST)
        code = r.choice(PLACES)[0]
        return {"date": local.strftime("%m/%d"), "time": local.strftime("%H:%M"), "from": r.choice(REPORTERS),
                "freq": r.choice(BOARD_FREQS[site]), "call": r.choice(JA_CALLS) + r.choice(["", "/1", "/2"]),
                "code": ("JCG " if len(code) == 5 else "JCC ") + code, "remarks": r.choice(BOARD_REMARKS)}

    def qrv(self, when):
        r = self.random
        local = when.astimezone(JST)
        code = r.choice(PLACES)[0]
        tag = {4: "JCC#", 5: "JCG#"}.get(len(code), "AJA#")
        weekday = "月火水木金土日"[local.weekday()]
        return {"name": r.choice(REPORTERS), "freq": r.choice(CW_FREQS + BOARD_FREQS["board50"]),
                "call": r.choice(JA_CALLS) + "/" + str(r.randrange(10)), "code": tag + code,
                "remarks": r.choice(CW_REMARKS).split(" ")[0], "colour": r.choice(["000000", "ff0000", "0000ff"]),
                "date": local.strftime("%m月%d日") + "(" + weekday + ")", "time": local.strftime("%H時%M分")}

    def cw(self, when):
        r = self.random
        local = when.astimezone(JST)
        code = r.choice(PLACES)[0]
        return {"date": local.strftime("%m/%d"), "time": local.strftime("%H:%M"), "from": r.choice(REPORTERS),
                "freq": r.choice(CW_FREQS), "call": r.choice(JA_CALLS) + "/" + str(r.randrange(10)),
                "code": ("JCG " if len(code) == 5 else "JCC ") + code, "remarks": r.choice(CW_REMARKS)}

    def ssb(self, when):
        r = self.random
        local = when.astimezone(JST)
        code = r.choice(PLACES)[0]
        tag = {4: "JCC#", 5: "JCG#"}.get(len(code), "AJA#")
        return {"name": r.choice(REPORTERS), "freq": r.choice(SSB_FREQS),
                "call": r.choice(JA_CALLS) + "/" + str(r.randrange(10)), "code": tag + code,
                "remarks": r.choice(["CQ", "QRV", "移動中", "59"]), "colour": r.randrange(7),
                "date": local.strftime("%m/%d"), "time": local.strftime("%H:%M")}

    def note(self, site, when):
        r = self.random
        local = when.astimezone(JST)
        weekday = "月火水木金土日"[local.weekday()]
        return {"name": r.choice(REPORTERS), "message": r.choice(CHAT if site.startswith("chat") else NOTES),
                "title": r.choice(["移動のお知らせ", "QRV 予定", "運用報告"]),
                "date": local.strftime("%Y/%m/%d") + "(" + weekday + ")", "time": local.strftime("%H:%M"),
                "delkey": "demo"}
