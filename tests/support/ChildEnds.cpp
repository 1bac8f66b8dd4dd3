#include "tests/support/ChildEnds.h"

#include <csignal>

#include <sys/prctl.h>
#include <unistd.h>

namespace qolt::test {

void endWithTest(QProcess &process)
{
    const pid_t parent = getpid();
    // Runs in the child between fork and exec: only async-signal-safe calls.
    process.setChildProcessModifier([parent] {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (getppid() != parent) // the test went before the line above took effect
            _exit(127);
    });
}

} // namespace qolt::test
