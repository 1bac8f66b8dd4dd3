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
// Failures are told to the user through the message callback (plain text, OK button only).
// Nothing blocks: playing starts and returns.
//
// One player per program, shared by every window through the process's services; use from the
// user-interface thread.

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

    // Closes any open sound, then opens the file and starts it without waiting for its end.
    void PlaySoundFile(const QString &path);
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
    int m_soundOpen = 0;
    QString m_soundDevice;
};

} // namespace qolt
