/*
 * Runs the resident monitor. `start` claims the session's single-instance mutex, loads the
 * configuration and counter libraries, prepares automatic updates, reads their interval and
 * creates the hidden window. `run` then polls that window and the update schedule.
 * Configuration-change messages go through `refresh`, which rereads the switches, records changed
 * protections in the report, republishes the state file under its lock and tells console windows.
 * `simulateBlock` counts a block, may hand a sample to the guard library, and records the block.
 * `finish` undoes all of this in reverse.
 */
#include "Monitor.h"
#include "ProductGroup.h"

#include "NoticeTexts.h"
#include "interfaces/GuardApi.h"
#include "interfaces/HealthChk.h"
#include "interfaces/ORVCNTRS.h"
#include "interfaces/RecordBytes.h"
#include "interfaces/ZirCfg.h"
#include "platform/folders.h"
#include "platform/machine.h"
#include "platform/process.h"
#include "platform/registry.h"

#include <fcntl.h>

#include <chrono>
#include <cstring>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace aovxd {

namespace {

// The name is per session; finding it already taken means another monitor runs in this session.
constexpr const char* kInstanceMutex = "Local\\AOVXD_INSTANCE";
// This bounds how long messages can be absent before the update schedule and `stopRequested` are
// checked again.
constexpr int kPollMs = 200;
constexpr const char* kProductKey = "SOFTWARE\\Orvan Software\\Orvan Antivirus Base";
constexpr std::uint32_t kAutomaticUpdatesOn = 0x40004;      // group 1
constexpr std::uint32_t kNotifyAutomaticUpdates = 0x40005;  // group 1

// The same prefix marks files to delete in `removeStaleTemporaries`.
constexpr const char* kStateTempPrefix = "Aovxdwin";

// Only one monitor runs per session, so temporary state files found at its start were left by
// one that died while publishing.
void removeStaleTemporaries() {
  const fs::path folder = platform::sessionFolder();
  if (folder.empty()) return;
  std::error_code ec;
  // Iteration errors end the loop silently, and removal errors are ignored, so one undeletable
  // file does not stop the rest.
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    if (platform::TempFile::isTempName(it->path().filename().string(), kStateTempPrefix)) {
      std::error_code ignored;
      fs::remove(it->path(), ignored);
    }
  }
}

}  // namespace

ProductLibrary::~ProductLibrary() { release(); }

bool ProductLibrary::load(const fs::path& folder, std::string_view productName) {
  // Releasing first means a repeated load never leaves an earlier module loaded.
  release();
  const fs::path file = platform::findProductFile(folder, productName);
  if (file.empty()) return false;
  module_ = platform::loadLibrary(file.string(), platform::LoadFlags::AlteredSearchPath);
  return module_ != nullptr;
}

void ProductLibrary::release() {
  if (module_ != nullptr) platform::freeLibrary(module_);
  module_ = nullptr;
}

Monitor::Monitor(fs::path installFolder)
    : installFolder_(std::move(installFolder)), report_(installFolder_), autoUpdate_(installFolder_) {}

Monitor::~Monitor() { finish(); }

bool Monitor::start(std::string& error) {
  bool existed = false;
  instance_ = platform::createMutex(kInstanceMutex, true, false, &existed);
  if (!instance_) {
    error = "cannot create the monitor's instance lock";
    return false;
  }
  if (existed) {
    error = "the resident monitor is already running";
    return false;
  }
  // A result of 0 makes `handle` ignore command messages.
  commandMessage_ = platform::registerWindowMessage(kZirCommandMessageName);
  removeStaleTemporaries();

  // Both libraries are optional. Without them `configHandle_` stays 0 and `countersReady_` false,
  // and every switch reads 0.
  if (config_.load(installFolder_, "ZirCfg.dll")) {
    auto open = config_.get<ZirCFG_Open_Fn>("ZirCFG_Open");
    if (open != nullptr) configHandle_ = open();
  }
  if (counters_.load(installFolder_, "ORVCNTRS.DLL")) {
    auto init = counters_.get<ORVCOUNT_Initialize_t>("ORVCOUNT_Initialize");
    countersReady_ = init != nullptr && init() == ORVCOUNT_OK;
  }

  // A failed start is not fatal: `run` then always returns false because no engine object exists.
  autoUpdate_.start(configHandle_);
  // Seconds between automatic updates: ProductRegKey "AutoUpdateSeconds" (default 4 hours).
  platform::RegKey key;
  std::uint32_t seconds = 0;
  // A missing or zero value keeps the default. For example, 900 gives 15 minutes.
  if (platform::RegKey::open(platform::RegRoot::LocalMachine, kProductKey, platform::RegAccess::Read, key) ==
          platform::kSuccess &&
      key.readDword("AutoUpdateSeconds", seconds) == platform::kSuccess && seconds > 0)
    automaticInterval_ = std::chrono::seconds(seconds);
  // The first automatic update comes a full interval after start, not at once.
  nextAutomatic_ = std::chrono::steady_clock::now() + automaticInterval_;

  if (!window_.create(kAovxdWindowClass, kAovxdWindowCaption)) {
    error = "cannot create the monitor's window";
    return false;
  }
  // `published_` is still false here, so this first refresh always publishes.
  refresh(true);
  return true;
}

