// Programs the resident protection blocked (made by the simulator through a running resident
// monitor) are offered in the renamed-file dialog, sent through the real console to a real
// SMTP server, and no longer offered afterwards.
#include "ChildProcess.h"
#include "SmtpSink.h"
#include "grid/RSGrid.h"
#include "grid/RSGridItem.h"
#include "pages/ConsoleContext.h"
#include "pages/PageTable.h"
#include "platform/registry.h"
#include "product_config.h"
#include "services/AlertWindows.h"
#include "services/ProductEnvironment.h"
#include "shell/Main.h"
#include "submission/FormSelRen.h"
#include "submission/FrameSelArchivosSOS.h"
#include "temp_machine.h"
#include "test_paths.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QPushButton>
#include <QTimer>

#include <chrono>
#include <csignal>
#include <thread>

namespace fs = std::filesystem;

namespace {

// Files copied from the built product into a private install folder; SetUp fails at the first one
// missing and names it.
const char* const kInstalledFiles[] = {"Aovxdwin",  "OrvSimulator",      "ORVCNTRS.so", "HealthChk.so",
                                       "ZirCfg.so", "ZirCfgDefault.dat", "GuardApi.so", "ZIRSCAN.so"};

// Writes one string under the product's machine-wide key, creating the key when absent; an ASSERT
// inside a void helper only returns from the helper, so the caller goes on after a failure.
void setProductString(const std::string& name, const std::string& value) {
  platform::RegKey key;
  ASSERT_EQ(platform::RegKey::create(platform::RegRoot::LocalMachine, kProductRegKey, key), platform::kSuccess);
  ASSERT_EQ(key.writeString(name, value), platform::kSuccess);
}

// The rows the renamed-file dialog offers as the file selection page opens it.
std::vector<std::string> offeredRows(PageServices& services) {
  // The dialog is built the way the file selection page builds it, and Fill loads its rows; the
  // text of column 0 of each row is taken as the offered path.
  TFormSelRen dialog(nullptr, false, kAllSubmissionSources, services);
  dialog.Fill({});
  std::vector<std::string> rows;
  for (int i = 0; i < dialog.RowCount(); ++i)
    rows.push_back(dialog.Grid()->ObtenerItem(i)->ObtenerTexto(0).toStdString());
  return rows;
}

class BlockedProgramsSubmissionTest : public TempMachineTest {
 protected:
  void SetUp() override {
    alerts::AnswerBoxes({IDOK});
    // The space in the folder name makes every path handed to the product contain one.
    install = machine.scratch() / "install folder";
    fs::create_directories(install);
    for (const char* name : kInstalledFiles) {
      ASSERT_TRUE(fs::exists(productDir() / name)) << name;
      fs::copy_file(productDir() / name, install / name);
    }
    std::string error;
    ASSERT_TRUE(config.open(install, error)) << error;
    ASSERT_TRUE(config.setAndSave(0x2003, 0x70001, 1));  // the unknown-threat protection on
    context.installDir = install.string() + "/";
    for (int id = 1; id <= 7; ++id) context.branding[id] = QStringLiteral("Brand%1").arg(id);
    setProductString("Version", "7.1.2");
  }
  void TearDown() override {
    // A pid above zero means simulateBlockedPrograms started the monitor; SIGKILL and a 5-second
    // wait keep a hung monitor from outliving the test.
    if (monitor.pid() > 0) {
      monitor.kill(SIGKILL);
      monitor.wait(5000);
    }
    alerts::TakeAutoAnsweredBoxes();
    alerts::StopAnsweringBoxes();
  }
  // Starts the monitor and has it block `count` unknown threats.
  void simulateBlockedPrograms(int count) {
    // The monitor must be running before the simulator can report blocks through it.
    ASSERT_TRUE(monitor.start(install / "Aovxdwin", {}));
    int code = -1;
    std::string output;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < deadline) {
      code = runProgram(install / "OrvSimulator", {"/Kind:unknown", "/Count:" + std::to_string(count), "/Interval:0"},
                        &output);
      // Exit code 3 means the simulator could not reach the monitor yet, so it is rerun every 100
      // ms for up to 10 s; any other code ends the loop at once, and only 0 passes below.
      if (code != 3) break;  // 3: the monitor is not up yet
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    // If the deadline passes while the code is still 3, this fails and prints the simulator's
    // output.
    ASSERT_EQ(code, 0) << output;
  }

