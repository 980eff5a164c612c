// The update engine through its ordinals, against repositories made by orvan-publish and
// served from a file address, a loopback HTTP server and an authenticating proxy.
#include "Keys.h"
#include "Manifest.h"
#include "UpdateTestKit.h"
#include "case_names.h"
#include "test_paths.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <fstream>
#include <ostream>
#include <thread>

namespace fs = std::filesystem;

namespace {

std::string httpBase(const Peer& server, const char* mode = "ok") {
  return "http://127.0.0.1:" + std::to_string(server.port()) + "/" + mode;
}

class UpdateEngineRunTest : public UpdateTest {};

TEST_F(UpdateEngineRunTest, InstallsAPublishedUpdateAndReportsItsFigures) {
  EngineBinding engine(install);
  ASSERT_TRUE(engine.ready());
  std::int32_t newCount = -1, total = -1;
  std::string date;
  // Before any run these are the shipped file's figures: 10 identifiers, none new, and a
  // 10-character date.
  EXPECT_EQ(engine.signatureData(newCount, total, date), 0);  // the shipped file's figures
  EXPECT_EQ(total, 10);
  EXPECT_EQ(newCount, 0);
  EXPECT_EQ(date.size(), 10u);

  const auto first = engine.run();
  ASSERT_EQ(first.run, QXUPDATE_RUN_FINISHED);
  EXPECT_EQ(first.record.signatureStatus, QXUPDATE_UPDATED);
  EXPECT_EQ(first.record.helpStatus, QXUPDATE_UPDATED);
  EXPECT_EQ(first.record.programStatus, QXUPDATE_PROGRAM_NONE);
  EXPECT_EQ(first.record.component4Status, QXUPDATE_COMPONENT_NONE);
  EXPECT_EQ(first.news, "https://news.example/update");
  EXPECT_EQ(readText(install / "Orv.sig"), readText(product / "Orv.sig"));
  EXPECT_EQ(readText(install / "HTML" / "Help_sp.htm"), readText(product / "HTML" / "Help_sp.htm"));
  EXPECT_EQ(engine.signatureData(newCount, total, date), 0);
  EXPECT_EQ(total, 15);
  EXPECT_EQ(newCount, 15);  // the repository had no earlier signature file
  // The versions are those of the published product, checked after the first install.
  EXPECT_EQ(engine.programVersion(), "2.0.0.1");
  EXPECT_EQ(engine.helpVersion(), "2.0.0.2");
  EXPECT_TRUE(strayFiles().empty());

  // Nothing new: every status keeps its preset.
  const auto again = engine.run();
  // A run that finds nothing new leaves every status at its "none" preset.
  EXPECT_EQ(again.record.signatureStatus, QXUPDATE_SIGNATURES_NONE);
  EXPECT_EQ(again.record.helpStatus, QXUPDATE_HELP_NONE);

  // A second publication: only the changed signature file is fetched.
  writeText(product / "Orv.sig", signatureFile(1000, 22));
  // The --date option sets the date the engine reports for the second publication.
  ASSERT_EQ(publish({"--date", "2026-01-02"}), 0);
  const auto second = engine.run();
  EXPECT_EQ(second.record.signatureStatus, QXUPDATE_UPDATED);
  EXPECT_EQ(second.record.helpStatus, QXUPDATE_HELP_NONE);
  EXPECT_EQ(second.news, "");
  EXPECT_EQ(engine.signatureData(newCount, total, date), 0);
  // 22 identifiers now against 15 before gives 7 new.
  EXPECT_EQ(newCount, 7);
  EXPECT_EQ(total, 22);
  EXPECT_EQ(date, "2026-01-02");
}

TEST_F(UpdateEngineRunTest, OverHttpFromALoopbackServer) {
  Peer server("update_server.py", {repository.string()});
  ASSERT_GT(server.port(), 0);
  setServer(httpBase(server));
  EngineBinding engine(install);
  const auto result = engine.run();
  EXPECT_EQ(result.record.signatureStatus, QXUPDATE_UPDATED);
  EXPECT_EQ(readText(install / "Orv.sig"), readText(product / "Orv.sig"));
}

// Each fault leaves the installed product as it was and nothing half-written behind.
struct Fault {
  // name picks the arrangement in arrange and names the instance; expected is compared with the
  // run's worst status.
  const char* name;
  std::int32_t expected;
};
void PrintTo(const Fault& fault, std::ostream* out) { *out << fault.name << ", status " << fault.expected; }

class UpdateEngineFaultTest : public UpdateTest, public ::testing::WithParamInterface<Fault> {
 protected:
  // Arranges the fault; the server's base address, or empty for the repository's file address.
  std::string arrange(const std::string& fault, std::optional<Peer>& server) {
    // The peer is placed in the caller's optional so it outlives arrange and keeps serving during
    // the run.
    auto http = [&](const char* mode) {
      server.emplace("update_server.py", std::vector<std::string>{repository.string()});
      return httpBase(*server, mode);
    };
    const fs::path manifest = repository / "manifest";
    if (fault == "tampered manifest") {
      std::string text = readText(manifest);
      // "total\t15" is 8 characters, replaced by "total\t99" of the same length, so only the
      // signed content differs.
      text.replace(text.find("total\t15"), 8, "total\t99");
      writeText(manifest, text);
    } else if (fault == "truncated manifest") {
      const std::string text = readText(manifest);
      writeText(manifest, text.substr(0, text.size() / 2));
    } else if (fault == "wrong key") {
      // A second key pair is made and the repository is republished with it, while the install
      // still trusts only the test key's public half.
      const fs::path other = machine.scratch() / "keys" / "other.key";
      runProgram(
          {tool("orvan-publish").string(), "keygen", other.string(), (machine.scratch() / "other.pub").string()});
      fs::remove_all(repository);
      publish({}, other);
    } else if (fault == "tampered file") {
      std::string text = readText(repository / "files" / "Orv.sig");
      // Flipping the lowest bit of the second-to-last byte keeps the size and changes the content.
      text[text.size() - 2] ^= 1;
      writeText(repository / "files" / "Orv.sig", text);
    } else if (fault == "truncated file") {
      const std::string text = readText(repository / "files" / "Orv.sig");
      writeText(repository / "files" / "Orv.sig", text.substr(0, text.size() - 5));
    } else if (fault == "unknown file") {
      // A correctly signed manifest naming a file outside the product.
      std::string text = readText(manifest);
      // The manifest is re-signed with the test key after the line naming "../evil" is added, so
      // the signature check passes and only the file's name can get it refused.
      text += "file\tsignatures\t../evil\t1\t" + std::string(64, '0') + "\n";
      writeText(manifest, text);
      std::string why;
      const auto key = qxupdate::readSecretKey(secretKey, why);
      writeText(repository / "manifest.sig", qxupdate::signatureText(qxupdate::sign(text, *key)));
    } else if (fault == "missing repository") {
      // Under the "ok" base, a path the server does not hold.
      return http("ok") + "/nothing-here";
    } else if (fault == "server error") {
      return http("e500");
    } else if (fault == "file not found") {
      return http("e404");
    } else if (fault == "closed early") {
      return http("early");
    } else if (fault == "stalled") {
      // A 1 s stall limit keeps the run well inside the test's 30 s bound.
      setDword("UpdateStallSeconds", 1);
      return http("stall");
    } else if (fault == "refused") {
      // A server is started only to learn a free port and then stopped, so nothing listens there
      // and the connection is refused.
      server.emplace("update_server.py", std::vector<std::string>{repository.string()});
      const int port = server->port();
      server.reset();
      return "http://127.0.0.1:" + std::to_string(port);
    } else if (fault == "no server") {
      // A scheme other than file and http, for which QXUPDATE_ERR_NO_SERVER is expected.
      return "ftp://example.invalid/";
    } else if (fault == "missing key") {
      fs::remove(install / "OrvUpdate.pub");
    } else if (fault == "read-only install folder") {
      // All write permission comes off the install folder; the test gives owner_all back after the
      // run so the folder can be cleaned up.
      fs::permissions(install, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                      fs::perm_options::remove);
    }
    // Faults that change only the repository or the install keep the repository's file address.
    return "file://" + repository.string();
  }
};

TEST_P(UpdateEngineFaultTest, LeavesTheOldProductIntact) {
  const Fault fault = GetParam();
  const std::string oldSignatures = readText(install / "Orv.sig");
  const std::string oldHelp = readText(install / "HTML" / "Help_sp.htm");
  std::optional<Peer> server;
  setServer(arrange(fault.name, server));
  EngineBinding engine(install);
  ASSERT_TRUE(engine.ready());
  const auto started = std::chrono::steady_clock::now();
  const auto result = engine.run();
  // Every fault, including the stall, must end the run within 30 s.
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(30));
  // Restored before the first ASSERT, so an early return still leaves the folder writable.
  fs::permissions(install, fs::perms::owner_all, fs::perm_options::add);
  ASSERT_EQ(result.run, QXUPDATE_RUN_FINISHED);
  // The signature status counts unless it is "none"; then the help status is compared instead.
  const std::int32_t worst = result.record.signatureStatus != QXUPDATE_SIGNATURES_NONE ? result.record.signatureStatus
                                                                                       : result.record.helpStatus;
  EXPECT_EQ(worst, fault.expected);
  EXPECT_EQ(readText(install / "Orv.sig"), oldSignatures);
  EXPECT_EQ(readText(install / "HTML" / "Help_sp.htm"), oldHelp);
  EXPECT_EQ(strayFiles(), std::vector<std::string>{});
  // No Installed.manifest appears after a failed run.
  EXPECT_FALSE(fs::exists(install / "Updates" / "Installed.manifest"));
}

