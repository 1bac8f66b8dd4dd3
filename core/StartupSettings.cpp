/*
 * Reads the main window's start-up settings from the INI store into the shared state structs, each
 * with a default. The window calls one function per group: alert switches and sound, site
 * addresses, board addresses, logger, and sound files. readSiteAddresses also writes corrected
 * addresses back, so the next run reads them as they are.
 */
#include "core/StartupSettings.h"

#include "model/AppContext.h"
#include "platform/text/VbString.h"
#include "settings/IniSections.h"
#include "settings/IniStore.h"

namespace qolt {

void readAlertSettings(const IniStore &ini, AlertState &alert, SoundSettings &sound)
{
    const QString mailConfig = IniSection::MailConfig;
    // A missing or bad switch is 0.
    const auto readSwitch
        = [&ini, &mailConfig](const QString &key) { return ini.readNumber(mailConfig, key).value_or(0); };
    alert.CWIDO = readSwitch(QStringLiteral("CWIDO"));
    alert.M50 = readSwitch(QStringLiteral("50M"));
    alert.M2 = readSwitch(QStringLiteral("2M"));
    alert.KQ = readSwitch(QStringLiteral("KQ"));
    alert.KS = readSwitch(QStringLiteral("KS"));
    alert.DXSC = readSwitch(QStringLiteral("DXSC"));
    alert.DXSU = readSwitch(QStringLiteral("DXSU"));
    alert.JC = readSwitch(QStringLiteral("JC"));
    alert.ListCheck = readSwitch(QStringLiteral("ListChk"));
    alert.AlertKind = ini.read(mailConfig, QStringLiteral("Chkout"), QStringLiteral("Off"));

    const QString wavPos = IniSection::WAVPOS;
    sound.SpecialSound = ini.read(wavPos, QStringLiteral("SpecialSound"));
    const QString track = ini.read(wavPos, QStringLiteral("CDTrack"));
    // An empty or missing track is track 1.
    sound.CDTrack = track.isEmpty() ? QStringLiteral("1") : track;
    // Only the exact text 1 turns CD sound on; any other stored text is off.
    sound.CDSound = ini.read(wavPos, QStringLiteral("CDSound"), QStringLiteral("0")) == u"1";

    // These are reset after the reads, so a call during a run also drops any scan, alert text and
    // title in progress.
    alert.ScanBusy = 0;
    alert.AlertText.clear();
    alert.AlertTitle.clear();
    alert.ToolNotified = 0;
    alert.AlertShowing = 0;
}

void readSiteAddresses(IniStore &ini, MainWindowState &main, const OutsideServices &sites)
{
    // A stored DXSCAPE page must be one of the DXSCAPE site's.
    const QString tgUrl = IniSection::tgURL;
    main.DxscapeUrl = ini.read(tgUrl, QStringLiteral("DXSCAPE_URL1"));
    // The test is a substring match, so any address holding the site base passes; any other is
    // replaced by the world page and stored.
    if (!main.DxscapeUrl.contains(sites.dxscapeBase())) {
        main.DxscapeUrl = sites.dxscapeWorldPage();
        ini.write(tgUrl, QStringLiteral("DXSCAPE_URL1"), main.DxscapeUrl);
    }

    // The CW board address is fixed; the stored copy is only for others to read.
    main.CwBoardUrl = sites.cwBoard();
    // Written on every start, so a value edited by hand is overwritten.
    ini.write(tgUrl, QStringLiteral("CW_IDO_URL3"), main.CwBoardUrl);

    main.DxSummitUrl = sites.dxSummitPage();
    main.Board50Url = sites.board50();
    main.Board144Url = sites.board144();

    // The J-Cluster base and the page shown last must be on the J-Cluster server.
    const QString jclustcfg = IniSection::JClustcfg;
    main.JClusterUrl = ini.read(jclustcfg, QStringLiteral("JClusturl"));
    // The base is settled first because LastURL falls back to it: an off-site base becomes the
    // site base, and an off-site last page then becomes that base.
    if (!main.JClusterUrl.contains(sites.jclusterBase())) {
        main.JClusterUrl = sites.jclusterBase();
        ini.write(jclustcfg, QStringLiteral("JClusturl"), main.JClusterUrl);
    }
    main.JClusterLastUrl = ini.read(jclustcfg, QStringLiteral("LastURL"));
    if (!main.JClusterLastUrl.contains(sites.jclusterBase())) {
        main.JClusterLastUrl = main.JClusterUrl;
        ini.write(jclustcfg, QStringLiteral("LastURL"), main.JClusterLastUrl);
    }
    // English when the upper-cased last page contains ENG.HTML; the previous flag starts equal to
    // it.
    main.JClusterEnglish = main.JClusterLastUrl.toUpper().contains(QStringLiteral("ENG.HTML"));
    main.JClusterEnglishPrevious = main.JClusterEnglish;
}

BoardItems readBoardAddresses(const IniStore &ini, MainWindowState &main)
{
    // Returns whether the key is stored at all, so an entry stored empty still counts; a missing
    // key leaves the field empty.
    const auto read = [&ini](const QString &key, QString &into) {
        const auto stored = ini.readOptional(IniSection::tgURL, key);
        into = stored.value_or(QString());
        return stored.has_value();
    };
    BoardItems items;
    // Read first, then replaced whenever a QRV board is stored.
    read(QStringLiteral("JX2BBBsSSB"), main.SsbBoardUrl);
    items.ajanet = read(QStringLiteral("JX2BBBsAJAnet"), main.AjanetUrl);
    items.qrvBoard = read(QStringLiteral("JX2BBBs"), main.BoardUrl);
    main.BoardsAvailable = items.qrvBoard;
    if (items.qrvBoard) {
        // The SSB board lives beside the QRV board; its id is the last path part less its
        // first character ("/?abc" gives "abc").
        main.SsbBoardUrl = main.BoardUrl;
        const qsizetype slash = vb::InStrRev(main.SsbBoardUrl, QStringLiteral("/"));
        // Without a slash the id is empty.
        main.SsbBoardId
            = slash > 0 ? vb::Right(main.SsbBoardUrl, main.SsbBoardUrl.size() - slash - 1) : QString();
    }
    items.realtimeBoard = read(QStringLiteral("JX2BBBs2"), main.Board2Url);
    items.newBoard = read(QStringLiteral("JX2BBBs3"), main.Board3Url);
    return items;
}

void readLoggerSettings(const IniStore &ini, BridgeState &bridge)
{
    // Only the exact text 1 turns code checking on.
    bridge.CodeCheckOn
        = ini.read(IniSection::HLcodeCHKwindow, QStringLiteral("CodeCheck")) == QStringLiteral("1") ? 1 : 0;
    QString path = ini.read(IniSection::HAMLOGpos, QStringLiteral("HAMLOGの場所"));
    // The stored path is upper-cased before the test, so its case does not matter; a path not
    // containing the logger's file name becomes empty.
    if (!path.toUpper().contains(OutsideProgram::HamlogFile))
        path.clear();
    bridge.HamlogPath = path;
}

void readSoundFiles(const IniStore &ini, SoundSettings &sound)
{
    const QString section = IniSection::WAVPOS;
    sound.WAVFPOS = ini.read(section, QStringLiteral("WAVFPOS"), section);
    const auto orFirst = [&](const QString &key) { return ini.read(section, key, sound.WAVFPOS); };
    // Must follow the WAVFPOS read: the lambda reads sound.WAVFPOS at each call.
    sound.WAVFPOS2 = orFirst(QStringLiteral("WAVFPOS2"));
    sound.WAVFPOS3 = orFirst(QStringLiteral("WAVFPOS3"));
    sound.WAVFPOS4 = orFirst(QStringLiteral("WAVFPOS4"));
    sound.WAVFPOS5 = orFirst(QStringLiteral("WAVFPOS5"));
    sound.WAVFPOS6 = orFirst(QStringLiteral("WAVFPOS6"));
    // Only the exact text True turns looping on; true in other case is off.
    sound.WAVLOOP = ini.read(section, QStringLiteral("WAVLOOP"), QStringLiteral("False")) == u"True";
}

} // namespace qolt
