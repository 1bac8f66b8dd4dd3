/*
 * Wraps Hamlib's C interface for one rig handle and for the list of models it knows. open builds a
 * handle from RigSettings, sets the path, speed, timeout and retries, and keeps the handle only if
 * rig_open succeeds. tune and read then work on the current VFO through that handle, and close
 * releases it. Every Hamlib return code passes through resultOf and message, so callers see only
 * Ok, Soft or Lost plus one line of text. models needs no open rig.
 */
#include "rig/RigLink.h"

#include <hamlib/rig.h>

#include <algorithm>

namespace qolt {

namespace {

QString message(int code)
{
    // rigerror2 is the bare message; rigerror wraps it in Hamlib's last debug lines.
    return QString::fromLocal8Bit(rigerror2(code)).trimmed();
}

// Any failure whose magnitude Hamlib classes as soft maps to Soft. Every other failure counts as
// Lost, which the caller treats as needing a new open.
RigLink::Result resultOf(int code)
{
    if (code == RIG_OK)
        return RigLink::Result::Ok;
    // Hamlib answers the negative of its error numbers.
    const int error = std::abs(code);
    return RIG_IS_SOFT_ERRCODE(error) ? RigLink::Result::Soft : RigLink::Result::Lost;
}

void setConf(RIG *rig, const char *name, const QByteArray &value)
{
    // A backend that lacks the named setting answers RIG_CONF_END and the setting is skipped, so
    // one list of settings serves every model.
    const token_t token = rig_token_lookup(rig, name);
    if (token != RIG_CONF_END)
        rig_set_conf(rig, token, value.constData());
}

rmode_t hamlibMode(RigMode mode)
{
    switch (mode) {
    case RigMode::CW:
        return RIG_MODE_CW;
    case RigMode::LSB:
        return RIG_MODE_LSB;
    case RigMode::USB:
        return RIG_MODE_USB;
    case RigMode::FM:
        return RIG_MODE_FM;
    case RigMode::AM:
        return RIG_MODE_AM;
    case RigMode::RTTY:
        return RIG_MODE_RTTY;
    // Data asks for packet USB first; tune falls back to plain USB when the rig refuses it softly.
    case RigMode::Data:
        return RIG_MODE_PKTUSB;
    case RigMode::Keep:
        break;
    }
    // Keep ends up here, and tune reads RIG_MODE_NONE as leaving the rig's mode untouched.
    return RIG_MODE_NONE;
}

void quietHamlib()
{
    // Hamlib writes its tracing to stderr unless told not to.
    rig_set_debug(RIG_DEBUG_NONE);
}

} // namespace

RigLink::RigLink()
{
    quietHamlib();
}

RigLink::~RigLink()
{
    close();
}

bool RigLink::open(const RigSettings &settings, QString *error)
{
    // Closing first means a second open never leaks the previous handle.
    close();
    RIG *rig = rig_init(rig_model_t(settings.hamlibModel()));
    if (!rig) {
        *error = QStringLiteral("model %1 unknown").arg(settings.hamlibModel());
        return false;
    }
    const QString path = settings.hamlibPath();
    if (!path.isEmpty())
        setConf(rig, "rig_pathname", path.toLocal8Bit());
    // The serial speed applies only to a direct serial rig; with rigctld the network model is used
    // instead.
    if (settings.speed > 0 && settings.rigctld.isEmpty())
        setConf(rig, "serial_speed", QByteArray::number(settings.speed));
    setConf(rig, "timeout", QByteArray::number(kTimeoutMs));
    // No retries, so a silent rig fails after one timeout of kTimeoutMs (1000 ms) rather than
    // several.
    setConf(rig, "retry", "0");
    const int code = rig_open(rig);
    if (code != RIG_OK) {
        *error = message(code);
        // The failed handle is freed here, and m_rig is still null from close, so isOpen stays
        // false.
        rig_cleanup(rig);
        return false;
    }
    m_rig = rig;
    return true;
}

void RigLink::close()
{
    if (!m_rig)
        return;
    rig_close(m_rig);
    rig_cleanup(m_rig);
    m_rig = nullptr;
}

RigLink::Result RigLink::tune(const TuneRequest &request, QString *error)
{
    if (!m_rig)
        return Result::Lost;
    int code = rig_set_freq(m_rig, RIG_VFO_CURR, freq_t(request.hz));
    if (code != RIG_OK) {
        *error = message(code);
        return resultOf(code);
    }
    const rmode_t mode = hamlibMode(request.mode);
    // With Keep only the frequency is set, and that success is the result.
    if (mode == RIG_MODE_NONE)
        return Result::Ok;
    code = rig_set_mode(m_rig, RIG_VFO_CURR, mode, RIG_PASSBAND_NOCHANGE);
    // A rig without a packet mode takes the data modes on plain USB.
    if (code != RIG_OK && mode == RIG_MODE_PKTUSB && resultOf(code) == Result::Soft)
        code = rig_set_mode(m_rig, RIG_VFO_CURR, RIG_MODE_USB, RIG_PASSBAND_NOCHANGE);
    if (code != RIG_OK)
        *error = message(code);
    return resultOf(code);
}

RigLink::Result RigLink::read(RigReading *reading, QString *error)
{
    if (!m_rig)
        return Result::Lost;
    freq_t freq = 0;
    int code = rig_get_freq(m_rig, RIG_VFO_CURR, &freq);
    if (code != RIG_OK) {
        *error = message(code);
        return resultOf(code);
    }
    rmode_t mode = RIG_MODE_NONE;
    pbwidth_t width = 0;
    code = rig_get_mode(m_rig, RIG_VFO_CURR, &mode, &width);
    // A soft failure to read the mode still gives a reading, with an empty mode; only a lost link
    // aborts.
    if (code != RIG_OK && resultOf(code) == Result::Lost) {
        *error = message(code);
        return Result::Lost;
    }
    // Rounds to the nearest hertz, e.g. 7023499.6 becomes 7023500.
    reading->hz = qint64(freq + 0.5);
    reading->mode = code == RIG_OK ? QString::fromLatin1(rig_strrmode(mode)) : QString();
    return Result::Ok;
}

QList<RigModelInfo> RigLink::models()
{
    // models can run before any RigLink exists, so debug output is silenced again here.
    quietHamlib();
    rig_load_all_backends();
    QList<RigModelInfo> list;
    rig_list_foreach(
        [](const rig_caps *caps, rig_ptr_t data) {
            auto *out = static_cast<QList<RigModelInfo> *>(data);
            out->append({ int(caps->rig_model), QString::fromLatin1(caps->mfg_name).trimmed(),
                QString::fromLatin1(caps->model_name).trimmed() });
            // Returning 1 tells rig_list_foreach to continue through every model.
            return 1; // go on
        },
        &list);
    // Sorts by maker, then name, both ignoring case; the model number breaks ties so equal names
    // keep a fixed order.
    std::sort(list.begin(), list.end(), [](const RigModelInfo &a, const RigModelInfo &b) {
        const int maker = a.maker.compare(b.maker, Qt::CaseInsensitive);
        if (maker != 0)
            return maker < 0;
        const int name = a.name.compare(b.name, Qt::CaseInsensitive);
        return name != 0 ? name < 0 : a.model < b.model;
    });
    return list;
}

} // namespace qolt