// CaseName turns names with spaces and hyphens into valid gtest instance names.
INSTANTIATE_TEST_SUITE_P(
    Faults, UpdateEngineFaultTest,
    ::testing::Values(Fault{"tampered manifest", QXUPDATE_ERR_BAD_SIGNATURE},
                      Fault{"truncated manifest", QXUPDATE_ERR_BAD_SIGNATURE},
                      Fault{"wrong key", QXUPDATE_ERR_BAD_SIGNATURE}, Fault{"tampered file", QXUPDATE_ERR_BAD_FILE},
                      Fault{"truncated file", QXUPDATE_ERR_BAD_FILE}, Fault{"unknown file", QXUPDATE_ERR_UNKNOWN_FILE},
                      Fault{"missing repository", 404}, Fault{"server error", 500}, Fault{"file not found", 404},
                      Fault{"closed early", QXUPDATE_NET_CONNECTION_ABORTED}, Fault{"stalled", QXUPDATE_NET_TIMEOUT},
                      Fault{"refused", QXUPDATE_NET_CANNOT_CONNECT}, Fault{"no server", QXUPDATE_ERR_NO_SERVER},
                      Fault{"missing key", QXUPDATE_ERR_NO_KEY},
                      Fault{"read-only install folder", QXUPDATE_ERR_NO_PERMISSION}),
    [](const ::testing::TestParamInfo<Fault>& fault) { return CaseName(fault.param.name); });

