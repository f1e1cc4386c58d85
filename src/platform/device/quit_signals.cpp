#include "platform/device/quit_signals.h"

#include <csignal>
#include <initializer_list>

#ifndef __EMSCRIPTEN__
#include <signal.h>
#endif

namespace tb {

namespace {

// The one flag a signal handler may set; the process has one set of
// signal handlers, so it is process-wide by nature.
volatile std::sig_atomic_t quitSignal = 0;

void onQuitSignal(int number) { quitSignal = number; }

}  // namespace

void catchQuitSignals() {
#ifndef __EMSCRIPTEN__
    struct sigaction quit {};
    quit.sa_handler = onQuitSignal;
    sigemptyset(&quit.sa_mask);
    quit.sa_flags = 0;  // no SA_RESTART: a blocked read returns and its loop sees the flag
    for (int number : {SIGTERM, SIGINT, SIGHUP}) sigaction(number, &quit, nullptr);
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGPIPE, &ignore, nullptr);
#endif
}

bool quitSignalled() { return quitSignal != 0; }

}  // namespace tb
