/*
 * Plays audio CD tracks for media commands. run dispatches on the verb, and every verb except open
 * answers MediaUnknownDevice until open has succeeded. status counts tracks through a separate
 * throwaway pipeline. play builds source, audioconvert, audioresample and sink into a pipeline
 * that m_playing keeps until stop, close or the next play. Every method returns a media error
 * code, and status also fills the answer.
 */
#include "platform/media/CdDrive.h"

#include "platform/media/MediaError.h"
#include "platform/media/Pipeline.h"

namespace qolt {
namespace {

// The bound for each preroll, which has to read the disc.
constexpr std::chrono::milliseconds kReadDiscTimeout { 10000 };

// The formats "set time format" accepts, though play reads only the track part.
const QStringList kTimeFormats
    = { QStringLiteral("tmsf"), QStringLiteral("msf"), QStringLiteral("milliseconds"), QStringLiteral("ms") };

GstFormat trackFormat()
{
    // A duration query in this format gives a track count, which both status and play rely on.
    return gst_format_get_by_nick("track");
}

} // namespace

CdDrive::CdDrive(const AudioOutput &output, QString cdDevice)
    : m_output(output)
    , m_cdDevice(std::move(cdDevice))
{
}

CdDrive::~CdDrive() = default;

int CdDrive::run(const MediaCommand &command, QString &answer)
{
    // open is checked before the open flag so that it works on a closed drive.
    if (command.verb == QLatin1String("open"))
        return open();
    if (!m_open)
        return MediaUnknownDevice;
    if (command.verb == QLatin1String("close"))
        return close();
    if (command.verb == QLatin1String("set"))
        return setTimeFormat(command.words);
    if (command.verb == QLatin1String("status"))
        return status(command.words, answer);
    if (command.verb == QLatin1String("play"))
        return play(command.words);
    if (command.verb == QLatin1String("stop"))
        return stop();
    return MediaUnknownCommand;
}

int CdDrive::open()
{
    if (m_open)
        return MediaAlreadyOpen;
    // Only checks that a CD source element can be made; no disc is read, so open succeeds on an
    // empty drive.
    GstElement *probe = makeSource();
    if (!probe)
        return MediaNoDriver;
    gst_object_unref(gst_object_ref_sink(probe));
    m_open = true;
    return MediaOk;
}

int CdDrive::close()
{
    // Dropping the pipeline ends playback; close succeeds even when nothing plays.
    m_playing.reset();
    m_open = false;
    return MediaOk;
}

int CdDrive::setTimeFormat(const QStringList &words)
{
    // "time format tmsf": tracks are named by number, which is the only form this drive plays.
    if (words.size() == 3 && words[0] == QLatin1String("time") && words[1] == QLatin1String("format")
        && kTimeFormats.contains(words[2]))
        return MediaOk;
    return MediaBadParameter;
}

int CdDrive::status(const QStringList &words, QString &answer)
{
    if (words == QStringList { QStringLiteral("mode") }) {
        answer = m_playing && m_playing->playing() ? QStringLiteral("playing") : QStringLiteral("stopped");
        return MediaOk;
    }
    if (words == QStringList { QStringLiteral("number"), QStringLiteral("of"), QStringLiteral("tracks") }) {
        // Reads the disc again on every call; a missing disc or a count below 1 becomes
        // MediaNoMedia.
        const int count = readTrackCount();
        if (count < 0)
            return MediaNoMedia;
        answer = QString::number(count);
        return MediaOk;
    }
    return MediaBadParameter;
}

int CdDrive::play(const QStringList &words)
{
    // "from T" or "from T:MM:SS:FF" in tmsf: only the track counts.
    if (words.size() != 2 || words[0] != QLatin1String("from"))
        return MediaBadParameter;
    bool ok = false;
    // Only the text before the first colon counts: "from 3:00:01:00" and "from 3" both play track
    // 3. "from x" and "from 0" are out of range.
    const int track = words[1].section(QLatin1Char(':'), 0, 0).toInt(&ok);
    if (!ok || track < 1 || track > 99)
        return MediaOutOfRange;

    // Earlier playback ends before the new pipeline is built, even if the new one then fails.
    m_playing.reset();
    GstElement *source = makeSource();
    GstElement *convert = gst_element_factory_make("audioconvert", nullptr);
    GstElement *resample = gst_element_factory_make("audioresample", nullptr);
    GstElement *sink = m_output.makeSink();
    auto pipeline = std::make_unique<Pipeline>(gst_pipeline_new(nullptr));
    // No source means no CD plugin, so the result is MediaNoDriver. If only the converter,
    // resampler or sink is missing, the result is MediaHardware. The elements that were made are
    // sunk and released.
    if (!source || !convert || !resample || !sink) {
        for (GstElement *e : { source, convert, resample, sink })
            if (e)
                gst_object_unref(gst_object_ref_sink(e));
        return source ? MediaHardware : MediaNoDriver;
    }
    // The whole disc is one stream, started at the track: it plays on to the end of the disc.
    gst_util_set_object_arg(G_OBJECT(source), "mode", "continuous");
    g_object_set(source, "track", guint(track), nullptr);
    // The bin takes the floating references here, so the failures below do not release the
    // elements one by one.
    gst_bin_add_many(GST_BIN(pipeline->element()), source, convert, resample, sink, nullptr);
    if (!gst_element_link_many(source, convert, resample, sink, nullptr))
        return MediaHardware;

    if (!pipeline->preroll(kReadDiscTimeout))
        return MediaNoMedia;
    gint64 count = 0;
    if (!gst_element_query_duration(source, trackFormat(), &count))
        return MediaNoMedia;
    // The count is known only after preroll, so track 12 on a 10-track disc is refused only now.
    if (track > count)
        return MediaOutOfRange;
    if (!pipeline->play())
        return MediaHardware;
    // m_playing is set only here, so after any failure above it stays empty.
    m_playing = std::move(pipeline);
    return MediaOk;
}

int CdDrive::stop()
{
    m_playing.reset();
    return MediaOk;
}

GstElement *CdDrive::makeSource() const
{
    // cdparanoiasrc is tried first and cdiocddasrc second. The device property is set only when a
    // device is configured.
    GstElement *source = gst_element_factory_make("cdparanoiasrc", nullptr);
    if (!source)
        source = gst_element_factory_make("cdiocddasrc", nullptr);
    if (source && !m_cdDevice.isEmpty())
        g_object_set(source, "device", m_cdDevice.toLocal8Bit().constData(), nullptr);
    return source;
}

int CdDrive::readTrackCount()
{
    GstElement *source = makeSource();
    GstElement *sink = gst_element_factory_make("fakesink", nullptr);
    // A separate pipeline into a fakesink, so counting tracks neither plays sound nor touches
    // m_playing.
    Pipeline pipeline(gst_pipeline_new(nullptr));
    if (!source || !sink) {
        for (GstElement *e : { source, sink })
            if (e)
                gst_object_unref(gst_object_ref_sink(e));
        return -1;
    }
    gst_bin_add_many(GST_BIN(pipeline.element()), source, sink, nullptr);
    if (!gst_element_link(source, sink) || !pipeline.preroll(kReadDiscTimeout))
        return -1;
    gint64 count = 0;
    if (!gst_element_query_duration(source, trackFormat(), &count) || count < 1)
        return -1;
    return int(count);
}

} // namespace qolt
