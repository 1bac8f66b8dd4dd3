#pragma once
// The sound player: every sound of the program goes through here (arrival sounds, the alert
// sound, the test buttons, CD tracks used as alert sound). It sends command strings to the media
// interface and keeps at most one sound file open, so starting a sound ends the previous one.
//
// State: `SoundOpen` is 1 while a sound file is open (and usually playing); `SoundDevice` is the
// open file's path, which is also its device name in every command, "" when none is open. A
// finished sound stays open and reads "STOPPED" until the next PlaySoundFile or CloseSoundFile.
// The audio CD is the device "cdaudio" and is not tracked here.
//
// Failures are told to the user through the message callback (plain text, OK button only), except
// by the Try... calls, which answer what went wrong and leave the telling to the caller (the alert
// path must never wait for a click). Nothing blocks: playing starts and returns.
//
// One player per program, shared by every window through the process's services; use from the
// user-interface thread.

#include "alerting/sound/BuiltInChime.h"
#include "platform/media/Media.h"

#include <QString>

#include <functional>

namespace qolt {

class SoundPlayer
{
public:
    // Shows a message box with an OK button and the default caption.
    using ShowMessage = std::function<void(const QString &)>;

    SoundPlayer(Media &media, ShowMessage showMessage);

    // What a play came to.
    enum class PlayResult { Played, NotASoundFile, CannotOpen, CannotPlay };

    // Closes any open sound, then opens the file and starts it without waiting for its end.
    void PlaySoundFile(const QString &path);
    // The same without a message.
    PlayResult TryPlaySoundFile(const QString &path);
    // The message PlaySoundFile shows for a result ("" for Played).
    static QString PlayMessage(PlayResult result);

    // The alert sound's file: the special sound file, or the built-in chime while none is chosen.
    QString AlertSoundFile(const QString &specialSound);
    // The built-in chime's file ("" when it cannot be written).
    QString ChimeFile() { return m_chime.path(); }
    // Closes the open sound file, if any.
    void CloseSoundFile();
    // The device's mode in upper case ("PLAYING", "STOPPED"), "" when the device is not open.
    QString SoundStatus(const QString &device);
    // The short form of an existing path; "" for a path that does not exist. This system has
    // no separate short names, so an existing path is its own short form.
    static QString ShortPath(const QString &path);

    // The number of tracks of the disc, or "KARA" (and a message) when there is no audio CD.
    QString CdTrackCount();
    // Starts the CD at that track (on to the end of the disc).
    void PlayCdTrack(const QString &track);
    // The same without a message; false when the CD could not be started (it is then stopped).
    bool TryPlayCdTrack(const QString &track);
    static QString CdPlayMessage();
    // Stops and closes the CD device.
    void StopCd();

    int SoundOpen() const { return m_soundOpen; }
    const QString &SoundDevice() const { return m_soundDevice; }

    // True when the path names a sound file: its upper-case form contains one of the accepted
    // extensions anywhere (a folder named MY.WAVES counts).
    static bool IsSoundFileName(const QString &path);

private:
    void resetAfterFailure();

    Media &m_media;
    ShowMessage m_showMessage;
    BuiltInChime m_chime;
    int m_soundOpen = 0;
    QString m_soundDevice;
};

} // namespace qolt
