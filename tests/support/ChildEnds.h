#pragma once
// A helper process that a test starts (rigctld, dunst, Xvfb, a bus, a stand-in, the simulator, the
// program itself) ends with the test, however the test ends. A failed assertion's abort, a crash
// or ctest's timeout kill runs no destructor: the kernel then kills the child as the test process
// goes (PR_SET_PDEATHSIG). A left-over child would also keep ctest's output pipe open and make
// ctest wait for it to the test's time limit.
//
// The signal follows the thread that started the child: start helpers from the main thread.

#include <QProcess>

namespace qolt::test {

// Call before QProcess::start.
void endWithTest(QProcess &process);

} // namespace qolt::test
