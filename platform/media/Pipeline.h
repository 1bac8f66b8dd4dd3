#pragma once
// A GStreamer pipeline owned by the media interface: one open sound file or the playing CD.
//
// Nothing here waits for a sound to end. Starting returns at once; what the streaming threads
// report (end of stream, an error) waits on the pipeline's bus and is read on the caller's
// thread when the caller asks for the mode, so no thread and no timer is needed.
// Prerolling (open, reading a disc's table of contents) is the one bounded wait.

#include <gst/gst.h>

#include <chrono>

namespace qolt {

class Pipeline
{
public:
    // Takes the pipeline element (a floating reference is sunk).
    explicit Pipeline(GstElement *pipeline);
    ~Pipeline();
    Pipeline(const Pipeline &) = delete;
    Pipeline &operator=(const Pipeline &) = delete;

    GstElement *element() const { return m_pipeline; }

    // Brings the pipeline to paused with its first data ready; false on an error or when it is
    // not ready within the timeout.
    bool preroll(std::chrono::milliseconds timeout);
    // Starts playing (from the start again when the previous play reached its end).
    bool play();
    void stop();
    // True from play() until stop(), the end of the sound or an error.
    bool playing();

private:
    void readBus();

    GstElement *m_pipeline = nullptr;
    bool m_playing = false;
    bool m_ended = false;
};

} // namespace qolt