std::uint32_t Monitor::readSwitch(std::uint32_t group, std::uint32_t value) {
  // When the last configuration read failed, every switch reads 0 (off).
  if (!configRead_) return 0;
  auto get = config_.get<ZirCFG_GetDWORD_Fn>("ZirCFG_GetDWORD");
  return get != nullptr ? get(configHandle_, group, value) : 0;
}

void Monitor::refresh(bool announce) {
  configRead_ = false;
  if (auto read = config_.get<ZirCFG_ReadConfigFile_Fn>("ZirCFG_ReadConfigFile");
      read != nullptr && configHandle_ != 0) {
    const std::int32_t result = read(configHandle_, 0, nullptr);
    // Falling back to defaults still counts as a successful read.
    configRead_ = result == ZIRCFG_OK || result == ZIRCFG_READ_DEFAULTS;
  }
  const ProtectionState next =
      computeState([this](std::uint32_t g, std::uint32_t v) { return readSwitch(g, v); }, residentOn_);
  // `!published_` makes a failed publish be retried on the next refresh even when nothing changed.
  const bool changed = next.running != state_.running || next.active != state_.active ||
                       next.statusBits != state_.statusBits || !published_;
  state_ = next;
  // Switches are recorded only after a good read, so a failed read is not reported as every
  // protection turning off.
  if (configRead_) recordSwitches(next.active);
  if (changed) published_ = publish();
  if (changed || announce) postToConsole(kAovxdMsgStatusReportNow, state_.statusBits);
}

// Records in the report each protection whose switch changed since the last reading; the
// first reading only sets where the protections stand.
void Monitor::recordSwitches(std::uint64_t active) {
  const std::uint32_t reading =
      readSwitches([this](std::uint32_t g, std::uint32_t v) { return readSwitch(g, v); }, residentOn_);
  if (switchesRead_) {
    for (const SwitchChange& change : switchChanges(switches_, reading, active))
      report_.RecordActivation(change.on, change.source, change.succeeded);
  }
  switches_ = reading;
  switchesRead_ = true;
}

bool Monitor::publish() {
  AovxdState s;
  s.processId = static_cast<std::uint32_t>(platform::currentProcessId());
  s.running = state_.running;
  s.active = state_.active;
  s.statusBits = state_.statusBits;
  s.generation = ++generation_;
  s.published = static_cast<std::uint64_t>(
      std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count());
  const auto bytes = aovxdEncodeState(s);
  const fs::path folder = platform::sessionFolder();
  if (folder.empty()) return false;
  // The new file carries the liveness lock before it takes the state's name; the previous one
  // (and its lock) goes once it has been replaced.
  auto file = std::make_unique<platform::TempFile>(folder, kStateTempPrefix);
  // The read lock covers the whole file, since start and length are zero. An open-file-description
  // lock stays as long as `stateFile_` keeps the file open, and F_OFD_SETLK fails at once rather
  // than waiting.
  struct flock lock {};
  lock.l_type = F_RDLCK;
  lock.l_whence = SEEK_SET;
  if (!file->valid() || ::fcntl(file->fd(), F_OFD_SETLK, &lock) != 0 || !file->write(bytes) ||
      !file->commit(kAovxdStateFileName, 0644))
    return false;
  stateFile_ = std::move(file);
  return true;
}

void Monitor::postToConsole(std::uint32_t message, std::uint64_t wParam) {
  // Each console window of that class gets the message; with none open nothing is sent.
  for (const platform::WindowInfo& w : platform::findWindows(kAovxdConsoleWindowClass, "")) {
    platform::postMessage(w.handle, message, wParam, 0);
  }
}

