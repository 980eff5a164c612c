#include "ProductGroup.h"

#include <sys/syscall.h>
#include <unistd.h>

namespace aovxd {

namespace {

gid_t gOwnGroup = 0;
gid_t gProductGroup = 0;
bool gHasProductGroup = false;

// The system call itself changes the calling thread only, where the C library's setresgid
// changes every thread of the process.
bool setThreadEffectiveGroup(gid_t group) {
  return ::syscall(SYS_setresgid, static_cast<gid_t>(-1), group, static_cast<gid_t>(-1)) == 0;
}

}  // namespace

bool setAsideProductGroup() {
  gid_t real = 0, effective = 0, saved = 0;
  if (::getresgid(&real, &effective, &saved) != 0) return false;
  if (effective == real) return true;
  gOwnGroup = real;
  gProductGroup = effective;
  if (::setresgid(real, real, effective) != 0) return false;
  gHasProductGroup = true;
  return true;
}

ProductGroupScope::ProductGroupScope() { raised_ = gHasProductGroup && setThreadEffectiveGroup(gProductGroup); }

ProductGroupScope::~ProductGroupScope() {
  // Failing to go back to the user's own group would leave this thread privileged for good.
  if (raised_ && !setThreadEffectiveGroup(gOwnGroup)) ::_exit(1);
}

}  // namespace aovxd
