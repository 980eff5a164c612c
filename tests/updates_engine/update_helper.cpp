// A process the engine's tests may limit or kill while it updates.
//
//   update_helper engine INSTALL [--fsize BYTES]   an automatic run through the engine's
//                                                  ordinals, file size limited to BYTES
//   update_helper core INSTALL SERVER STEP         an update whose process is killed (SIGKILL)
//                                                  at the STEP-th installer step (1-based)
// Prints the signature-file, program and help statuses.
#include "UpdateRun.h"
#include "interfaces/QXUPDATE.h"
#include "platform/library.h"

#include <signal.h>
#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace fs = std::filesystem;

namespace {

int engine(const fs::path& install) {
  platform::ModuleHandle store = platform::loadLibrary((install / "ZirCfg.so").string());
  platform::ModuleHandle module = platform::loadLibrary((install / "QXUPDATE.so").string());
  if (!store || !module) return 3;
  auto open = platform::resolveAs<ZirCFG_Open_Fn>(store, "ZirCFG_Open");
  auto start = platform::resolveAs<QXUPDATE_Start_Fn>(module, "Ordinal_37");
  auto construct = platform::resolveAs<QXUPDATE_Construct_Fn>(module, "Ordinal_40");
  auto run = platform::resolveAs<QXUPDATE_Run_Fn>(module, "Ordinal_112");
  if (!open || !start || !construct || !run || start(1) != 0) return 4;
  void* object = construct(std::calloc(1, QXUPDATE_OBJECT_SIZE), open());
  QXUPDATE_ACTUALIZACION_DATA record{};
  record.size = sizeof record;
  record.kind = QXUPDATE_RUN_AUTOMATIC;
  record.signatureStatus = 11;
  record.programStatus = 12;
  record.helpStatus = 13;
  if (run(object, &record) != QXUPDATE_RUN_FINISHED) return 5;
  std::printf("%d %d %d\n", record.signatureStatus, record.programStatus, record.helpStatus);
  return 0;
}

int core(const fs::path& install, const std::string& server, int killAt) {
  qxupdate::RunSettings s;
  s.server = server;
  s.installFolder = install;
  s.workFolder = install / "Updates";
  s.publicKeyFile = install / "OrvUpdate.pub";
  int steps = 0;
  qxupdate::RunControl control;
  control.checkpoint = [&](std::string_view) {
    if (++steps == killAt) ::raise(SIGKILL);
  };
  const qxupdate::RunStatuses st = qxupdate::runUpdate(s, control);
  std::printf("%d %d %d\n", st.signatures, st.program, st.help);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 3 && std::string(argv[1]) == "engine") {
    if (argc == 5 && std::string(argv[3]) == "--fsize") {
      ::signal(SIGXFSZ, SIG_IGN);  // a write past the limit fails with EFBIG instead
      const rlim_t limit = std::strtoull(argv[4], nullptr, 10);
      const struct rlimit r = {limit, limit};
      if (::setrlimit(RLIMIT_FSIZE, &r) != 0) return 6;
    }
    return engine(argv[2]);
  }
  if (argc == 5 && std::string(argv[1]) == "core") return core(argv[2], argv[3], std::atoi(argv[4]));
  std::fputs("usage: update_helper engine INSTALL [--fsize BYTES] | core INSTALL SERVER STEP\n", stderr);
  return 2;
}
