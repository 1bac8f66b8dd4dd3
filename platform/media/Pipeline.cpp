/*
 * Wraps one GStreamer pipeline with play state kept on the caller's side. play and playing first
 * drain end-of-stream and error messages from the bus. Such a message clears m_playing and sets
 * m_ended, so the next play seeks back to the start.
 */
#include "platform/media/Pipeline.h"

namespace qolt {

// Sinking makes this object the owner whether the element came floating or not; the destructor's
// unref balances it.
Pipeline::Pipeline(GstElement *pipeline)
    : m_pipeline(GST_ELEMENT(gst_object_ref_sink(pipeline)))
{
}

Pipeline::~Pipeline()
{
    // Going to NULL joins the streaming threads; it returns once they are gone.
    gst_element_set_state(m_pipeline, GST_STATE_NULL);
    gst_object_unref(m_pipeline);
}

bool Pipeline::preroll(std::chrono::milliseconds timeout)
{
    if (gst_element_set_state(m_pipeline, GST_STATE_PAUSED) == GST_STATE_CHANGE_FAILURE)
        return false;
    // Milliseconds to nanoseconds: 5000 ms becomes 5,000,000,000 ns.
    const GstClockTime ns = GstClockTime(timeout.count()) * GST_MSECOND;
    const GstStateChangeReturn done = gst_element_get_state(m_pipeline, nullptr, nullptr, ns);
    // NO_PREROLL, which live sources give, counts as ready; ASYNC means the timeout ran out first.
    return done == GST_STATE_CHANGE_SUCCESS || done == GST_STATE_CHANGE_NO_PREROLL;
}

bool Pipeline::play()
{
    readBus();
    if (m_ended) {
        // A flushing seek to time 0, so a play after an end or an error starts from the beginning.
        gst_element_seek_simple(
            m_pipeline, GST_FORMAT_TIME, GstSeekFlags(GST_SEEK_FLAG_FLUSH | GST_SEEK_FLAG_KEY_UNIT), 0);
        m_ended = false;
    }
    if (gst_element_set_state(m_pipeline, GST_STATE_PLAYING) == GST_STATE_CHANGE_FAILURE)
        return false;
    m_playing = true;
    return true;
}

void Pipeline::stop()
{
    // Paused, not NULL, keeps the position, so the next play goes on from where it stopped.
    gst_element_set_state(m_pipeline, GST_STATE_PAUSED);
    m_playing = false;
}

bool Pipeline::playing()
{
    readBus();
    return m_playing;
}

void Pipeline::readBus()
{
    GstBus *bus = gst_element_get_bus(m_pipeline);
    // Messages of other types are dropped on the way, so the bus never fills up.
    while (GstMessage *msg = gst_bus_pop_filtered(bus, GstMessageType(GST_MESSAGE_EOS | GST_MESSAGE_ERROR))) {
        m_playing = false;
        // An error counts as an end too, so the next play restarts from time 0.
        m_ended = true;
        gst_message_unref(msg);
    }
    gst_object_unref(bus);
}

} // namespace qolt
