// What the update engine's tests share: programs run without a shell, the loopback peers,
// an install folder with the engine and a published repository, and the engine bound by
// ordinal.
#pragma once

#include "interfaces/QXUPDATE.h"
#include "platform/library.h"
#include "temp_machine.h"

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// Runs a program with arguments (no shell); its exit code, -signal when killed.
int runProgram(const std::vector<std::string>& argv, std::string* output = nullptr);

// A Python peer (tests/updates_engine/peers) started on loopback; killed on destruction.
class Peer {
 public:
  Peer(const std::string& script, const std::vector<std::string>& args);
  ~Peer();
  Peer(const Peer&) = delete;
  Peer& operator=(const Peer&) = delete;
  int port() const { return port_; }

 private:
  pid_t pid_ = -1;
  int port_ = 0;
};

// The engine loaded from an install folder, with one object.
class EngineBinding {
 public:
  explicit EngineBinding(const std::filesystem::path& installFolder);
  ~EngineBinding();
  bool ready() const { return object_ != nullptr; }
  void* object() const { return object_; }

  struct Result {
    std::int32_t run = -1;
    QXUPDATE_ACTUALIZACION_DATA record{};
    std::string news;
  };
  Result run(std::int32_t kind = QXUPDATE_RUN_ON_DEMAND);
  bool busy() { return busy_(object_) != 0; }
  void stop() { stop_(object_); }
  void proxyChanged() { proxyChanged_(object_); }
  std::int32_t signatureData(std::int32_t& newCount, std::int32_t& total, std::string& date);
  std::string programVersion();
  std::string helpVersion();
  std::int32_t failureText(std::int32_t code, std::string& message, std::string& address);
  std::int32_t vulnerabilities() { return vulnerabilities_(object_, 0); }

 private:
  platform::ModuleHandle module_ = nullptr;
  platform::ModuleHandle store_ = nullptr;
  void* object_ = nullptr;
  QXUPDATE_Run_Fn run_ = nullptr;
  QXUPDATE_Busy_Fn busy_ = nullptr;
  QXUPDATE_Stop_Fn stop_ = nullptr;
  QXUPDATE_ProxyChanged_Fn proxyChanged_ = nullptr;
  QXUPDATE_SignatureData_Fn signatureData_ = nullptr;
  QXUPDATE_Version_Fn programVersion_ = nullptr;
  QXUPDATE_Version_Fn helpVersion_ = nullptr;
  QXUPDATE_FailureText_Fn failureText_ = nullptr;
  QXUPDATE_Vulnerabilities_Fn vulnerabilities_ = nullptr;
  QXUPDATE_Finish_Fn finish_ = nullptr;
};

// A test with an installed product (engine, store, shipped signature file and help), a
// signing key whose public half the product trusts, a folder of product files to publish,
// and a repository made from it with orvan-publish.
class UpdateTest : public TempMachineTest {
 protected:
  void SetUp() override;

  std::filesystem::path install;  // install folder
  std::filesystem::path product;  // files to publish, laid out as the install folder
  std::filesystem::path repository;
  std::filesystem::path secretKey;

  static std::filesystem::path tool(const char* name);  // a built program of the product
  static std::string readText(const std::filesystem::path& file);
  static void writeText(const std::filesystem::path& file, const std::string& text);
  // A signature file with `count` identifiers starting at `first`, padded to at least `bytes`.
  static std::string signatureFile(int first, int count, std::size_t bytes = 0);
  // orvan-publish publish with the test key (and extra options); its exit code.
  int publish(const std::vector<std::string>& extra = {}, const std::filesystem::path& key = {});
  void setServer(const std::string& address);
  void setDword(const char* name, std::uint32_t value);
  // The files of the install folder that are not the product's (left-overs of a failed run).
  std::vector<std::string> strayFiles() const;
};
