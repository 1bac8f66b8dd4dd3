// The node's lines sorted by shape, the area code read from a comment, and the byte stream cut
// into lines whatever the node mixes into it.

#include "cluster/ClusterLine.h"
#include "cluster/SpotRules.h"
#include "cluster/TelnetLines.h"
#include "platform/text/Cp932.h"

#include <gtest/gtest.h>

using namespace qolt;
using Kind = ClusterLine::Kind;

namespace {

QString q(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

TEST(ClusterLine, SpotsByShapeNotByColumn)
{
    struct Case {
        const char *line, *spotter, *freq, *call, *comment, *time, *locator;
    };
    const Case cases[] = {
        { "DX de JA1ABC:     7012.0  JH1XYZ/1     CQ JCC 1001                    1234Z", "JA1ABC", "7012.0",
            "JH1XYZ/1", "CQ JCC 1001", "1234Z", "" },
        { "DX de W3LPL:     14025.5  VK9XX        UP 2                           1231Z FM19", "W3LPL",
            "14025.5", "VK9XX", "UP 2", "1231Z", "FM19" },
        { "DX de JA1ABC-#:  14023.0  JA2XYZ       CW 23 dB 25 WPM CQ             1232Z", "JA1ABC-#",
            "14023.0", "JA2XYZ", "CW 23 dB 25 WPM CQ", "1232Z", "" },
        // A long spotter call pushes everything right and leaves single blanks.
        { "DX de JA1ABC-2/QRP: 144174.0 JR1XYZ/P FT8 -12dB 0900Z\x07", "JA1ABC-2/QRP", "144174.0", "JR1XYZ/P",
            "FT8 -12dB", "0900Z", "" },
        // No time at all; lower-case call.
        { "dx de ja1abc: 3525 jh1xyz qrp", "JA1ABC", "3525", "JH1XYZ", "qrp", "", "" },
        // A time-looking word inside the comment is not the time.
        { "DX de K1TTT: 21025.0 P5DX 1200Z pile 1201Z CT", "K1TTT", "21025.0", "P5DX", "1200Z pile", "1201Z",
            "CT" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.line);
        const ClusterLine line = parseClusterLine(q(c.line));
        ASSERT_EQ(line.kind, Kind::Spot);
        EXPECT_EQ(line.spot.spotter, q(c.spotter));
        EXPECT_EQ(line.spot.frequency, q(c.freq));
        EXPECT_EQ(line.spot.call, q(c.call));
        EXPECT_EQ(line.spot.comment, q(c.comment));
        EXPECT_EQ(line.spot.time, q(c.time));
        EXPECT_EQ(line.spot.locator, q(c.locator));
    }
}

TEST(ClusterLine, EverythingElseIsNotASpot)
{
    const std::pair<const char *, Kind> cases[] = {
        { "To ALL de JA1ABC: contest starts at 0900 JST", Kind::Announcement },
        { "WWV de VE7CC <18>:   SFI=150, A=5, K=1, No Storms -> No Storms", Kind::Wwv },
        { "WCY de DK0WCY-1 <12> : K=2 expK=3 A=10 R=80 SFI=150 SA=qui GMF=qui Au=no", Kind::Wcy },
        { "JA1ABC de NODE-1 12-Dec-2026 1234Z dxspider >", Kind::Talk },
        { "DX de JA1ABC: hello there", Kind::Talk }, // no frequency
        { "DX de JA1ABC:  7012.0  ", Kind::Talk }, // no call
        { "DX de JA1ABC:  7012.0  ABCDEF comment", Kind::Talk }, // a call has a digit
        { "DX de JA1ABC:  12.0  JA1XYZ", Kind::Talk }, // below any band
        { "\x01\x02garbage \xff\xfe", Kind::Talk },
        { "", Kind::Talk },
    };
    for (const auto &[text, kind] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(parseClusterLine(q(text)).kind, kind);
    }
    // Control characters go; the talk's own layout stays for the console.
    EXPECT_EQ(parseClusterLine(q("\x07  Hello\tthere  \r")).text, q("  Hello there"));
}

TEST(ClusterLine, AreaCodeFromComment)
{
    const std::pair<const char *, const char *> cases[] = {
        { "CQ JCC 1001", "JCC#1001" },
        { "JCC1001 portable", "JCC#1001" },
        { "jcc#100105", "JCC#100105" },
        { "QRV JCG 01001A", "JCG#01001A" },
        { "JCG:12004", "JCG#12004" },
        { "AJA 123", "AJA#123" },
        { "#1001 tnx", "JCC#1001" },
        { "CQ #01001B", "JCG#01001B" },
        { "#100101", "JCC#100101" },
        { "#1001A", "" }, // cities have no town letter
        { "#12 rst 599", "" },
        { "AJCC 1001", "" }, // part of another word
        { "JCC 1001234", "" }, // too long for a code
        { "UP 2", "" },
    };
    for (const auto &[comment, code] : cases) {
        SCOPED_TRACE(comment);
        EXPECT_EQ(areaCodeFromComment(q(comment)), q(code));
    }
    EXPECT_EQ(
        parseClusterLine(q("DX de JA1ABC: 7012.0 JH1XYZ/1 CQ JCC 1001 1234Z")).spot.code, q("JCC#1001"));
}

TEST(ClusterLine, SkimmerAndDigitalSpots)
{
    const auto spot = [](const char *line) { return parseClusterLine(q(line)).spot; };
    EXPECT_TRUE(isSkimmerSpot(spot("DX de JA1ABC-#: 14023.0 JA2XYZ CW 23 dB 1232Z")));
    EXPECT_FALSE(isSkimmerSpot(spot("DX de JA1ABC-2: 14023.0 JA2XYZ CW 1232Z")));
    EXPECT_TRUE(isDigitalSpot(spot("DX de JA1ABC: 7041.0 JA2XYZ ft8 -10 1232Z")));
    EXPECT_TRUE(isDigitalSpot(spot("DX de JA1ABC: 14080.5 JA2XYZ -10dB 1232Z"))); // FT4 window
    EXPECT_TRUE(isDigitalSpot(spot("DX de JA1ABC: 7075.9 JA2XYZ 1232Z"))); // FT8 window
    EXPECT_FALSE(isDigitalSpot(spot("DX de JA1ABC: 7078.0 JA2XYZ 1232Z")));
    EXPECT_FALSE(isDigitalSpot(spot("DX de JA1ABC: 7012.0 JA2XYZ SOFT8 1232Z")));
    EXPECT_EQ(bandOfKhz(7012.0), u"40m");
    EXPECT_EQ(bandOfKhz(28500), bandOfKhz(29600)); // one band across the whole MHz
    EXPECT_NE(bandOfKhz(12000), bandOfKhz(13000)); // outside the bands: whole MHz
}

TEST(TelnetLines, NegotiationIsStrippedEvenAcrossReads)
{
    TelnetLines lines;
    // IAC WILL ECHO, IAC DO NAWS, a sub-negotiation, then the banner split in the middle of IAC DONT.
    QStringList got = lines.feed(QByteArray("\xff\xfb\x01\xff\xfd\x1f"
                                            "Wel\xff\xfa\x18\x01xterm\xff\xf0"
                                            "come\r\n\xff",
        27));
    got += lines.feed(QByteArray("\xfe\x03login: ", 9));
    EXPECT_EQ(got, QStringList { q("Welcome") });
    EXPECT_EQ(lines.pending(), q("login: "));
}

TEST(TelnetLines, NoiseThatOpensASubNegotiationDoesNotSwallowTheStream)
{
    TelnetLines lines;
    // IAC SB from binary noise, never closed by IAC SE: the text after it still comes through.
    const QStringList got
        = lines.feed(QByteArray("\xff\xfa", 2) + QByteArray(100, 'z') + "\r\nDX de JA1ABC\r\n");
    EXPECT_EQ(got.value(got.size() - 1), q("DX de JA1ABC"));
}

TEST(TelnetLines, LineEndsAndLenientText)
{
    TelnetLines lines;
    QByteArray bytes = "one\r\ntwo\nthree\rfour\r";
    bytes += "\n"; // CR LF split over the end of the previous data
    bytes += toCp932(q("五 シフトJIS")) + "\r\n";
    bytes += q("六 UTF-8").toUtf8() + "\r\n";
    bytes += QByteArray("bad \x80\xff\xff\xfe\x81 end\r\n", 15); // an escaped 0xFF, a broken lead byte
    const QStringList got = lines.feed(bytes);
    ASSERT_EQ(got.size(), 7);
    EXPECT_EQ(got.mid(0, 6),
        (QStringList { q("one"), q("two"), q("three"), q("four"), q("五 シフトJIS"), q("六 UTF-8") }));
    EXPECT_TRUE(got[6].startsWith(u"bad ")) << got[6].toStdString();
    EXPECT_TRUE(got[6].endsWith(u" end")) << got[6].toStdString();
}

TEST(TelnetLines, OverlongLineIsCutAndTheStreamGoesOn)
{
    TelnetLines lines;
    const QByteArray huge(TelnetLines::kMaxLineBytes * 50, 'x');
    QStringList got = lines.feed(huge);
    got += lines.feed(huge + "\r\nDX de JA1ABC: 7012.0 JH1XYZ 1234Z\r\n");
    ASSERT_EQ(got.size(), 2);
    EXPECT_EQ(got[0].size(), TelnetLines::kMaxLineBytes);
    EXPECT_EQ(parseClusterLine(got[1]).kind, Kind::Spot);
    EXPECT_TRUE(lines.pending().isEmpty());
}

} // namespace
