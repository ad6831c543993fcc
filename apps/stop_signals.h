#pragma once
// Ctrl-C, SIGTERM and SIGHUP end a play run the way its own end does: the loop stops at the
// next frame, and the outputs (a sound recording's header, a frame log's last line) are
// finished before the process exits with 128 + the signal. A second signal ends it at once.
namespace gl::app {

void CatchStopSignals();
// The signal that asked the run to stop, or 0.
int StopSignal();
// The exit code for a run ended by StopSignal().
inline int StopExitCode() { return 128 + StopSignal(); }

}  // namespace gl::app
