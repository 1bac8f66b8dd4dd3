#pragma once
// The media command interface: plays sound files and audio CD tracks on GStreamer, driven by the
// same command strings as the Windows media control interface, so the sound player can send the
// commands it always sends.
//
// Commands (blanks may be repeated; words after the device in any case):
//   open <file>                        the file's path is also its device name from now on
//   play <file>                        starts playing and returns at once
//   stop <file>                        stops; the file stays open
//   close <file>
//   status <file> mode                 answer "playing" or "stopped"
//   open cdaudio                       claims the CD device
//   set cdaudio time format tmsf       tracks are named by number
//   status cdaudio number of tracks    answer the track count; fails without drive or disc
//   status cdaudio mode                answer "playing" or "stopped"
//   play cdaudio from <track>          plays from that track to the end of the disc
//   stop cdaudio, close cdaudio
// Every command answers 0 for success or a MediaError.
//
// A file opens only when its extension names a kind of sound the interface plays (wave, MPEG
// audio, Windows Media, MIDI, as the Windows interface picks its driver by the extension) and
// its content can be read; opening reads the first data of the file, a short bounded wait. No
// command waits for a sound to end: the end is noticed from the pipeline's messages the next
// time the mode is asked.
//
// Sound goes to the desktop's default output, or to the sink named in QOLT_AUDIO_SINK
// ("fakesink" plays in real time into nothing).
//
// Use from one thread (the user-interface thread).

#include <QString>

#include <memory>

namespace qolt {

class Media
{
public:
    // audioSink: "" for the desktop's default output, else a GStreamer sink description.
    // cdDevice: the CD drive's device file, "" for the default one.
    explicit Media(const QString &audioSink = sinkFromEnvironment(), const QString &cdDevice = QString());
    ~Media();
    Media(const Media &) = delete;
    Media &operator=(const Media &) = delete;

    // Runs one command; a status answer goes to `answer` (left as it was when the command fails).
    int send(const QString &command, QString *answer = nullptr);

    // The sink named in QOLT_AUDIO_SINK, "" when unset.
    static QString sinkFromEnvironment();

    // True when a file of this name is one the interface has a player for (by its extension).
    static bool hasPlayerFor(const QString &path);

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace qolt
