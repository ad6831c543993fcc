/*
 * The handler only records which signal came, for the run to poll, and restores its default
 * action, so a repeat ends the process.
 */
#include "apps/stop_signals.h"

#include <csignal>
#include <initializer_list>

namespace gl::app {

namespace {
volatile std::sig_atomic_t stopSignal = 0;

extern "C" void OnStopSignal(int signal) {
  stopSignal = signal;
  std::signal(signal, SIG_DFL);
}
}  // namespace

void CatchStopSignals() {
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) std::signal(signal, OnStopSignal);
}

int StopSignal() { return stopSignal; }

}  // namespace gl::app