TEST_F(UpdateEngineRunTest, RefusesAnOlderPublicationThanTheInstalledOne) {
  // The repository is copied before the republication, so the copy holds an older publication than
  // the one about to be installed.
  const fs::path older = machine.scratch() / "older repository";
  fs::copy(repository, older, fs::copy_options::recursive);
  writeText(product / "Orv.sig", signatureFile(1000, 30));
  ASSERT_EQ(publish(), 0);
  EngineBinding engine(install);
  ASSERT_EQ(engine.run().record.signatureStatus, QXUPDATE_UPDATED);
  const std::string installed = readText(install / "Orv.sig");
  setServer("file://" + older.string());
  EXPECT_EQ(engine.run().record.signatureStatus, QXUPDATE_ERR_OLDER_VERSION);
  EXPECT_EQ(readText(install / "Orv.sig"), installed);
}

TEST_F(UpdateEngineRunTest, FullDiskLeavesTheOldFiles) {
  // The engine runs in a child whose file size limit stops the download's writes (EFBIG).
  writeText(product / "Orv.sig", signatureFile(1000, 15, 3u << 20));
  ASSERT_EQ(publish(), 0);
  const std::string old = readText(install / "Orv.sig");
  std::string output;
  // A 1 MiB file size limit against a 3 MiB signature file; the helper itself still exits with 0.
  EXPECT_EQ(runProgram({UPDATE_HELPER, "engine", install.string(), "--fsize", std::to_string(1u << 20)}, &output), 0);
  EXPECT_EQ(output, "44 12 44\n");  // both files waited to be written
  EXPECT_EQ(readText(install / "Orv.sig"), old);
  EXPECT_EQ(strayFiles(), std::vector<std::string>{});
}

