/*
 * Acts on a chosen spot given in one of three forms (a grid row, a Spot, a prepared SpotHandover).
 * Each form is skipped when its key text is blank; otherwise the rig is tuned and the spot is
 * passed to the logger bridge. A call returned by the bridge is reported through m_handedOver.
 */
#include "core/SpotAct.h"

#include "bridge/logger/LoggerBridge.h"
#include "core/SpotHandover.h"
#include "model/AppContext.h"
#include "model/SpotGrid.h"
#include "rig/RigControl.h"
#include "rig/SpotTuning.h"

namespace qolt {

SpotAct::SpotAct(AppContext &context, RigControl &rig, LoggerBridge &bridge)
    : m_context(context)
    , m_rig(rig)
    , m_bridge(bridge)
{
}

void SpotAct::actOnRow(const SpotGrid &shownGrid, int row, const QString &sourceKey)
{
    // Row 0, rows past the end and a row whose third column (index 2) is blank are ignored.
    if (row < 1 || row >= shownGrid.Rows() || shownGrid.TextMatrix(row, 2).trimmed().isEmpty())
        return;
    m_rig.tuneToRow(shownGrid, row, sourceKey);
    handOver(row, handoverOfRow(shownGrid, row, sourceKey, m_context.bridge.toAwardTable));
}

void SpotAct::actOnSpot(const Spot &spot)
{
    if (spot.call.trimmed().isEmpty())
        return;
    tuneToSpot(spot);
    handOver(1, handoverOfSpot(spot));
}

void SpotAct::actOn(const SpotHandover &handover)
{
    if (handover.call.trimmed().isEmpty())
        return;
    m_rig.tune(TuneForSpot(handover.frequency, handover.mode));
    handOver(1, handover);
}

void SpotAct::tuneToSpot(const Spot &spot)
{
    m_rig.tune(TuneForSpot(spot));
}

void SpotAct::handOver(int row, const SpotHandover &h)
{
    // When spots do not go to the award table, FindHamlog runs before every transfer.
    if (!m_context.bridge.toAwardTable)
        m_bridge.FindHamlog();
    const QString call
        = m_bridge.TransferSpot(row, h.frequency, h.call, h.code, h.mode, h.extra, h.modeFromGrid);
    // The callback runs only when the bridge returned a call and a callback was set.
    if (!call.isEmpty() && m_handedOver)
        m_handedOver(call);
}

} // namespace qolt