void Monitor::run(bool (*stopRequested)()) {
  // `closing_` is also checked in the inner loop, so messages queued after a close request are
  // left unhandled.
  while (!closing_ && !stopRequested()) {
    automaticUpdates();
    if (!window_.waitReadable(kPollMs)) continue;
    platform::WindowEvent event;
    while (!closing_ && window_.receive(event)) handle(event);
  }
}

void Monitor::handle(const platform::WindowEvent& event) {
  if (event.kind != platform::WindowEvent::Kind::Message) return;
  switch (event.message) {
    case kAovxdMsgSwitchResident:
      // Any other wParam is ignored.
      if (event.wParam == kAovxdResidentOn || event.wParam == kAovxdResidentOff) {
        residentOn_ = event.wParam == kAovxdResidentOn;
        refresh(true);
      }
      return;
    case kAovxdMsgSettingsChanged: refresh(false); return;
    case kAovxdMsgStatusQuery: postToConsole(kAovxdMsgStatusReport, state_.statusBits); return;
    case kAovxdMsgClose: closing_ = true; return;
    default:
      // Command messages are only recognised when `commandMessage_` was registered.
      if (commandMessage_ != 0 && event.message == commandMessage_) {
        handleCommand(static_cast<std::uint32_t>(event.wParam), event.lParam);
      }
      return;
  }
}

void Monitor::handleCommand(std::uint32_t command, std::uint64_t argument) {
  switch (command) {
    case kZirCmdSwitchedOn:
    case kZirCmdSwitchedOff:
    case kZirCmdOptionOff: refresh(false); return;
    case kZirCmdStartupResultOn:
      if (argument == 1) refresh(false);
      return;
    case kZirCmdSettingsSaved:
      // Other arguments leave the configuration unread.
      if (argument == 1 || argument == 2 || argument == 7) refresh(false);
      return;
    case kZirCmdUpdateNow:
      // `run` refuses while a run is going or still uncollected.
      if (argument == 1) autoUpdate_.run();
      return;
    case kZirCmdSimulateBlock: simulateBlock(argument); return;
    default: return;
  }
}

void Monitor::automaticUpdates() {
  // Collecting first clears the finished thread, without which the scheduled `run` below would be
  // refused.
  if (const auto outcome = autoUpdate_.collect()) {
    if (outcome->error != 0)
      report_.RecordAutomaticUpdateFailure(outcome->errorInSignatures, static_cast<std::uint32_t>(outcome->error));
    if (outcome->signaturesUpdated) postToConsole(kAovxdMsgStatusReportNow, state_.statusBits);
    // The monitor has no windowing toolkit: the notice program shows the user the alert.
    if (outcome->installed && readSwitch(1, kNotifyAutomaticUpdates) != 0)
      platform::startProcess(installFolder_ / "AvNotice.exe",
                             avnotice::automaticUpdateArguments(outcome->newIdentifiers));
  }
  const auto now = std::chrono::steady_clock::now();
  if (now < nextAutomatic_) return;
  // The next time counts from now, not from the missed deadline, so a late poll does not cause
  // catch-up runs. The clock also advances while the switch is off.
  nextAutomatic_ = now + automaticInterval_;
  if (readSwitch(1, kAutomaticUpdatesOn) != 0) autoUpdate_.run();
}

void Monitor::simulateBlock(std::uint64_t argument) {
  BlockRule rule;
  // The low 8 bits pick the rule and bits 8–31 number the sample. For example, 0x305 selects rule
  // 5 and, when that is kBlockUnknownThreat, sample-3.exe. Arguments wider than 32 bits are
  // ignored.
  if (argument > 0xFFFFFFFFu || !blockRule(static_cast<std::uint32_t>(argument & 0xFF), rule)) {
    return;
  }
  // Blocked needs at least one `requiredAny` bit and every `requiredAlso` bit. For example, with
  // requiredAny 0b011 and requiredAlso 0b100, active 0b101 blocks and active 0b001 does not.
  const bool blocked =
      (state_.active & rule.requiredAny) != 0 && (state_.active & rule.requiredAlso) == rule.requiredAlso;
  if (!blocked) return;
  if (countersReady_) {
    if (auto incr = counters_.get<ORVCOUNT_IncrCounter_t>("ORVCOUNT_IncrCounter")) {
      // The product group is held on this thread for the counter write alone.
      const ProductGroupScope machineWrite;
      incr(rule.row, rule.column, 1);
    }
  }
  fs::path sample;
  if ((argument & 0xFF) == kBlockUnknownThreat) {
    sample = platform::specialFolder(platform::SpecialFolder::Personal) / kAovxdSampleFolder /
             ("sample-" + std::to_string(argument >> 8) + ".exe");
    addSuspiciousProgram(sample);
  }
  // Rules other than the unknown threat record an empty sample path.
  report_.RecordBlock(static_cast<std::uint32_t>(argument & 0xFF), rule.source, sample.string());
  // The console re-reads its diagnosis, and with it the status page's counts.
  postToConsole(kAovxdMsgStatusReportNow, state_.statusBits);
}

