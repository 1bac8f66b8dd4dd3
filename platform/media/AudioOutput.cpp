/*
 * Makes the sink element for the configured description. Empty gives autoaudiosink, "fakesink"
 * gives a fakesink synced to the clock, and anything else is parsed as a launch-line bin whose
 * unlinked pads get ghost pads.
 */
#include "platform/media/AudioOutput.h"

namespace qolt {

QString AudioOutput::fromEnvironment()
{
    return qEnvironmentVariable("QOLT_AUDIO_SINK").trimmed();
}

GstElement *AudioOutput::makeSink() const
{
    if (m_description.isEmpty())
        return gst_element_factory_make("autoaudiosink", nullptr);
    if (m_description == QLatin1String("fakesink")) {
        GstElement *sink = gst_element_factory_make("fakesink", nullptr);
        if (sink)
            g_object_set(sink, "sync", TRUE, nullptr);
        return sink;
    }
    GError *error = nullptr;
    GstElement *sink = gst_parse_bin_from_description(m_description.toUtf8().constData(), TRUE, &error);
    // A parse error fails the whole description even when a partial bin came back; that bin is
    // sunk and unreffed before nullptr is returned.
    if (error) {
        g_error_free(error);
        if (sink)
            gst_object_unref(gst_object_ref_sink(sink));
        return nullptr;
    }
    return sink;
}

} // namespace qolt
