// Quitting by a signal is a quit: SIGTERM, SIGINT and SIGHUP set a flag that the loop reads, so the
// game reaches its quit save point instead of dying with the progress since the last save.
#pragma once

namespace lf {

// Installs the handlers (again, after a library such as SDL installed its own).
void InstallQuitSignals();
// True once one of the signals arrived.
bool QuitSignalled();
// For tests: forget an earlier signal.
void ResetQuitSignal();

}  // namespace lf
