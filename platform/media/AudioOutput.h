#pragma once
// Where sound goes: the desktop's default output, or, when a sink is named (tests and CI name
// "fakesink"), that sink. A "fakesink" keeps the clock, so a sound still lasts as long as it
// plays, only nobody hears it.

#include <QString>

#include <gst/gst.h>

namespace qolt {

class AudioOutput
{
public:
    // An empty description means the desktop's default output.
    explicit AudioOutput(QString description)
        : m_description(std::move(description))
    {
    }

    // The description in QOLT_AUDIO_SINK, or "" when it is not set.
    static QString fromEnvironment();

    // A new sink element (floating), or nullptr when the description names nothing usable.
    GstElement *makeSink() const;

private:
    QString m_description;
};

} // namespace qolt
