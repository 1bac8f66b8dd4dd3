#pragma once
// The alert settings window "待ち受け設定": which sources are watched (Check1 to Check8, and
// ClusterWatch for the live cluster, stored as Watch in section Cluster), the
// single criterion used while the wait list is off (Text1 band, Text2 call, Text3 QTH, Text4 code
// or DX), the wait-list switch (Check9, only with "-L" or "-LL"), how an alert is delivered
// (Option1 index 0 mail, 1 sound, 2 off), the special alert sound or an audio CD track (Check10,
// Text5, Label8), the notification tool's own settings and the wait-list workbook.
//
// Switches and the alert kind change in memory as soon as they are clicked. Closing (MCend, the
// close box) sets the single criterion from the text boxes (it is never stored), writes the
// switches, the alert kind and the CD choice to QOLT.INI, and in wait-list mode asks the open
// windows to refresh their wait-list indicators (waitListIndicatorsChanged). The special sound is
// written as soon as a file is chosen.
//
// Reset (Command1) empties the four criterion boxes and clears every source switch, 2 m included,
// and the wait-list switch with its box when the box is shown (a hidden one is the settings
// file's business and stays as it is).
//
// The notification tool and the workbook are looked for in the program's folder, where they are
// started and opened from.
//
// Works with the AppContext (alert state, sound settings, main-window state, settings store), the
// program's SoundPlayer, the Desktop service and the message channel (to bring a running
// notification tool to the front). One instance, modeless, deleted when closed. User-interface
// thread only.

#include <QMainWindow>

class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace qolt {

class AlertCenter;
class AlertCenterSwitches;
class AppContext;
class Desktop;
class DesktopNotifySwitch;
class MessageChannel;
class SoundPlayer;

class MAILcfg : public QMainWindow
{
    Q_OBJECT
public:
    static constexpr QStringView WorkbookFile = u"待ち受けリスト作成.XLS";
    static constexpr QStringView WorkbookError = u"待ち受けリスト作成.XLSが開けませんでした";

    MAILcfg(AppContext &context, SoundPlayer &player, Desktop &desktop, MessageChannel &channel,
        QWidget *parent = nullptr);
    ~MAILcfg() override;

    // The alert center's switches (repeats, filtered spots) and its wait-list editor button.
    void setAlertCenter(AlertCenter *center);
    AlertCenterSwitches *alertCenterBox() const { return m_centerBox; }

    // The track count of the disc found while the window is open, 0 when none is known.
    int trackMax() const { return m_trackMax; }

signals:
    // Closed in wait-list mode: the main window (fourth status-bar panel by its source), the
    // domestic-and-DX sub-window (J-Cluster and DX indicators) and the board windows (fourth
    // panel by KQ and KS) show their wait-list indicators anew from the switches.
    void waitListIndicatorsChanged();
    // The operator asked for the wait-list editor.
    void editWaitList();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void buildControls();
    void buildMenus();
    void Form_Load();
    void Form_Unload();

    void switchClicked(int index);
    void Check10_Click();
    void Label8_Click();
    void Text5_Change();
    void Command1_Click();
    void CallSpecialSoud_Click();
    void showAlertSoundFile();
    void TestSound_Click();
    void StopSounds();
    void CallQOLTmail_Click();
    void MachiEdit_Click();
    QCheckBox *makeClusterWatchBox(QWidget *parent);

    // Asks the disc's track count and shows it (kept as the track maximum); without a disc the CD
    // switch goes off and "空！" shows. True with a disc.
    bool askTrackCount();
    void showCdEmpty();
    void showCdCount(const QString &count);
    void setCdTrackText(const QString &text);
    // The process-wide switch behind Check1 to Check9 (index 1 to 9).
    int &switchFor(int index);

    AppContext &m_context;
    SoundPlayer &m_player;
    Desktop &m_desktop;
    MessageChannel &m_channel;

    QLineEdit *m_text[6] = {}; // Text1 to Text5 at 1 to 5
    QCheckBox *m_check[11] = {}; // Check1 to Check10 at 1 to 10
    QCheckBox *m_watchAll = nullptr; // WatchAllSwitch.h
    QCheckBox *m_clusterWatch = nullptr;
    QRadioButton *m_option[3] = {};
    QLabel *m_label8 = nullptr;
    QLabel *m_soundLabel = nullptr;
    AlertCenterSwitches *m_centerBox = nullptr;
    QAction *m_callQoltMail = nullptr;
    QAction *m_machiEdit = nullptr;
    QAction *m_line1 = nullptr;
    DesktopNotifySwitch *m_desktopNotify = nullptr; // alerts also as desktop notifications

    QString m_specialSound; // the special sound file, "" when none is chosen yet
    QString m_soundFolder; // where the sound-file dialog starts
    int m_trackMax = 0;
    bool m_settingTrack = false;
    bool m_unloaded = false;
};

} // namespace qolt
