// The shield library: counted exemptions of the calling process per kind, and the list of
// protected paths. The state belongs to the process that loaded the library.
#include "interfaces/ORVSHLD.h"

#include "platform/library.h"

#include <mutex>
#include <set>
#include <string>
#include <type_traits>

namespace {

// Exemptions are counts per kind 0 and 1, so nested on/off pairs balance: on, on, off leaves a
// count of 1 and the kind still exempted.
struct Shield {
  std::mutex lock;
  std::uint32_t exemptions[2] = {0, 0};
  std::set<std::string> protectedPaths;
  ORVSHLD_NotificationCallback callback = nullptr;
  void* context = nullptr;
};

// A function-local static, built once on first use even when several threads get here at the same
// time.
Shield& shield() {
  static Shield s;
  return s;
}

// Runs the callback outside the lock, so it may call back into the library.
void notify(ORVSHLD_NotificationCallback callback, void* context, int32_t code) {
  if (callback) callback(code, context);
}

}  // namespace

// Returns 1 after a change and 0 for a bad kind or flag, an increment at UINT32_MAX, or a
// withdrawal at zero. The callback and context are copied under the lock and called after it is
// released.
ORVAN_EXPORT int32_t ORVSHLD_SetExempted(int32_t kind, int32_t on) {
  if (kind != 0 && kind != 1) return 0;
  if (on != 0 && on != 1) return 0;
  Shield& s = shield();
  ORVSHLD_NotificationCallback callback;
  void* context;
  {
    std::lock_guard guard(s.lock);
    std::uint32_t& count = s.exemptions[kind];
    if (on) {
      if (count == UINT32_MAX) return 0;
      ++count;
    } else {
      if (count == 0) return 0;  // nothing to withdraw
      --count;
    }
    callback = s.callback;
    context = s.context;
  }
  notify(callback, context, ORVSHLD_NOTIFY_EXEMPTION_CHANGED);
  return 1;
}

// An empty path is refused. Adding a path already present leaves the set unchanged but still
// returns 1 and notifies.
ORVAN_EXPORT int32_t QSFRP_AddProtection(const char* path) {
  if (!path || !*path) return 0;
  Shield& s = shield();
  ORVSHLD_NotificationCallback callback;
  void* context;
  {
    std::lock_guard guard(s.lock);
    s.protectedPaths.insert(path);
    callback = s.callback;
    context = s.context;
  }
  notify(callback, context, ORVSHLD_NOTIFY_PROTECTION_CHANGED);
  return 1;
}

ORVAN_EXPORT int32_t QSFRP_RemoveProtection(const char* path) {
  // An empty string passes this check, but empty paths are never stored, so erase finds nothing
  // and the call returns 0.
  if (!path) return 0;
  Shield& s = shield();
  ORVSHLD_NotificationCallback callback;
  void* context;
  {
    std::lock_guard guard(s.lock);
    if (!s.protectedPaths.erase(path)) return 0;
    callback = s.callback;
    context = s.context;
  }
  notify(callback, context, ORVSHLD_NOTIFY_PROTECTION_CHANGED);
  return 1;
}

ORVAN_EXPORT int32_t ORVSHLD_SetNotificationCallback(ORVSHLD_NotificationCallback callback, void* context) {
  Shield& s = shield();
  std::lock_guard guard(s.lock);
  s.callback = callback;
  // A null callback also clears the context, so a stale context is never kept without its
  // callback.
  s.context = callback ? context : nullptr;
  return 1;
}

// Clears all state without notifying, and drops the callback so later changes notify no one.
ORVAN_EXPORT void ORVSHLD_Finalize(void) {
  Shield& s = shield();
  std::lock_guard guard(s.lock);
  s.exemptions[0] = s.exemptions[1] = 0;
  s.protectedPaths.clear();
  s.callback = nullptr;
  s.context = nullptr;
}

ORVAN_EXPORT int32_t ORVSHLD_0001(int32_t kind) {
  if (kind != 0 && kind != 1) return -1;
  Shield& s = shield();
  std::lock_guard guard(s.lock);
  // The count is clamped to INT32_MAX to fit the signed result; -1 is returned for a bad kind.
  return static_cast<int32_t>(std::min<std::uint32_t>(s.exemptions[kind], INT32_MAX));
}

ORVAN_EXPORT int32_t ORVSHLD_0002(void) {
  Shield& s = shield();
  std::lock_guard guard(s.lock);
  return static_cast<int32_t>(s.protectedPaths.size());
}

// These checks fail the build if an export's signature drifts from the function-pointer type
// declared in the interface header.
static_assert(std::is_same_v<decltype(&ORVSHLD_SetExempted), ORVSHLD_SetExempted_Fn>);
static_assert(std::is_same_v<decltype(&QSFRP_AddProtection), QSFRP_AddProtection_Fn>);
static_assert(std::is_same_v<decltype(&QSFRP_RemoveProtection), QSFRP_RemoveProtection_Fn>);
static_assert(std::is_same_v<decltype(&ORVSHLD_SetNotificationCallback), ORVSHLD_SetNotificationCallback_Fn>);
static_assert(std::is_same_v<decltype(&ORVSHLD_Finalize), ORVSHLD_Finalize_Fn>);
static_assert(std::is_same_v<decltype(&ORVSHLD_0001), ORVSHLD_0001_Fn>);
static_assert(std::is_same_v<decltype(&ORVSHLD_0002), ORVSHLD_0002_Fn>);
