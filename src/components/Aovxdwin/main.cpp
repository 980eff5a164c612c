// "Aovxdwin.exe", the resident monitor. Runs in the background until it receives WM_CLOSE,
// SIGTERM or SIGINT. Takes no arguments.
#include "Monitor.h"
#include "ProductGroup.h"

#include "platform/library.h"

#include <csignal>
#include <cstdio>

namespace {

volatile std::sig_atomic_t gStop = 0;

void onSignal(int) { gStop = 1; }
bool stopRequested() { return gStop != 0; }

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1) {
    std::fprintf(stderr, "Aovxdwin: unknown argument \"%s\"; the resident monitor takes none.\n", argv[1]);
    return 2;
  }
  if (!aovxd::setAsideProductGroup()) {
    std::fprintf(stderr, "Aovxdwin: the product's group cannot be set aside.\n");
    return 1;
  }
  std::signal(SIGTERM, onSignal);
  std::signal(SIGINT, onSignal);

  aovxd::Monitor monitor(platform::programPath().parent_path());
  std::string error;
  if (!monitor.start(error)) {
    std::fprintf(stderr, "Aovxdwin: %s.\n", error.c_str());
    return 1;
  }
  monitor.run(stopRequested);
  monitor.finish();
  return 0;
}
