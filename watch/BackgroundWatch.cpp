#include "watch/BackgroundWatch.h"

#include "alerting/matcher/SourceRule.h"
#include "core/PageDispatcher.h"
#include "model/AppContext.h"
#include "model/SourceKeys.h"
#include "settings/IniSections.h"
#include "settings/IniStore.h"

namespace qolt {

namespace {
const QString kMailConfig = IniSection::MailConfig;

// The sources an open sub-window fetches itself.
bool readBySubWindow(int subWindowMode, Source source)
{
    if (subWindowMode == 2)
        return source == Source::JCluster || source == Source::Dxscape;
    if (subWindowMode == 1)
        return source == Source::CwBoard || source == Source::Board50;
    return false;
}
} // namespace

bool BackgroundWatch::switchOn(const IniStore &ini)
{
    return ini.read(kMailConfig, kSwitchKey, QStringLiteral("0")) == QLatin1String("1");
}

void BackgroundWatch::setSwitch(IniStore &ini, bool on)
{
    ini.write(kMailConfig, kSwitchKey, on ? QStringLiteral("1") : QStringLiteral("0"));
}

BackgroundWatch::BackgroundWatch(AppContext &context, AlertOutputs &outputs, QObject *parent)
    : QObject(parent)
    , m_context(context)
{
    const auto &sources = watchedSources();
    m_slots.reserve(sources.size());
    for (const WatchedSource &source : sources) {
        auto poller = std::make_unique<SourcePoller>(context, outputs, source);
        connect(poller.get(), &SourcePoller::spotsRead, this, &BackgroundWatch::spotsRead);
        Slot slot;
        slot.poller = poller.get();
        slot.timer = new QTimer(this);
        slot.timer->setSingleShot(true);
        slot.timer->setTimerType(Qt::CoarseTimer);
        m_pollers.push_back(std::move(poller));
        m_slots.push_back(slot);
    }
    // Slots stay where they are from here on: the lambdas keep their addresses.
    for (std::size_t i = 0; i < m_slots.size(); ++i) {
        Slot *slot = &m_slots[i];
        connect(slot->timer, &QTimer::timeout, this, [this, slot] { due(*slot); });
        connect(slot->poller, &SourcePoller::fetched, this, [this, slot](bool ok) { fetched(*slot, ok); });
        // The first look soon after start, one source after the other.
        slot->timer->start(int(1000 + 200 * i));
    }
}

BackgroundWatch::~BackgroundWatch()
{
    for (Slot &slot : m_slots)
        slot.poller->cancel();
}

bool BackgroundWatch::watches(Source source) const
{
    const MainWindowState &main = m_context.main;
    const SourcePoller *p = poller(source);
    if (!p || !switchOn(m_context.ini) || watchSwitch(m_context.alert, p->source().key) != 1)
        return false;
    if (main.SubWindowMode == 0 && main.SourceNumber == source)
        return false;
    if (readBySubWindow(main.SubWindowMode, source))
        return false;
    // An index or list page is no spot page: the window does not scan it either.
    const QString address = main.startAddress(source);
    return !address.isEmpty() && !PageText::IsNonSpotPage(source, address.toUpper());
}

SourcePoller *BackgroundWatch::poller(Source source) const
{
    for (const Slot &slot : m_slots)
        if (slot.poller->source().source == source)
            return slot.poller;
    return nullptr;
}

BackgroundWatch::Slot *BackgroundWatch::slotOf(Source source)
{
    for (Slot &slot : m_slots)
        if (slot.poller->source().source == source)
            return &slot;
    return nullptr;
}

void BackgroundWatch::setInterval(Source source, int ms)
{
    if (Slot *slot = slotOf(source)) {
        slot->poller->setIntervalMs(ms);
        if (!slot->poller->busy())
            slot->timer->start(ms);
    }
}

QString BackgroundWatch::siteOf(const SourcePoller &poller) const
{
    return siteOfAddress(m_context.main.startAddress(poller.source().source));
}

bool BackgroundWatch::siteBusy(const QString &site) const
{
    for (const Slot &slot : m_slots)
        if (slot.poller->busy() && siteOf(*slot.poller) == site)
            return true;
    return false;
}

void BackgroundWatch::due(Slot &slot)
{
    SourcePoller &poller = *slot.poller;
    slot.waiting = 0;
    if (poller.busy())
        return;
    Source source = poller.source().source;
    if (!watches(source)) {
        // A source nobody watches starts afresh when it is watched again, unless it is handed
        // over from the window.
        const bool wasPrimed = poller.primed();
        poller.forget();
        slot.timer->start(poller.intervalMs());
        if (wasPrimed)
            emit statusChanged(source);
        return;
    }
    if (siteBusy(siteOf(poller))) {
        slot.waiting = ++m_turns;
        return;
    }
    poller.fetch(m_context.main.startAddress(source), m_timeoutMs);
}

void BackgroundWatch::fetched(Slot &slot, bool)
{
    SourcePoller &poller = *slot.poller;
    slot.timer->start(poller.nextDelayMs());
    emit statusChanged(poller.source().source);
    siteFreed(siteOf(poller));
}

void BackgroundWatch::siteFreed(const QString &site)
{
    // The source that has waited longest goes first; one not watched any more steps aside.
    for (;;) {
        Slot *next = nullptr;
        for (Slot &slot : m_slots)
            if (slot.waiting != 0 && (!next || slot.waiting < next->waiting) && siteOf(*slot.poller) == site)
                next = &slot;
        if (!next)
            return;
        due(*next);
        if (next->poller->busy())
            return;
    }
}

std::optional<PageDispatcher::SourceState> BackgroundWatch::handOver(Source source)
{
    Slot *slot = slotOf(source);
    if (!slot)
        return std::nullopt;
    SourcePoller &poller = *slot->poller;
    const bool wasBusy = poller.busy();
    // A page still coming in would be alerted by both sides: the window reads it anew.
    poller.cancel();
    std::optional<PageDispatcher::SourceState> state;
    if (poller.primed())
        state = poller.state();
    poller.forget();
    slot->waiting = 0;
    slot->timer->start(poller.intervalMs());
    emit statusChanged(source);
    if (wasBusy)
        siteFreed(siteOf(poller));
    return state;
}

void BackgroundWatch::takeOver(Source source, const PageDispatcher::SourceState &state)
{
    Slot *slot = slotOf(source);
    if (!slot || !watches(source))
        return;
    slot->poller->adopt(state);
    // The next page comes on the source's own interval, as it would have in the window.
    if (!slot->poller->busy())
        slot->timer->start(slot->poller->intervalMs());
}

void BackgroundWatch::refresh()
{
    for (Slot &slot : m_slots) {
        const bool watched = watches(slot.poller->source().source);
        // A failing source keeps its back-off.
        if (watched != slot.poller->primed() && !slot.poller->busy() && slot.poller->failures() == 0)
            slot.timer->start(0);
    }
}

} // namespace qolt
