/*
 * Drives all program sounds through media command strings. A file sound is played by
 * TryPlaySoundFile: it closes the previous sound and checks the extension. It then uses the
 * existing path as the device name and sends "open" and then "play", keeping m_soundOpen and
 * m_soundDevice in step. PlaySoundFile and PlayCdTrack add the user message on failure. CD calls
 * use the fixed device "cdaudio": each opens it and sets the time format first, and closes it
 * again after a track count or a failed play.
 */
#include "alerting/sound/SoundPlayer.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace qolt {
namespace {

const QString kCdOpen = QStringLiteral("open cdaudio");
const QString kCdTimeFormat = QStringLiteral("set cdaudio time format tmsf");
const QString kCdTrackCount = QStringLiteral("status cdaudio number of tracks");
const QString kCdPlayFrom = QStringLiteral("play cdaudio from ");
const QString kCdStop = QStringLiteral("stop cdaudio");
const QString kCdClose = QStringLiteral("close  cdaudio");

const QString kNoSoundFile = QStringLiteral("ｻｳﾝﾄﾞﾌｧｲﾙの指定がありません");
const QString kCannotOpen = QStringLiteral("ｻｳﾝﾄﾞﾃﾞﾊﾞｲｽが開けません");
const QString kBadSoundFile = QStringLiteral("ｻｳﾝﾄﾞﾌｧｲﾙ異状です");
const QString kInsertCd = QStringLiteral("音楽CDをSetしてください");
const QString kNoCdOrBadTrack
    = QStringLiteral("音楽CDがSetされていないのでは？\r\nもしくはトラック番号不正かも知れません");

// These are matched as substrings of the upper-cased path, not as its ending.
const QStringList kSoundExtensions = { QStringLiteral(".MID"), QStringLiteral(".WMA"), QStringLiteral(".WMV"),
    QStringLiteral(".MP3"), QStringLiteral(".WAV") };

} // namespace

SoundPlayer::SoundPlayer(Media &media, ShowMessage showMessage)
    : m_media(media)
    , m_showMessage(std::move(showMessage))
{
}

bool SoundPlayer::IsSoundFileName(const QString &path)
{
    const QString upper = path.toUpper();
    for (const QString &ext : kSoundExtensions)
        if (upper.contains(ext))
            return true;
    return false;
}

void SoundPlayer::PlaySoundFile(const QString &path)
{
    const PlayResult result = TryPlaySoundFile(path);
    if (result != PlayResult::Played)
        m_showMessage(PlayMessage(result));
}

SoundPlayer::PlayResult SoundPlayer::TryPlaySoundFile(const QString &path)
{
    if (m_soundOpen == 1)
        CloseSoundFile();
    if (!IsSoundFileName(path))
        return PlayResult::NotASoundFile;
    // A path that does not exist gives an empty device name; the open command's answer then
    // decides between CannotOpen and going on.
    m_soundDevice = ShortPath(path);
    if (m_media.send(QStringLiteral("open ") + m_soundDevice) != 0) {
        // Sends close for the name that was tried and leaves SoundOpen at 0 and SoundDevice empty
        // after any failure.
        resetAfterFailure();
        return PlayResult::CannotOpen;
    }
    if (m_media.send(QStringLiteral("play ") + m_soundDevice) != 0) {
        resetAfterFailure();
        return PlayResult::CannotPlay;
    }
    m_soundOpen = 1;
    return PlayResult::Played;
}

QString SoundPlayer::PlayMessage(PlayResult result)
{
    switch (result) {
    case PlayResult::Played:
        return QString();
    case PlayResult::NotASoundFile:
        return kNoSoundFile;
    case PlayResult::CannotOpen:
        return kCannotOpen;
    case PlayResult::CannotPlay:
        return kBadSoundFile;
    }
    // Reached only for a value outside the enum.
    return QString();
}

QString SoundPlayer::AlertSoundFile(const QString &specialSound)
{
    // The chime path is itself "" when no temporary folder can be written. TryPlaySoundFile then
    // answers NotASoundFile, since "" holds no accepted extension.
    return specialSound.isEmpty() ? ChimeFile() : specialSound;
}

void SoundPlayer::resetAfterFailure()
{
    CloseSoundFile();
    m_soundOpen = 0;
    m_soundDevice.clear();
}

void SoundPlayer::CloseSoundFile()
{
    if (!m_soundDevice.isEmpty())
        m_media.send(QStringLiteral("close ") + m_soundDevice);
    m_soundOpen = 0;
    m_soundDevice.clear();
}

QString SoundPlayer::SoundStatus(const QString &device)
{
    QString mode;
    // mode is used only when the command answers 0; any other answer gives "".
    if (m_media.send(QStringLiteral("status ") + device + QStringLiteral(" mode"), &mode) != 0)
        return QString();
    return mode.toUpper();
}

QString SoundPlayer::ShortPath(const QString &path)
{
    return !path.isEmpty() && QFileInfo::exists(path) ? path : QString();
}

QString SoundPlayer::CdTrackCount()
{
    // The answers to open and time format are ignored, and only the track-count query decides.
    // "KARA" is the value callers test for a missing disc.
    m_media.send(kCdOpen);
    m_media.send(kCdTimeFormat);
    QString count;
    if (m_media.send(kCdTrackCount, &count) != 0) {
        StopCd();
        m_showMessage(kInsertCd);
        return QStringLiteral("KARA");
    }
    // The CD device is closed again after counting, as it is on failure.
    StopCd();
    return count;
}

void SoundPlayer::PlayCdTrack(const QString &track)
{
    if (!TryPlayCdTrack(track))
        m_showMessage(kNoCdOrBadTrack);
}

bool SoundPlayer::TryPlayCdTrack(const QString &track)
{
    m_media.send(kCdOpen);
    m_media.send(kCdTimeFormat);
    const int result = m_media.send(kCdPlayFrom + track);
    // Pending events run before the play result is checked, on success and failure alike.
    QCoreApplication::processEvents();
    if (result != 0) {
        StopCd();
        return false;
    }
    return true;
}

QString SoundPlayer::CdPlayMessage()
{
    return kNoCdOrBadTrack;
}

void SoundPlayer::StopCd()
{
    // Both answers are ignored; stop is always sent before close.
    m_media.send(kCdStop);
    m_media.send(kCdClose);
}

} // namespace qolt
