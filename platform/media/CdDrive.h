#pragma once
// The audio CD as the media device "cdaudio", on GStreamer's CD source (cdparanoia, else cdio).
//
// Opening only claims the device; the drive is read when the track count is asked or a track is
// played. Reading the table of contents is a bounded wait (the drive may have to spin up); with
// no drive or no audio disc both fail with MediaNoMedia. A track plays from its start on to the
// end of the disc, without blocking.

#include "platform/media/AudioOutput.h"
#include "platform/media/MediaCommand.h"

#include <QString>

#include <memory>

namespace qolt {

class Pipeline;

class CdDrive
{
public:
    // cdDevice: the drive's device file, "" for the CD source's default (/dev/cdrom).
    CdDrive(const AudioOutput &output, QString cdDevice);
    ~CdDrive();

    // Runs one command whose device is "cdaudio"; `answer` receives a status text.
    int run(const MediaCommand &command, QString &answer);

private:
    int open();
    int close();
    int setTimeFormat(const QStringList &words);
    int status(const QStringList &words, QString &answer);
    int play(const QStringList &words);
    int stop();

    GstElement *makeSource() const;
    // The number of tracks of the disc in the drive, or -1 when it cannot be read.
    int readTrackCount();

    const AudioOutput &m_output;
    QString m_cdDevice;
    bool m_open = false;
    std::unique_ptr<Pipeline> m_playing;
};

} // namespace qolt
