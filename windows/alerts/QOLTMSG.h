#pragma once
// The alert pop-up "QOLT　待ち受けデータに Hit ！！！": shows the lines of a wait-list hit (Text1)
// with the last hit's call and frequency as its caption, on top of every other window.
//
// While the alert sound is a file, Timer1 asks the sound player every 5000 ms whether the alert's
// sound (the special sound file, or the built-in chime) has ended and then plays it again, so the
// sound repeats until the pop-up is closed; a replay that fails stays silent (the alert already
// said why). With a CD track as alert sound the timer stays off. Enter or Esc (in the window or in Text1) or
// a click anywhere on it closes it.
//
// It is a top-level window of its own (no parent), so it stays on the screen while the main window
// is minimised; its owner closes it at shutdown. It takes the keyboard focus only when the user is
// not typing in a text field of the program, and at its default place it stands clear of the
// widget given to keepClearOf() (the posting panel); a place the user stored is kept as it is. Closing
// unloads it (the object is deleted): the timer stops, the sound file is closed and the CD stopped,
// `AlertShowing` goes back to 0, and the position is written (WWWPOS: MsgPOSTop, MsgPOSLeft, in twips).
//
// Works with the AppContext (alert state, sound settings, settings store) and the program's one
// SoundPlayer. User-interface thread only.

#include <QPointer>
#include <QWidget>

class QLabel;
class QPlainTextEdit;
class QTimer;

namespace qolt {

class AppContext;
class SoundPlayer;

class QOLTMSG : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kReplayIntervalMs = 5000;
    // Default placement in twips when nothing usable is stored.
    static constexpr int kDefaultTop = 2400, kDefaultLeft = 2400;

    explicit QOLTMSG(AppContext &context, SoundPlayer &player);
    ~QOLTMSG() override;

    // Puts the alert lines into Text1 and the title into the caption, and shows the pop-up without
    // blocking (an open pop-up just takes the new text and comes to the front).
    void showAlert(const QString &text, const QString &title);

    // The replay check's interval; tests shorten it. Takes effect at once when the timer runs.
    void setReplayInterval(int milliseconds);
    // The file the alert sounds with, replayed by the timer; the alert's sound file (the built-in
    // chime while none is chosen) until told otherwise.
    void setReplaySound(const QString &path) { m_replaySound = path; }
    // A widget (the posting panel) the pop-up does not cover at its default place while it shows.
    void keepClearOf(QWidget *widget);
    bool replayRunning() const;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void Timer1_Timer();
    void loadPosition();
    void standClear();
    void unload();

    AppContext &m_context;
    SoundPlayer &m_player;
    QPlainTextEdit *m_text1 = nullptr;
    QLabel *m_label2 = nullptr;
    QTimer *m_timer1 = nullptr;
    bool m_unloaded = false;
    bool m_storedPlace = false; // placed where the user left it last time
    QPointer<QWidget> m_keepClearOf;
    QString m_replaySound;
};

} // namespace qolt
