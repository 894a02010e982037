/*
 * Turns termination signals into a flag that GameApp's loops poll once per frame.
 */
#include "app/QuitSignals.h"

#include <csignal>
#include <initializer_list>

namespace lf {
namespace {

// A type the handler may write at any moment without a torn value.
volatile std::sig_atomic_t quitSignalled = 0;

extern "C" void OnQuitSignal(int) { quitSignalled = 1; }

}  // namespace

void InstallQuitSignals() {
  struct sigaction action {};
  action.sa_handler = OnQuitSignal;
  sigemptyset(&action.sa_mask);
  // Interrupted system calls resume where they can instead of failing.
  action.sa_flags = SA_RESTART;
  for (int signal : {SIGTERM, SIGINT, SIGHUP}) sigaction(signal, &action, nullptr);
}

bool QuitSignalled() { return quitSignalled != 0; }

void ResetQuitSignal() { quitSignalled = 0; }

}  // namespace lf