void Monitor::addSuspiciousProgram(const fs::path& program) {
  std::error_code ec;
  if (!fs::is_regular_file(program, ec)) return;
  const std::string path = program.string();
  // Rejecting sizes equal to the field leaves at least one zero byte after the copied path in the
  // zeroed record.
  if (path.size() >= ORVRES_SP_PATH_SIZE) return;

  // Setup is tried once only: after a failure `guardHandle_` stays 0 and later calls return below.
  if (!guardTried_) {
    guardTried_ = true;
    auto init =
        guard_.load(installFolder_, "GuardApi.dll") ? guard_.get<OrvRes_Initialize_Fn>("OrvRes_Initialize") : nullptr;
    auto open = guard_.get<OrvRes_Open_Fn>("OrvRes_Open");
    if (init != nullptr && open != nullptr) {
      // The name is copied as 8 bytes with no terminator; the other fields of the block stay zero.
      std::uint8_t block[ORVRES_INIT_SIZE] = {};
      recordPutU32(block, 0, ORVRES_INIT_SIZE);
      recordPutU32(block, ORVRES_INIT_VERSION_OFFSET, ORVRES_INTERFACE_VERSION);
      std::memcpy(block + ORVRES_INIT_NAME_OFFSET, "Aovxdwin", 8);
      recordPutU32(block, ORVRES_INIT_PID_OFFSET, static_cast<std::uint32_t>(platform::currentProcessId()));
      std::uint32_t handle = 0;
      if (init(block, ORVRES_INIT_SIZE, ORVRES_INIT_CONSTANT) == ORVRES_OK &&
          open(ORVRES_MODE_CONSOLE, &handle) == ORVRES_OK) {
        guardHandle_ = handle;
      }
    }
  }
  auto add = guard_.get<OrvRes_AddSuspiciousProcess_Fn>("OrvRes_AddSuspiciousProcess");
  if (guardHandle_ == 0 || add == nullptr) return;
  std::vector<std::uint8_t> record(ORVRES_SP_SIZE, 0);
  recordPutU32(record.data(), 0, ORVRES_SP_SIZE);
  std::memcpy(record.data() + ORVRES_SP_PATH_OFFSET, path.data(), path.size());
  ORVRES_ID id{};
  add(guardHandle_, record.data(), &id);
}

void Monitor::finish() {
  if (!window_.isCreated()) return;
  if (const fs::path folder = platform::sessionFolder(); !folder.empty()) {
    std::error_code ec;
    // The name is removed before `stateFile_` is reset, so a file still under the state name keeps
    // its lock.
    fs::remove(folder / kAovxdStateFileName, ec);
  }
  stateFile_.reset();
  postToConsole(kAovxdMsgGone, 0);
  window_.destroy();
  // The update thread is ended before the configuration handle it was built with is closed, and
  // before any library is released.
  autoUpdate_.finish();

  if (guardHandle_ != 0) {
    if (auto close = guard_.get<OrvRes_Close_Fn>("OrvRes_Close")) close(guardHandle_);
    guardHandle_ = 0;
  }
  if (countersReady_) {
    if (auto fin = counters_.get<ORVCOUNT_Finalize_t>("ORVCOUNT_Finalize")) fin();
    countersReady_ = false;
  }
  if (configHandle_ != 0) {
    if (auto close = config_.get<ZirCFG_Close_Fn>("ZirCFG_Close")) close(configHandle_);
    configHandle_ = 0;
  }
  guard_.release();
  counters_.release();
  config_.release();
  // The instance mutex goes last, so another monitor can only start after this one has let
  // everything go.
  if (instance_) instance_.release();
}

}  // namespace aovxd
