#pragma once
// Opt-in hooks for measuring the running program from outside (tests/bench/measure.sh), built only
// with -DQOLT_BENCH=ON. Each is switched on by its environment variable alone; without them the
// program runs as always.
//
//   QOLT_RELOAD_MS=N      the 60-second mode reloads the boards every N ms instead, and so do
//                         the sub-windows, the board windows and the monitors once open
//   QOLT_TRACE_PAGES=1    after every page the main window has dispatched, one line on stderr:
//                         "QOLT page <ms since the epoch> <source number> <filled|empty>"
//                         ("filled": the grid's first row holds text)
//   QOLT_HEAP_LOG=N       every N seconds, one line on stderr with glibc's count of the heap:
//                         "QOLT heap <ms since the epoch> <kB in use> <kB held from the system>"

namespace qolt {

class AppContext;
class frmBrowser;

// Before Form_Load.
void installMeasureHooks(frmBrowser &window, const AppContext &context);

} // namespace qolt
