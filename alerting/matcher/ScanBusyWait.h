#pragma once
// The wait of a page handler before its scan: while another scan is running (ScanBusy 1), let
// pending events run, sleeping in the event loop between looks so no core is spun.
//
// The wait is bounded. A scan delivering its alert may let events run, and a handler that then
// runs inside it would wait for a scan that cannot end before the handler returns; after the
// bound the handler goes on. The scan copies what it delivers, so going on is safe.

namespace qolt {

struct AlertState;

// True when ScanBusy is 0; false when it was still 1 after `timeoutMs`. Without a running
// application object there is no event loop to wait in and the answer is immediate.
bool WaitWhileScanBusy(const AlertState &state, int timeoutMs = 5000);

} // namespace qolt