TEST_F(UpdateEngineRunTest, ThroughAProxyThatAsksForBasicAuthentication) {
  Peer server("update_server.py", {repository.string()});
  const fs::path log = machine.scratch() / "proxy.log";
  Peer proxy("auth_proxy.py", {"updater", "s3cret pass", log.string()});
  setServer(httpBase(server));
  EngineBinding engine(install);
  // The store library is loaded in this process to write the settings; proxyChanged makes the
  // engine pick up each change.
  platform::ModuleHandle store = platform::loadLibrary((install / "ZirCfg.so").string());
  auto setDword = platform::resolveAs<ZirCFG_SetDWORD_Fn>(store, "ZirCFG_SetDWORD");
  auto setString = platform::resolveAs<ZirCFG_SetString_Fn>(store, "ZirCFG_SetString");
  // The proxy's loopback address and port are written to the store; the engine's requests go
  // through it.
  setDword(0, 1, 0x40001, 1);
  setString(0, 1, 0x48003, "127.0.0.1");
  setDword(0, 1, 0x40002, static_cast<std::uint32_t>(proxy.port()));

  // Without credentials, then with a wrong password: the proxy's 407.
  engine.proxyChanged();
  EXPECT_EQ(engine.run().record.signatureStatus, 407);
  // Credentials are stored with the wrong password; the proxy answers 407 again.
  setDword(0, 1, 0x40003, 1);
  setString(0, 1, 0x48004, "updater");
  setString(0, 1, 0x48005, "wrong");
  engine.proxyChanged();
  EXPECT_EQ(engine.run().record.signatureStatus, 407);
  // The two refused runs left no proxy log.
  EXPECT_FALSE(fs::exists(log));

  setString(0, 1, 0x48005, "s3cret pass");
  engine.proxyChanged();
  EXPECT_EQ(engine.run().record.signatureStatus, QXUPDATE_UPDATED);
  EXPECT_EQ(readText(install / "Orv.sig"), readText(product / "Orv.sig"));
  // The log shows both requests made through the proxy under the "ok" base, and nowhere the
  // password's text.
  const std::string seen = readText(log);
  EXPECT_NE(seen.find("/ok/manifest"), std::string::npos);
  EXPECT_NE(seen.find("/ok/files/Orv.sig"), std::string::npos);
  EXPECT_EQ(seen.find("s3cret"), std::string::npos);
  platform::freeLibrary(store);
}