  fs::path install;
  ConsoleContext context;
  ProductConfig config;
  ChildProcess monitor;
};

TEST_F(BlockedProgramsSubmissionTest, BlockedProgramsAreOfferedSentAndThenNoLongerOffered) {
  SmtpSink sink(machine.scratch() / "mail");
  // The lab relay points at the local sink, so the real send below is delivered there.
  setProductString("LabRelay", sink.Address());
  // ASSERT_NO_FATAL_FAILURE stops the test when an assertion inside the helper failed, which the
  // helper's own early return cannot do.
  ASSERT_NO_FATAL_FAILURE(simulateBlockedPrograms(2));

  TFormMain window(context);
  std::vector<std::string> offered;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  // The monitor records blocked programs on its own schedule, so the dialog is rebuilt every 100
  // ms until both rows appear or 10 s pass.
  while (offered.size() < 2 && std::chrono::steady_clock::now() < deadline) {
    offered = offeredRows(window.Services());
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  ASSERT_EQ(offered.size(), 2u);
  // Each offered path is expected to name one of the simulator's sample files.
  for (const std::string& path : offered) EXPECT_NE(path.find("sample-"), std::string::npos) << path;

  // A file submission session with a sender address is started before the files page is shown, so
  // the later send has both.
  window.Services().Submission().Start(SubmissionSession::kFileSubmission);
  window.Services().Submission().senderAddress = "ana@example.org";
  ASSERT_TRUE(window.ShowPage(Page::SubmissionFiles));
  auto* page = qobject_cast<TFrameSelArchivosSOS*>(window.PageFrame(Page::SubmissionFiles));
  ASSERT_NE(page, nullptr);
  // AddSuspiciousFiles opens the dialog modally and waits in its own event loop, so the choice is
  // scheduled beforehand: after 100 ms the timer finds the modal dialog, selects rows 0 to
  // RowCount - 1 and presses accept. The assertion inside the lambda only ends the lambda.
  QTimer::singleShot(100, [] {
    auto* dialog = qobject_cast<TFormSelRen*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    dialog->Grid()->SeleccionarRango(0, dialog->RowCount() - 1, true);
    dialog->findChild<QPushButton*>(QStringLiteral("ButtonAceptar"))->click();
  });
  page->AddSuspiciousFiles();
  // The page keeps the accepted rows in the order the dialog offered them.
  EXPECT_EQ(page->Paths(), offered);
  page->findChild<QPushButton*>(QStringLiteral("ButtonSiguiente"))->click();
  // Next leads to the progress page, and Send there is expected to finish on the OK page once the
  // exchange with the sink is done.
  ASSERT_EQ(window.CurrentPage(), Page::SubmissionProgress);
  window.PageFrame(Page::SubmissionProgress)->findChild<QPushButton*>(QStringLiteral("ButtonEnviar"))->click();
  ASSERT_EQ(window.CurrentPage(), Page::SubmissionOk);

  // An empty path means the sink received no first message.
  const fs::path message = sink.WaitForMessage(1);
  ASSERT_FALSE(message.empty());
  // The sink keeps each attachment next to the message under the attachment's name; the store is
  // searched as raw bytes for each program's file name.
  const std::string store = ReadWholeFile(message.string() + ".att.Almacen.pz");
  for (const std::string& path : offered)  // each program is stored under its own name
    EXPECT_NE(store.find(fs::path(path).filename().string()), std::string::npos) << path;
  // Sent programs carry their time sent now: the dialog offers nothing more.
  EXPECT_TRUE(offeredRows(window.Services()).empty());
}

}  // namespace
