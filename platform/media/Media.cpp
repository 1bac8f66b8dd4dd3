/*
 * Handles the media commands for the sound player. Each command string is cut up by MediaCommand.
 * Commands for "cdaudio" go to the CdDrive. File devices are served here from a map of open
 * Pipelines, keyed by the path exactly as written in the open command. open builds and prerolls a
 * playbin pipeline for the file, and play, stop, status and close then look that path up. Text for
 * `answer` is written only when the command succeeds.
 */
#include "platform/media/Media.h"

#include "platform/media/AudioOutput.h"
#include "platform/media/CdDrive.h"
#include "platform/media/MediaCommand.h"
#include "platform/media/MediaError.h"
#include "platform/media/Pipeline.h"

#include <QFile>
#include <QFileInfo>

#include <map>

namespace qolt {
namespace {

// Limit of the preroll wait in openFile: a file whose first data is not ready within five seconds
// fails with MediaBadFile.
constexpr std::chrono::milliseconds kOpenTimeout { 5000 };

// The kinds of files the Windows interface has a sound driver for, by extension.
const QStringList kPlayableExtensions
    = { QStringLiteral("wav"), QStringLiteral("mid"), QStringLiteral("midi"), QStringLiteral("rmi"),
          QStringLiteral("mp3"), QStringLiteral("mp2"), QStringLiteral("mpa"), QStringLiteral("wma"),
          QStringLiteral("wmv"), QStringLiteral("asf"), QStringLiteral("au"), QStringLiteral("snd"),
          QStringLiteral("aif"), QStringLiteral("aiff"), QStringLiteral("aifc") };

} // namespace

struct Media::Impl {
    Impl(const QString &audioSink, const QString &cdDevice)
        : output(audioSink)
        , cd(output, cdDevice)
    {
    }

    int openFile(const QString &path);

    // cd keeps a reference to output, so output must stay declared first: it is built before cd
    // and destroyed after it.
    AudioOutput output;
    CdDrive cd;
    // Keys are compared exactly, so the same file written another way (other case, relative path)
    // is a different device.
    std::map<QString, std::unique_ptr<Pipeline>> files;
};

Media::Media(const QString &audioSink, const QString &cdDevice)
{
    // GStreamer is set up before Impl's members are built; null arguments mean no command-line
    // options are read.
    gst_init(nullptr, nullptr);
    d = std::make_unique<Impl>(audioSink, cdDevice);
}

Media::~Media() = default;

QString Media::sinkFromEnvironment()
{
    return AudioOutput::fromEnvironment();
}

bool Media::hasPlayerFor(const QString &path)
{
    // Only the last extension counts, in lower case: "Song.MP3" matches, "song.mp3.bak" does not,
    // and a name without a dot gives an empty suffix.
    return kPlayableExtensions.contains(QFileInfo(path).suffix().toLower());
}

int Media::send(const QString &command, QString *answer)
{
    const MediaCommand c = MediaCommand::parse(command);
    // An empty command is an unknown command; a verb with no device ("play") names no device.
    if (c.device.isEmpty())
        return c.verb.isEmpty() ? MediaUnknownCommand : MediaUnknownDevice;

    QString text;
    // Stays so for a verb no branch below handles, such as "set" on a file.
    int result = MediaUnknownCommand;
    if (c.isCd) {
        result = d->cd.run(c, text);
    } else if (c.verb == QLatin1String("open")) {
        result = d->openFile(c.device);
    } else {
        const auto it = d->files.find(c.device);
        // A file that is not open: the four file verbs report an unknown device, any other verb an
        // unknown command.
        if (it == d->files.end())
            return c.verb == QLatin1String("play") || c.verb == QLatin1String("stop")
                    || c.verb == QLatin1String("close") || c.verb == QLatin1String("status")
                ? MediaUnknownDevice
                : MediaUnknownCommand;
        Pipeline &pipeline = *it->second;
        if (c.verb == QLatin1String("play")) {
            // Words only reach here after a quoted name, e.g. play "a.wav" from 1, which is
            // refused.
            result = c.words.isEmpty() ? (pipeline.play() ? MediaOk : MediaHardware) : MediaBadParameter;
        } else if (c.verb == QLatin1String("stop")) {
            pipeline.stop();
            result = MediaOk;
        } else if (c.verb == QLatin1String("close")) {
            // Erasing destroys the Pipeline, which takes it to NULL, so a playing file stops here.
            d->files.erase(it);
            result = MediaOk;
        } else if (c.verb == QLatin1String("status")) {
            // "status song.wav" with no item leaves the words empty and fails here.
            if (c.words == QStringList { QStringLiteral("mode") }) {
                text = pipeline.playing() ? QStringLiteral("playing") : QStringLiteral("stopped");
                result = MediaOk;
            } else {
                result = MediaBadParameter;
            }
        }
    }
    if (result == MediaOk && answer)
        *answer = text;
    return result;
}

// Checks run before any element is made: already open, then the extension, then the file on disk.
int Media::Impl::openFile(const QString &path)
{
    if (files.count(path))
        return MediaAlreadyOpen;
    if (!hasPlayerFor(path))
        return MediaNoDriver;
    const QFileInfo info(path);
    if (!info.isFile() || !info.isReadable())
        return MediaFileNotFound;

    GstElement *playbin = gst_element_factory_make("playbin", nullptr);
    GstElement *sink = output.makeSink();
    if (!playbin || !sink) {
        // Sinking first lets one unref free the element whether its reference is still floating or
        // not.
        for (GstElement *e : { playbin, sink })
            if (e)
                gst_object_unref(gst_object_ref_sink(e));
        return MediaHardware;
    }
    // From here the Pipeline owns playbin, so the early return below frees it and nothing is
    // recorded; the file can be opened again.
    auto pipeline = std::make_unique<Pipeline>(playbin);
    // playbin takes a URI, built from the absolute path in the local file-name encoding.
    gchar *uri = gst_filename_to_uri(QFile::encodeName(info.absoluteFilePath()).constData(), nullptr);
    g_object_set(playbin, "uri", uri, "audio-sink", sink, nullptr);
    g_free(uri);
    // Sound only: a video file's picture is not shown.
    gst_util_set_object_arg(G_OBJECT(playbin), "flags", "audio");
    if (!pipeline->preroll(kOpenTimeout))
        return MediaBadFile;
    files.emplace(path, std::move(pipeline));
    return MediaOk;
}

} // namespace qolt
