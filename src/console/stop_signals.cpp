#include "console/stop_signals.h"

#include <csignal>

namespace console {
namespace {

// The one static state of the programs (see the header): a signal handler
// can reach nothing else.
volatile std::sig_atomic_t stop_signalled = 0;

extern "C" void NoteStopSignal(int) { stop_signalled = 1; }

}  // namespace

void InstallStopSignals() {
  struct sigaction action {};
  action.sa_handler = NoteStopSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;  // no SA_RESTART: the blocking key read must return
  sigaction(SIGTERM, &action, nullptr);
  sigaction(SIGHUP, &action, nullptr);
}

bool StopSignalled() { return stop_signalled != 0; }

}  // namespace console
