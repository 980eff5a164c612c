/*
 * Helpers for update-engine tests. runProgram and Peer start child processes with posix_spawnp and
 * read their stdout through a pipe. EngineBinding loads the config-store and engine libraries from
 * an install folder, resolves their entry points by exported name, and wraps each call so strings
 * come back as std::string and engine-allocated memory is freed. UpdateTest::SetUp builds a
 * scratch install with older signatures and help, uses the orvan-publish tool to publish newer
 * ones to a repository, and points the product's registry key at that repository. strayFiles then
 * lists what a run left behind beyond the known names.
 */
#include "UpdateTestKit.h"

#include "platform/registry.h"
#include "test_paths.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

// Passed to posix_spawnp so every child inherits the test process's environment.
extern char** environ;

namespace {

// The LocalMachine key that SetUp, setServer and setDword write Language, UpdateServer and the
// other DWORD values into.
constexpr const char* kProductKey = "SOFTWARE\\Orvan Software\\Orvan Antivirus Base";

// Starts argv[0], searched on PATH, with the argument list ending in nullptr as posix_spawnp
// requires. When outFd is non-negative it becomes the child's stdout. Returns -1 if spawning
// fails.
pid_t spawn(const std::vector<std::string>& argv, int outFd) {
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // dup2 gives the child a copy on fd 1 without the close-on-exec flag, while the O_CLOEXEC pipe
  // ends close on exec, so the parent sees end-of-file once the child exits.
  if (outFd >= 0) posix_spawn_file_actions_adddup2(&actions, outFd, 1);
  pid_t pid = -1;
  if (posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

}  // namespace

// Runs argv to completion. Returns the exit code, minus the signal number if a signal killed the
// child, or -1 if the pipe or spawn failed. With `output` set, the child's whole stdout is
// appended to it.
int runProgram(const std::vector<std::string>& argv, std::string* output) {
  int pipes[2] = {-1, -1};
  if (output && ::pipe2(pipes, O_CLOEXEC) != 0) return -1;
  const pid_t pid = spawn(argv, output ? pipes[1] : -1);
  if (output) {
    ::close(pipes[1]);
    char buffer[4096];
    ssize_t n;
    while ((n = ::read(pipes[0], buffer, sizeof buffer)) > 0) output->append(buffer, static_cast<std::size_t>(n));
    ::close(pipes[0]);
  }
  // Checked only after the pipe is drained and closed, so a failed spawn still leaves no
  // descriptor open.
  if (pid < 0) return -1;
  int status = 0;
  // Retries only when a signal interrupts the wait; any other error leaves status at 0.
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  // For example, exit(3) gives 3, and a child killed by SIGKILL gives -9.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
}

// Starts a python3 script from the peers folder of the source tree with the extra args, and takes
// the first line it prints as its port.
Peer::Peer(const std::string& script, const std::vector<std::string>& args) {
  int pipes[2];
  if (::pipe2(pipes, O_CLOEXEC) != 0) return;
  std::vector<std::string> argv = {"python3", (sourceDir() / "tests/updates_engine/peers" / script).string()};
  argv.insert(argv.end(), args.begin(), args.end());
  pid_ = spawn(argv, pipes[1]);
  ::close(pipes[1]);
  std::string line;
  char c;
  while (::read(pipes[0], &c, 1) == 1 && c != '\n') line += c;
  ::close(pipes[0]);
  // atoi yields 0 for an empty or non-numeric line, for example when the script failed to start.
  port_ = std::atoi(line.c_str());
}

// Kills with SIGKILL and reaps the child so no zombie is left; pid_ is not positive when spawning
// failed.
Peer::~Peer() {
  if (pid_ > 0) {
    ::kill(pid_, SIGKILL);
    int status;
    ::waitpid(pid_, &status, 0);
  }
}

// Loads the store library and the engine module from the install folder. The engine object is
// built only when both load, open, read, start, construct and run_ all resolve, and start(1)
// returns 0.
EngineBinding::EngineBinding(const fs::path& installFolder) {
  store_ = platform::loadLibrary((installFolder / "ZirCfg.so").string(), platform::LoadFlags::AlteredSearchPath);
  module_ = platform::loadLibrary((installFolder / "QXUPDATE.so").string(), platform::LoadFlags::AlteredSearchPath);
  if (!module_ || !store_) return;
  auto open = platform::resolveAs<ZirCFG_Open_Fn>(store_, "ZirCFG_Open");
  auto read = platform::resolveAs<ZirCFG_ReadConfigFile_Fn>(store_, "ZirCFG_ReadConfigFile");
  auto start = platform::resolveAs<QXUPDATE_Start_Fn>(module_, "Ordinal_37");
  auto construct = platform::resolveAs<QXUPDATE_Construct_Fn>(module_, "Ordinal_40");
  run_ = platform::resolveAs<QXUPDATE_Run_Fn>(module_, "Ordinal_112");
  busy_ = platform::resolveAs<QXUPDATE_Busy_Fn>(module_, "Ordinal_126");
  stop_ = platform::resolveAs<QXUPDATE_Stop_Fn>(module_, "Ordinal_68");
  proxyChanged_ = platform::resolveAs<QXUPDATE_ProxyChanged_Fn>(module_, "Ordinal_66");
  signatureData_ = platform::resolveAs<QXUPDATE_SignatureData_Fn>(module_, "Ordinal_79");
  programVersion_ = platform::resolveAs<QXUPDATE_Version_Fn>(module_, "Ordinal_93");
  helpVersion_ = platform::resolveAs<QXUPDATE_Version_Fn>(module_, "Ordinal_94");
  failureText_ = platform::resolveAs<QXUPDATE_FailureText_Fn>(module_, "Ordinal_76");
  vulnerabilities_ = platform::resolveAs<QXUPDATE_Vulnerabilities_Fn>(module_, "Ordinal_165");
  finish_ = platform::resolveAs<QXUPDATE_Finish_Fn>(module_, "Ordinal_36");
  if (!open || !read || !start || !construct || !run_ || start(1) != 0) return;
  // The store is opened and its config file read before construction, because the engine object is
  // constructed with this handle.
  const ZIRCFG_HANDLE handle = open();
  read(handle, 0, nullptr);
  // The object's memory is QXUPDATE_OBJECT_SIZE zeroed bytes from calloc and is constructed in
  // place; the destructor destroys the object and then releases the same block with std::free.
  object_ = construct(std::calloc(1, QXUPDATE_OBJECT_SIZE), handle);
}

// Tears down in reverse order: destroy the object, free its memory, call finish_, then unload the
// engine before the store it was bound to.
EngineBinding::~EngineBinding() {
  if (object_) {
    qxupdateDestroyObject(object_);
    std::free(object_);
    finish_();
  }
  if (module_) platform::freeLibrary(module_);
  if (store_) platform::freeLibrary(store_);
}

// Fills in the record's size, the requested kind and an initial status for each component before
// calling run_. Afterwards it copies the news address into r.news, frees both address strings with
// std::free and nulls them, so the returned record holds no dangling pointers.
EngineBinding::Result EngineBinding::run(std::int32_t kind) {
  Result r;
  r.record.size = sizeof(QXUPDATE_ACTUALIZACION_DATA);
  r.record.kind = kind;
  r.record.signatureStatus = 11;
  r.record.component4Status = r.record.component5Status = 14;
  r.record.programStatus = 12;
  r.record.helpStatus = 13;
  // r.run is the call's return value; r.record keeps whatever the engine wrote into it.
  r.run = run_(object_, &r.record);
  if (r.record.newsAddress) r.news = r.record.newsAddress;
  std::free(r.record.newsAddress);
  std::free(r.record.secondAddress);
  r.record.newsAddress = r.record.secondAddress = nullptr;
  return r;
}

// The engine fills newCount and total directly. The date is copied from the first text buffer and
// the second is discarded. Zeroed buffers make an unwritten one read as "".
std::int32_t EngineBinding::signatureData(std::int32_t& newCount, std::int32_t& total, std::string& date) {
  char text[QXUPDATE_TEXT_SIZE] = {}, second[QXUPDATE_TEXT_SIZE] = {};
  const std::int32_t result = signatureData_(object_, &newCount, &total, text, second);
  date = text;
  return result;
}

// Zeroed buffer, so the result is "" if the engine writes nothing.
std::string EngineBinding::programVersion() {
  char text[QXUPDATE_TEXT_SIZE] = {};
  programVersion_(object_, text);
  return text;
}

std::string EngineBinding::helpVersion() {
  char text[QXUPDATE_TEXT_SIZE] = {};
  helpVersion_(object_, text);
  return text;
}

// The engine hands back the message and address as heap strings or null. Null becomes "", both are
// freed here, and the engine's return value is passed through as the kind.
std::int32_t EngineBinding::failureText(std::int32_t code, std::string& message, std::string& address) {
  char* m = nullptr;
  char* a = nullptr;
  const std::int32_t kind = failureText_(object_, &m, &a, code, 0, 0);
  message = m ? m : "";
  address = a ? a : "";
  std::free(m);
  std::free(a);
  return kind;
}

fs::path UpdateTest::tool(const char* name) { return productDir() / name; }

// Reads the file as raw bytes. A missing file gives an empty string, because nothing can be
// extracted from an unopened stream.
std::string UpdateTest::readText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Creates any missing parent folders and truncates an existing file.
void UpdateTest::writeText(const fs::path& file, const std::string& text) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

// A header and a comment line, then one tab-separated line per id from first to first+count-1. For
// example, (1000, 10) gives ids 1000 to 1009. Comment lines are then added until the text is at
// least `bytes` long, so it can overrun by up to one line; a text already that long gets no
// padding.
std::string UpdateTest::signatureFile(int first, int count, std::size_t bytes) {
  std::string text = "; test signatures\nORVSIG\t1\n";
  for (int id = first; id < first + count; ++id)
    text += std::to_string(id) + "\t1\tW32/Test." + std::to_string(id) + "\tInfecta ejecutables\n";
  while (text.size() < bytes) text += "; padding padding padding padding padding padding padding padding\n";
  return text;
}

void UpdateTest::SetUp() {
  // Folder names contain spaces, so every path below is passed as a whole argument and never split
  // by a shell.
  const fs::path scratch = machine.scratch();
  install = scratch / "install dir";
  product = scratch / "product files";
  repository = scratch / "update repository";
  secretKey = scratch / "keys" / "update.key";
  fs::create_directories(install / "HTML");
  fs::create_directories(secretKey.parent_path());
  // The install gets copies of the engine and store libraries and the default config from the
  // build's product folder.
  for (const char* name : {"QXUPDATE.so", "QxUpdateTransfer.so", "ZirCfg.so", "ZirCfgDefault.dat"})
    fs::copy_file(productDir() / name, install / name);
  // The install starts with ids 1000–1009 and the "old help" page, while the repository gets ids
  // 1000–1014 and "new help", so a run has 5 new ids to fetch.
  writeText(install / "Orv.sig", signatureFile(1000, 10));
  writeText(install / "HTML" / "Help_sp.htm", "<html>old help</html>\n");
  // Creates the signing key pair: the secret key stays in scratch and the public key goes into the
  // install as OrvUpdate.pub.
  ASSERT_EQ(
      runProgram({tool("orvan-publish").string(), "keygen", secretKey.string(), (install / "OrvUpdate.pub").string()}),
      0);
  writeText(product / "Orv.sig", signatureFile(1000, 15));
  writeText(product / "HTML" / "Help_sp.htm", "<html>new help</html>\n");
  // Publishes the product folder, signed with secretKey, and stamps the program and help versions
  // and the news address into the repository.
  ASSERT_EQ(
      publish({"--program-version", "2.0.0.1", "--help-version", "2.0.0.2", "--news", "https://news.example/update"}),
      0);
  platform::RegKey key;
  ASSERT_EQ(platform::RegKey::create(platform::RegRoot::LocalMachine, kProductKey, key), platform::kSuccess);
  key.writeDword("Language", 1);
  setServer("file://" + repository.string());
}

// An empty `key` means the fixture's secretKey. Output is captured only to keep it off the test
// log. Returns the tool's exit code.
int UpdateTest::publish(const std::vector<std::string>& extra, const fs::path& key) {
  std::vector<std::string> argv = {tool("orvan-publish").string(),
                                   "publish",
                                   "--key",
                                   (key.empty() ? secretKey : key).string(),
                                   "--from",
                                   product.string(),
                                   "--to",
                                   repository.string()};
  argv.insert(argv.end(), extra.begin(), extra.end());
  std::string output;
  return runProgram(argv, &output);
}

// Creates or opens the key before writing. ASSERT_EQ in a void function returns from it on
// failure, so nothing is written then.
void UpdateTest::setServer(const std::string& address) {
  platform::RegKey key;
  ASSERT_EQ(platform::RegKey::create(platform::RegRoot::LocalMachine, kProductKey, key), platform::kSuccess);
  key.writeString("UpdateServer", address);
}

void UpdateTest::setDword(const char* name, std::uint32_t value) {
  platform::RegKey key;
  ASSERT_EQ(platform::RegKey::create(platform::RegRoot::LocalMachine, kProductKey, key), platform::kSuccess);
  key.writeDword(name, value);
}

// Lists every name in install and install/HTML that is not in kKnown, then every entry under
// Updates/Staging and Updates/Backup prefixed by its folder, then Updates/Install.journal if it
// exists.
std::vector<std::string> UpdateTest::strayFiles() const {
  static const std::vector<std::string> kKnown = {
      "QXUPDATE.so", "QxUpdateTransfer.so", "ZirCfg.so", "ZirCfgDefault.dat", "Orv.sig",   "OrvUpdate.pub",
      "HTML",        "Help_sp.htm",         "Updates",   "ZirCfg.dat",        "ZirCfg.key"};
  std::vector<std::string> stray;
  // The plain directory_iterator throws if install or its HTML folder is missing, which SetUp
  // always creates.
  for (const fs::path& folder : {install, install / "HTML"})
    for (const auto& entry : fs::directory_iterator(folder)) {
      const std::string name = entry.path().filename().string();
      if (std::find(kKnown.begin(), kKnown.end(), name) == kKnown.end()) stray.push_back(name);
    }
  for (const char* sub : {"Staging", "Backup"}) {
    std::error_code ec;
    // The error_code form makes a missing Staging or Backup folder list nothing instead of
    // throwing.
    for (fs::directory_iterator it(install / "Updates" / sub, ec), end; !ec && it != end; it.increment(ec))
      stray.push_back(std::string(sub) + "/" + it->path().filename().string());
  }
  if (fs::exists(install / "Updates" / "Install.journal")) stray.push_back("Updates/Install.journal");
  return stray;
}
