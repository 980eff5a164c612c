// The firewall control library. A connection names the firewall's folder; every call reads
// "OrvFire.cfg" there (missing: the default settings) and every change rewrites it
// atomically, so the console and the firewall's own programs see one another's changes.
#include "interfaces/OrvFireC.h"

#include "ComponentFiles.h"
#include "FirewallConfig.h"
#include "platform/folders.h"
#include "platform/library.h"

#include <cstring>
#include <filesystem>
#include <functional>
#include <type_traits>

namespace {

constexpr std::uint32_t kMagic = 0x4F524643;  // "ORFC"
constexpr const char* kConfigFile = "OrvFire.cfg";

// The system rules a fresh firewall knows.
const std::map<std::string, std::uint32_t> kDefaultSystemRules = {
    {"DNS", 1}, {"DHCP", 1}, {"ICMP echo", 0}, {"NetBIOS", 0}};

// Per thread, so a failed connect or a bad handle on one thread does not overwrite what another
// thread's GetLastError reads.
thread_local int32_t lastErrorWithoutConnection = ORVF_OK;

// live() accepts a pointer only when its magic matches; ReleaseConnection clears the magic before
// deleting.
struct Connection {
  std::uint32_t magic = kMagic;
  std::filesystem::path folder;
  int32_t lastError = ORVF_OK;
};

Connection* live(ORVF_CONNECTION c) {
  auto* connection = static_cast<Connection*>(c);
  return connection && connection->magic == kMagic ? connection : nullptr;
}

// Records the code where GetLastError will look and returns it for tail calls. Successful calls
// leave the last error as it was.
int32_t fail(Connection* c, int32_t code) {
  if (c)
    c->lastError = code;
  else
    lastErrorWithoutConnection = code;
  return code;
}

// A missing file gives the defaults plus the four default system rules. Any other read failure and
// any parse failure both map to ORVF_ERR_INVALID_DATA.
int32_t readConfig(const std::filesystem::path& folder, firewall::Config& config) {
  std::vector<std::uint8_t> bytes;
  const auto result = componentfiles::readFile(folder / kConfigFile, firewall::kMaxFileSize, bytes);
  if (result == platform::kFileNotFound) {
    config = firewall::Config();
    config.systemRules = kDefaultSystemRules;
    return ORVF_OK;
  }
  if (result != platform::kSuccess) return ORVF_ERR_INVALID_DATA;
  auto parsed = firewall::parseConfig({reinterpret_cast<const char*>(bytes.data()), bytes.size()});
  if (!parsed) return ORVF_ERR_INVALID_DATA;
  config = std::move(*parsed);
  return ORVF_OK;
}

// Reads the file afresh on every call, so changes made by other processes are seen at once; a
// non-OK result from read is recorded on the connection.
int32_t query(ORVF_CONNECTION handle, const std::function<int32_t(const firewall::Config&)>& read) {
  Connection* c = live(handle);
  if (!c) return fail(nullptr, ORVF_ERR_INVALID_HANDLE);
  firewall::Config config;
  if (const int32_t r = readConfig(c->folder, config); r != ORVF_OK) return fail(c, r);
  const int32_t r = read(config);
  return r == ORVF_OK ? ORVF_OK : fail(c, r);
}

// The lock file in the folder is held for the rest of the function, across read, edit and write.
// Two writers therefore cannot both start from the same old settings and lose one change. An edit
// that fails leaves the file untouched.
int32_t change(ORVF_CONNECTION handle, const std::function<int32_t(firewall::Config&)>& edit) {
  Connection* c = live(handle);
  if (!c) return fail(nullptr, ORVF_ERR_INVALID_HANDLE);
  componentfiles::FileLock lock(c->folder / "OrvFire.lck");
  if (!lock.held()) return fail(c, ORVF_ERR_WRITE_FAULT);
  firewall::Config config;
  if (const int32_t r = readConfig(c->folder, config); r != ORVF_OK) return fail(c, r);
  if (const int32_t r = edit(config); r != ORVF_OK) return fail(c, r);
  const std::string text = firewall::formatConfig(config);
  const auto written =
      platform::replaceFile(c->folder / kConfigFile, {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
  return written == platform::kSuccess ? ORVF_OK : fail(c, ORVF_ERR_WRITE_FAULT);
}

// Non-empty, shorter than ORVF_TEXT_MAX and free of line breaks: the same rule the parser applies
// to rule texts, so a saved rule reads back.
bool validText(const char* text) {
  if (!text || !*text) return false;
  const std::size_t n = std::strlen(text);
  return n < ORVF_TEXT_MAX && !std::strpbrk(text, "\r\n");
}

int32_t copyOut(const std::string& text, char* buffer, uint32_t size) {
  // Room for the terminator is required, so "abc" needs size 4 or more; on failure nothing is
  // copied.
  if (!buffer || size < text.size() + 1) return ORVF_ERR_BUFFER_TOO_SMALL;
  std::memcpy(buffer, text.c_str(), text.size() + 1);
  return ORVF_OK;
}

}  // namespace

// Returns 1 or 0 rather than an ORVF code, and records failures for GetLastError with a null
// handle. A settings file that cannot be read or parsed fails here, before a handle is issued. The
// out handle is set to null first, so it is null on every failure.
ORVAN_EXPORT int32_t ORVF_InitConnection(ORVF_CONNECTION* connection, const char* folder) {
  if (!connection) return 0;
  *connection = nullptr;
  std::error_code ec;
  if (!folder || !*folder || !std::filesystem::is_directory(folder, ec)) {
    fail(nullptr, ORVF_ERR_PATH_NOT_FOUND);
    return 0;
  }
  firewall::Config config;
  if (const int32_t r = readConfig(folder, config); r != ORVF_OK) {
    fail(nullptr, r);
    return 0;
  }
  auto* c = new Connection;
  c->folder = folder;
  *connection = c;
  return 1;
}

ORVAN_EXPORT int32_t ORVF_ReleaseConnection(ORVF_CONNECTION connection) {
  Connection* c = live(connection);
  if (!c) return fail(nullptr, ORVF_ERR_INVALID_HANDLE);
  // Clearing the magic first makes live() refuse this pointer if the memory is read again before
  // it is reused.
  c->magic = 0;
  delete c;
  return ORVF_OK;
}

ORVAN_EXPORT int32_t ORVF_GetMode(ORVF_CONNECTION connection, uint32_t* mode) {
  // With no pointer to fill, the error is recorded on the connection if the handle is live,
  // otherwise per thread.
  if (!mode) return fail(live(connection), ORVF_ERR_INVALID_PARAMETER);
  return query(connection, [&](const firewall::Config& c) {
    *mode = c.mode;
    return ORVF_OK;
  });
}

ORVAN_EXPORT int32_t ORVF_SetMode(ORVF_CONNECTION connection, uint32_t mode) {
  // Only checked against ORVF_MODE_BLOCK_ALL, which the parser's limit of 2 must match for the
  // written file to read back.
  if (mode > ORVF_MODE_BLOCK_ALL) return fail(live(connection), ORVF_ERR_INVALID_PARAMETER);
  return change(connection, [&](firewall::Config& c) {
    c.mode = mode;
    return ORVF_OK;
  });
}

ORVAN_EXPORT int32_t ORVF_GetApplicationRuleCount(ORVF_CONNECTION connection, uint32_t* count) {
  if (!count) return fail(live(connection), ORVF_ERR_INVALID_PARAMETER);
  return query(connection, [&](const firewall::Config& c) {
    *count = static_cast<uint32_t>(c.applicationRules.size());
    return ORVF_OK;
  });
}

ORVAN_EXPORT int32_t ORVF_GetApplicationRule(ORVF_CONNECTION connection, uint32_t index, char* path, uint32_t size,
                                             uint32_t* action) {
  if (!action) return fail(live(connection), ORVF_ERR_INVALID_PARAMETER);
  return query(connection, [&](const firewall::Config& c) {
    // Rules are numbered in map order, sorted by path, so indexes shift when a rule is added or
    // deleted; std::next walks index entries.
    if (index >= c.applicationRules.size()) return ORVF_ERR_NO_MORE_ITEMS;
    auto it = std::next(c.applicationRules.begin(), index);
    if (const int32_t r = copyOut(it->first, path, size); r != ORVF_OK) return r;
    *action = it->second;
    return ORVF_OK;
  });
}

ORVAN_EXPORT int32_t ORVF_SetApplicationRule(ORVF_CONNECTION connection, const char* path, uint32_t action) {
  if (!validText(path) || action > ORVF_ACTION_DENY) return fail(live(connection), ORVF_ERR_INVALID_PARAMETER);
  return change(connection, [&](firewall::Config& c) {
    // The same limit the parser applies, so the rewritten file does not exceed what parseConfig
    // accepts; replacing an existing rule is always allowed.
    if (!c.applicationRules.count(path) && c.applicationRules.size() >= firewall::kMaxRules)
      return ORVF_ERR_INVALID_PARAMETER;
    c.applicationRules[path] = action;
    return ORVF_OK;
  });
}

ORVAN_EXPORT int32_t ORVF_DeleteApplicationRule(ORVF_CONNECTION connection, const char* path) {
  // A null path is the only argument check; an unknown path gives ORVF_ERR_NO_MORE_ITEMS and
  // nothing is written.
  if (!path) return fail(live(connection), ORVF_ERR_INVALID_PARAMETER);
  return change(connection,
                [&](firewall::Config& c) { return c.applicationRules.erase(path) ? ORVF_OK : ORVF_ERR_NO_MORE_ITEMS; });
}

ORVAN_EXPORT int32_t ORVF_GetSystemRuleCount(ORVF_CONNECTION connection, uint32_t* count) {
  if (!count) return fail(live(connection), ORVF_ERR_INVALID_PARAMETER);
  return query(connection, [&](const firewall::Config& c) {
    *count = static_cast<uint32_t>(c.systemRules.size());
    return ORVF_OK;
  });
}

ORVAN_EXPORT int32_t ORVF_GetSystemRule(ORVF_CONNECTION connection, uint32_t index, char* name, uint32_t size,
                                        uint32_t* enabled) {
  if (!enabled) return fail(live(connection), ORVF_ERR_INVALID_PARAMETER);
  return query(connection, [&](const firewall::Config& c) {
    if (index >= c.systemRules.size()) return ORVF_ERR_NO_MORE_ITEMS;
    auto it = std::next(c.systemRules.begin(), index);
    if (const int32_t r = copyOut(it->first, name, size); r != ORVF_OK) return r;
    *enabled = it->second;
    return ORVF_OK;
  });
}

ORVAN_EXPORT int32_t ORVF_SetSystemRule(ORVF_CONNECTION connection, const char* name, uint32_t enabled) {
  if (!validText(name) || enabled > 1) return fail(live(connection), ORVF_ERR_INVALID_PARAMETER);
  return change(connection, [&](firewall::Config& c) {
    // Same limit as for application rules, again with an existing name always replaceable.
    if (!c.systemRules.count(name) && c.systemRules.size() >= firewall::kMaxRules) return ORVF_ERR_INVALID_PARAMETER;
    c.systemRules[name] = enabled;
    return ORVF_OK;
  });
}

ORVAN_EXPORT int32_t ORVF_GetWifiProtection(ORVF_CONNECTION connection, uint32_t* on) {
  if (!on) return fail(live(connection), ORVF_ERR_INVALID_PARAMETER);
  return query(connection, [&](const firewall::Config& c) {
    *on = c.wifi;
    return ORVF_OK;
  });
}

ORVAN_EXPORT int32_t ORVF_SetWifiProtection(ORVF_CONNECTION connection, uint32_t on) {
  if (on > 1) return fail(live(connection), ORVF_ERR_INVALID_PARAMETER);
  return change(connection, [&](firewall::Config& c) {
    c.wifi = on;
    return ORVF_OK;
  });
}

ORVAN_EXPORT int32_t ORVF_GetNetBiosSharing(ORVF_CONNECTION connection, uint32_t* on) {
  if (!on) return fail(live(connection), ORVF_ERR_INVALID_PARAMETER);
  return query(connection, [&](const firewall::Config& c) {
    *on = c.netbios;
    return ORVF_OK;
  });
}

ORVAN_EXPORT int32_t ORVF_SetNetBiosSharing(ORVF_CONNECTION connection, uint32_t on) {
  if (on > 1) return fail(live(connection), ORVF_ERR_INVALID_PARAMETER);
  return change(connection, [&](firewall::Config& c) {
    c.netbios = on;
    return ORVF_OK;
  });
}

ORVAN_EXPORT int32_t ORVF_GetReportCount(ORVF_CONNECTION connection, uint32_t* count) {
  if (!count) return fail(live(connection), ORVF_ERR_INVALID_PARAMETER);
  return query(connection, [&](const firewall::Config& c) {
    *count = c.report;
    return ORVF_OK;
  });
}

ORVAN_EXPORT int32_t ORVF_ClearReport(ORVF_CONNECTION connection) {
  // Rewrites the file even when the count is already zero.
  return change(connection, [](firewall::Config& c) {
    c.report = 0;
    return ORVF_OK;
  });
}

ORVAN_EXPORT int32_t ORVF_GetApplicationStatus(ORVF_CONNECTION connection, const char* path, uint32_t* status) {
  if (!path || !status) return fail(live(connection), ORVF_ERR_INVALID_PARAMETER);
  return query(connection, [&](const firewall::Config& c) {
    // A missing rule and an ASK rule both give ORVF_APP_UNKNOWN, ALLOW gives ORVF_APP_ALLOWED, and
    // any other action gives ORVF_APP_DENIED.
    auto it = c.applicationRules.find(path);
    *status = it == c.applicationRules.end() || it->second == ORVF_ACTION_ASK ? ORVF_APP_UNKNOWN
              : it->second == ORVF_ACTION_ALLOW                               ? ORVF_APP_ALLOWED
                                                                              : ORVF_APP_DENIED;
    return ORVF_OK;
  });
}

ORVAN_EXPORT int32_t ORVF_SelfDiagnosis(ORVF_CONNECTION connection, uint32_t* result) {
  Connection* c = live(connection);
  // A null handle records the error per thread; a live handle with a null result records it on the
  // connection.
  if (!c || !result) return fail(c, c ? ORVF_ERR_INVALID_PARAMETER : ORVF_ERR_INVALID_HANDLE);
  firewall::Config config;
  std::error_code ec;
  // The outcome goes into result while the call itself returns ORVF_OK, so a failed diagnosis does
  // not change the last error.
  if (!std::filesystem::is_directory(c->folder, ec) || readConfig(c->folder, config) != ORVF_OK)
    *result = ORVF_DIAG_ERROR;
  else
    *result = config.mode == ORVF_MODE_DISABLED ? ORVF_DIAG_DISABLED : ORVF_DIAG_OK;
  return ORVF_OK;
}

ORVAN_EXPORT int32_t ORVF_GetLastError(ORVF_CONNECTION connection) {
  Connection* c = live(connection);
  // An invalid handle, null included, reads the calling thread's error instead of a connection's.
  return c ? c->lastError : lastErrorWithoutConnection;
}

// These checks fail the build if an export's signature drifts from the function-pointer type in
// the interface header.
static_assert(std::is_same_v<decltype(&ORVF_InitConnection), ORVF_InitConnection_Fn>);
static_assert(std::is_same_v<decltype(&ORVF_ReleaseConnection), ORVF_ReleaseConnection_Fn>);
static_assert(std::is_same_v<decltype(&ORVF_GetMode), ORVF_GetMode_Fn>);
static_assert(std::is_same_v<decltype(&ORVF_SetMode), ORVF_SetMode_Fn>);
static_assert(std::is_same_v<decltype(&ORVF_GetApplicationRuleCount), ORVF_GetApplicationRuleCount_Fn>);
static_assert(std::is_same_v<decltype(&ORVF_GetApplicationRule), ORVF_GetApplicationRule_Fn>);
static_assert(std::is_same_v<decltype(&ORVF_SetApplicationRule), ORVF_SetApplicationRule_Fn>);
static_assert(std::is_same_v<decltype(&ORVF_DeleteApplicationRule), ORVF_DeleteApplicationRule_Fn>);
static_assert(std::is_same_v<decltype(&ORVF_GetSystemRuleCount), ORVF_GetSystemRuleCount_Fn>);
static_assert(std::is_same_v<decltype(&ORVF_GetSystemRule), ORVF_GetSystemRule_Fn>);
static_assert(std::is_same_v<decltype(&ORVF_SetSystemRule), ORVF_SetSystemRule_Fn>);
static_assert(std::is_same_v<decltype(&ORVF_GetWifiProtection), ORVF_GetWifiProtection_Fn>);
static_assert(std::is_same_v<decltype(&ORVF_SetWifiProtection), ORVF_SetWifiProtection_Fn>);
static_assert(std::is_same_v<decltype(&ORVF_GetNetBiosSharing), ORVF_GetNetBiosSharing_Fn>);
static_assert(std::is_same_v<decltype(&ORVF_SetNetBiosSharing), ORVF_SetNetBiosSharing_Fn>);
static_assert(std::is_same_v<decltype(&ORVF_GetReportCount), ORVF_GetReportCount_Fn>);
static_assert(std::is_same_v<decltype(&ORVF_ClearReport), ORVF_ClearReport_Fn>);
static_assert(std::is_same_v<decltype(&ORVF_GetApplicationStatus), ORVF_GetApplicationStatus_Fn>);
static_assert(std::is_same_v<decltype(&ORVF_SelfDiagnosis), ORVF_SelfDiagnosis_Fn>);
static_assert(std::is_same_v<decltype(&ORVF_GetLastError), ORVF_GetLastError_Fn>);
