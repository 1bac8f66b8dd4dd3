// The settings read at start into the shared state, from files as operators have them: damaged
// numbers, addresses of another site, boards set or not.

#include "core/StartupSettings.h"
#include "model/AppContext.h"
#include "settings/IniStore.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace qolt;

namespace {

// Writes the bytes as QOLT.INI in the temporary folder and closes the file before the store is
// made, so the store sees the whole text; a failed open is reported but the store is still
// returned.
IniStore iniWith(const QTemporaryDir &dir, const QByteArray &text)
{
    QFile file(dir.filePath(QStringLiteral("QOLT.INI")));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
    file.close();
    return IniStore(dir.path());
}

} // namespace

TEST(StartupSettings, AlertSwitchesReadAsNumbersAndABadOneIsOff)
{
    QTemporaryDir dir;
    // Each switch shows one case: "1" is read as 1, " 1 " as 1 despite the blanks, "yes" (not a
    // number) as 0, an empty value as 0, and DXSU has no entry at all.
    const IniStore ini = iniWith(dir,
        "[MailConfig]\r\nJC=1\r\nDXSC= 1 \r\nCWIDO=yes\r\n50M=\r\nChkout=Sound\r\n"
        "[WAVPOS]\r\nSpecialSound=/tmp/a.wav\r\n");
    AlertState alert;
    // ScanBusy and AlertText start non-default so the checks below show that readAlertSettings
    // resets them rather than leaving them as they were.
    alert.ScanBusy = 1;
    alert.AlertText = QStringLiteral("old");
    SoundSettings sound;
    readAlertSettings(ini, alert, sound);
    EXPECT_EQ(alert.JC, 1);
    EXPECT_EQ(alert.DXSC, 1);
    EXPECT_EQ(alert.CWIDO, 0);
    EXPECT_EQ(alert.M50, 0);
    EXPECT_EQ(alert.DXSU, 0); // missing
    EXPECT_EQ(alert.AlertKind, QStringLiteral("Sound"));
    EXPECT_EQ(alert.ScanBusy, 0);
    EXPECT_TRUE(alert.AlertText.isEmpty());
    EXPECT_EQ(sound.SpecialSound, QStringLiteral("/tmp/a.wav"));
    // The file has no CD track entry, so "1" is the value used when it is missing.
    EXPECT_EQ(sound.CDTrack, QStringLiteral("1"));
}

TEST(StartupSettings, AnAddressOfAnotherSiteIsPutRightAndStored)
{
    QTemporaryDir dir;
    IniStore ini = iniWith(dir,
        "[tgURL]\r\nDXSCAPE_URL1=http://elsewhere.example/ww25.html\r\n"
        "[JClustcfg]\r\nJClusturl=http://elsewhere.example/\r\nLastURL=http://elsewhere.example/"
        "eng.html\r\n");
    // Port 1 on the local host gives addresses no real site answers; every expected address is
    // taken from this object.
    const OutsideServices sites(QStringLiteral("http://127.0.0.1:1"));
    MainWindowState main;
    readSiteAddresses(ini, main, sites);
    EXPECT_EQ(main.DxscapeUrl, sites.dxscapeWorldPage());
    // The corrected address is also written back to the file, and the absent CW_IDO_URL3 is stored
    // as the CW board's address.
    EXPECT_EQ(ini.read(QStringLiteral("tgURL"), QStringLiteral("DXSCAPE_URL1")), sites.dxscapeWorldPage());
    EXPECT_EQ(main.JClusterUrl, sites.jclusterBase());
    EXPECT_EQ(main.JClusterLastUrl, sites.jclusterBase());
    EXPECT_FALSE(main.JClusterEnglish); // the English page was not on the J-Cluster server
    EXPECT_EQ(ini.read(QStringLiteral("tgURL"), QStringLiteral("CW_IDO_URL3")), sites.cwBoard());
}

TEST(StartupSettings, BoardItemsFollowTheStoredAddresses)
{
    struct Case {
        const char *ini;
        bool qrv, ajanet, realtime, newBoard;
        const char *ssbId;
    };
    // No addresses; only the QRV board, whose id is the text after '?'; the other three boards
    // without it. BoardsAvailable follows the QRV board alone.
    const Case cases[] = {
        { "", false, false, false, false, "" },
        { "[tgURL]\r\nJX2BBBs=http://b.example/qrv/?abc\r\n", true, false, false, false, "abc" },
        { "[tgURL]\r\nJX2BBBs2=http://r\r\nJX2BBBs3=http://n\r\nJX2BBBsAJAnet=http://a\r\n", false, true,
            true, true, "" },
    };
    for (const Case &c : cases) {
        QTemporaryDir dir;
        const IniStore ini = iniWith(dir, c.ini);
        MainWindowState main;
        const BoardItems items = readBoardAddresses(ini, main);
        EXPECT_EQ(items.qrvBoard, c.qrv) << c.ini;
        EXPECT_EQ(main.BoardsAvailable, c.qrv) << c.ini;
        EXPECT_EQ(items.ajanet, c.ajanet) << c.ini;
        EXPECT_EQ(items.realtimeBoard, c.realtime) << c.ini;
        EXPECT_EQ(items.newBoard, c.newBoard) << c.ini;
        EXPECT_EQ(main.SsbBoardId, QString::fromLatin1(c.ssbId)) << c.ini;
    }
}