TEST_F(UpdateEngineRunTest, AnAutomaticRunIsBusyUntilStopped) {
  writeText(product / "Orv.sig", signatureFile(1000, 15, 1u << 20));
  ASSERT_EQ(publish(), 0);
  Peer server("update_server.py", {repository.string()});
  setServer(httpBase(server, "stall"));
  EngineBinding engine(install);
  EngineBinding::Result automatic;
  // automatic is written by the worker and read only after join.
  std::thread worker([&] { automatic = engine.run(QXUPDATE_RUN_AUTOMATIC); });
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  // Waits up to 10 s for the automatic run to take the lock.
  while (!engine.busy() && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_TRUE(engine.busy());
  // An on-demand run started while the automatic one holds the lock is refused at once.
  EXPECT_EQ(engine.run().run, QXUPDATE_RUN_AUTOMATIC_RUNNING);
  const auto stopAsked = std::chrono::steady_clock::now();
  engine.stop();
  worker.join();
  // stop must make the worker's run end within 5 s, reported as a finished run with a cancelled
  // signature status.
  EXPECT_LT(std::chrono::steady_clock::now() - stopAsked, std::chrono::seconds(5));
  EXPECT_EQ(automatic.run, QXUPDATE_RUN_FINISHED);
  EXPECT_EQ(automatic.record.signatureStatus, QXUPDATE_ERR_CANCELLED);
  EXPECT_FALSE(engine.busy());
  // No Stop.req is left in the Updates folder after the run ends.
  EXPECT_FALSE(fs::exists(install / "Updates" / "Stop.req"));
  EXPECT_EQ(strayFiles(), std::vector<std::string>{});
}

TEST_F(UpdateEngineRunTest, FailureTextsShowOnlyWebAddresses) {
  EngineBinding engine(install);
  std::string message, address;
  // With a file address the result is 1 and the address stays empty.
  EXPECT_EQ(engine.failureText(404, message, address), 1);  // a file address is not shown
  EXPECT_FALSE(message.empty());
  EXPECT_EQ(address, "");
  setServer("https://updates.example/repo");
  // A web address gives result 2 and is returned as the address.
  EXPECT_EQ(engine.failureText(404, message, address), 2);
  EXPECT_EQ(address, "https://updates.example/repo");
  EXPECT_EQ(engine.failureText(407, message, address), 1);
  EXPECT_NE(message.find("proxy"), std::string::npos);
  // For code 33 the message carries the number.
  EXPECT_EQ(engine.failureText(33, message, address), 1);
  EXPECT_NE(message.find("33"), std::string::npos);
}

TEST_F(UpdateEngineRunTest, RejectsABadRecord) {
  EngineBinding engine(install);
  QXUPDATE_ACTUALIZACION_DATA record{};
  // The size field is set to 107.
  record.size = 100 + 7;
  record.kind = QXUPDATE_RUN_ON_DEMAND;
  auto run =
      platform::resolveAs<QXUPDATE_Run_Fn>(platform::loadLibrary((install / "QXUPDATE.so").string()), "Ordinal_112");
  EXPECT_EQ(run(engine.object(), &record), QXUPDATE_RUN_BAD_RECORD);
  EXPECT_EQ(run(nullptr, &record), QXUPDATE_RUN_BAD_RECORD);
}

TEST_F(UpdateEngineRunTest, VulnerabilityCheckFindsFilesOthersMayChange) {
  EngineBinding engine(install);
  // The folder is set to 755 and group and others lose write on every entry, so the check starts
  // at zero findings.
  fs::permissions(install, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                               fs::perms::others_read | fs::perms::others_exec);
  for (const auto& entry : fs::recursive_directory_iterator(install))
    fs::permissions(entry.path(), fs::perms::group_write | fs::perms::others_write, fs::perm_options::remove);
  EXPECT_EQ(engine.vulnerabilities(), 0);
  fs::permissions(install / "Orv.sig", fs::perms::others_write, fs::perm_options::add);
  // Others' write on one file gives one finding.
  EXPECT_EQ(engine.vulnerabilities(), 1);
}

}  // namespace
