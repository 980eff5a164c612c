// The resident monitor records its switches and the simulator fills the report, as real
// processes in their own machine and install folder; the console's binding reads the events
// back and turns them into rows.
#include "interfaces/ResidentMonitor.h"
#include "interfaces/ZirCfg.h"
#include "platform/folders.h"
#include "platform/library.h"
#include "platform/registry.h"
#include "platform/windows.h"
#include "product_config.h"
#include "report/ReportDates.h"
#include "report/ReportEventList.h"
#include "report/ReportRows.h"
#include "report/ScanControl.h"
#include "temp_machine.h"
#include "test_paths.h"

#include <gtest/gtest.h>
#include <QProcess>

#include <chrono>
#include <set>
#include <thread>

namespace fs = std::filesystem;

namespace {

// The five files are copied so the processes run from a fresh install folder rather than from the
// product folder.
const char* const kInstalledFiles[] = {"Aovxdwin", "OrvSimulator", "ZIRSCAN.so", "ZirCfg.so", "ZirCfgDefault.dat"};

class ReportRecordingTest : public TempMachineTest {
 protected:
  void SetUp() override {
    // The folder name holds a space, so every path passed on must survive it.
    install = machine.scratch() / "install folder";
    fs::create_directories(install);
    for (const char* name : kInstalledFiles) fs::copy_file(productDir() / name, install / name);
    platform::RegKey key;
    ASSERT_EQ(platform::RegKey::create(platform::RegRoot::LocalMachine,
                                       "SOFTWARE\\Orvan Software\\Orvan Antivirus Base", key),
              platform::kSuccess);
    // The language written here is also the one ReportDateValue is given when dates are checked.
    ASSERT_EQ(key.writeDword("Language", language), platform::kSuccess);
    ASSERT_EQ(ScanControl::Load((install.string() + "/").c_str()), 0);
    // RecordCallback stores each record that ReadReport delivers into events.
    report = ScanControl::CreateReportObject(&ReportEventList::RecordCallback, &events);
    ASSERT_NE(report, nullptr);
  }
  void TearDown() override {
    ScanControl::FreeReportObject(report);
    // A monitor still running after a failed test is killed so it does not outlive the fixture.
    if (monitor.state() != QProcess::NotRunning) {
      monitor.kill();
      monitor.waitForFinished(5000);
    }
  }

  // Starts the monitor and waits for its window.
  void startMonitor() {
    monitor.start(QString::fromStdString((install / "Aovxdwin").string()), {});
    ASSERT_TRUE(monitor.waitForStarted(30000));
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    // This polls every 25 ms for up to 30 s, because the window appears some time after the
    // process has started.
    while (monitorWindow == 0 && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(25));
      monitorWindow = platform::findWindow(kAovxdWindowClass, kAovxdWindowCaption);
    }
    ASSERT_NE(monitorWindow, 0u);
    // The command message is registered by name; its id is what post(command, ...) sends.
    command = platform::registerWindowMessage(kZirCommandMessageName);
    ASSERT_NE(command, 0u);
  }

  // Closes the monitor; it follows its messages in order, so everything posted before has
  // been handled when it ends.
  void closeMonitor() {
    ASSERT_TRUE(platform::postMessage(monitorWindow, kAovxdMsgClose, 0, 0));
    ASSERT_TRUE(monitor.waitForFinished(60000));
  }

  void post(std::uint32_t message, std::uint64_t wParam, std::uint64_t lParam = 0) {
    // Only the posting is checked. The monitor handles the message later, which is why the tests
    // read with waitForEvents or after closeMonitor.
    ASSERT_TRUE(platform::postMessage(monitorWindow, message, wParam, lParam));
  }

  // Reads the report until it holds at least `count` events or a generous time has passed.
  int waitForEvents(int count) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    int read = readAll();
    // The report is read in full every 50 ms. On timeout the last count is returned and the
    // caller's comparison fails.
    while (read < count && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      read = readAll();
    }
    return read;
  }

  // Writes one switch into the install folder's configuration store, as the console does.
  void setSwitch(std::uint32_t group, std::uint32_t value, std::uint32_t on) {
    // The configuration store is opened once per test, on the first switch, and then kept open.
    if (!config.isOpen()) {
      std::string error;
      ASSERT_TRUE(config.open(install, error)) << error;
    }
    ASSERT_TRUE(config.setAndSave(group, value, on));
  }

  std::optional<ReportRow> row(std::size_t index) const {
    // Only the event and date labels are given, with product id 0. index must be below the number
    // of events from the last read.
    const ReportRowContext context({QString(), QStringLiteral("Evento"), QString(), QStringLiteral("Fecha"), QString()},
                                   0);
    return ConvertReportEvent(*events.Events()[index], context);
  }

  int readAll() {
    // Emptying the list first makes events hold exactly the records of this read.
    events.Clear();
    return ScanControl::ReadReport(report, 0);
  }

  fs::path install;
  // Language 1 is the default; the simulator test switches between 1 and 0.
  std::uint32_t language = 1;
  ReportEventList events;
  void* report = nullptr;
  QProcess monitor;
  platform::WindowHandle monitorWindow = 0;
  std::uint32_t command = 0;
  ProductConfig config;
};

struct ExpectedActivation {
  const char* event;
  const char* protection;
};

void expectActivation(const std::optional<ReportRow>& row, const ExpectedActivation& expected) {
  ASSERT_TRUE(row.has_value());
  EXPECT_EQ(row->texts[1], QString::fromUtf8(expected.event));
  EXPECT_EQ(row->texts[2], QString::fromUtf8(expected.protection));
  EXPECT_EQ(row->texts[4], QStringLiteral("Correcta"));
}

TEST_F(ReportRecordingTest, MonitorRecordsItsResidentSwitches) {
  monitor.start(QString::fromStdString((install / "Aovxdwin").string()), {});
  ASSERT_TRUE(monitor.waitForStarted(5000));
  platform::WindowHandle window = 0;
  for (int i = 0; i < 200 && window == 0; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(25));
    window = platform::findWindow(kAovxdWindowClass, kAovxdWindowCaption);
  }
  ASSERT_NE(window, 0u);
  // Right after start, the report is still empty.
  EXPECT_EQ(readAll(), 0);
  ASSERT_TRUE(platform::postMessage(window, kAovxdMsgSwitchResident, kAovxdResidentOff, 0));
  ASSERT_TRUE(platform::postMessage(window, kAovxdMsgSwitchResident, kAovxdResidentOff, 0));  // no change
  ASSERT_TRUE(platform::postMessage(window, kAovxdMsgSwitchResident, kAovxdResidentOn, 0));
  ASSERT_TRUE(platform::postMessage(window, kAovxdMsgClose, 0, 0));
  ASSERT_TRUE(monitor.waitForFinished(10000));

  // Three switches give two events, because the second off changes nothing and is not recorded.
  ASSERT_EQ(readAll(), 2);
  const ReportRowContext context({QString(), QStringLiteral("Evento"), QString(), QStringLiteral("Fecha"), QString()},
                                 0);
  const char* expected[] = {"Desactivación", "Activación"};
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    const ReportEvent& event = *events.Events()[std::size_t(i)];
    EXPECT_EQ(event.type(), 11u);
    std::optional<ReportRow> row = ConvertReportEvent(event, context);
    ASSERT_TRUE(row.has_value());
    EXPECT_EQ(row->texts[1], QString::fromUtf8(expected[i]));
    EXPECT_EQ(row->texts[2], QString::fromUtf8("Protección automática antivirus"));
    EXPECT_EQ(row->texts[4], QStringLiteral("Correcta"));
    // A date that parses to a positive value in the chosen language counts as well formed.
    EXPECT_GT(ReportDateValue(row->texts[3], int(language)), 0) << row->texts[3].toStdString();
  }
}

TEST_F(ReportRecordingTest, MonitorRecordsEveryProtectionWhoseSwitchChanges) {
  ASSERT_NO_FATAL_FAILURE(startMonitor());
  EXPECT_EQ(readAll(), 0) << "starting records nothing";

  // Each switch is first written to the configuration and then announced to the monitor. Waiting
  // after each change fixes the order of the recorded events.
  ASSERT_NO_FATAL_FAILURE(setSwitch(0x2006, 0xA0001, 0));
  ASSERT_NO_FATAL_FAILURE(post(command, kZirCmdSwitchedOff, 10));
  ASSERT_EQ(waitForEvents(1), 1);
  ASSERT_NO_FATAL_FAILURE(setSwitch(0x2003, 0x70001, 0));
  ASSERT_NO_FATAL_FAILURE(post(command, kZirCmdSwitchedOff, 1));
  ASSERT_EQ(waitForEvents(2), 2);
  ASSERT_NO_FATAL_FAILURE(post(command, kZirCmdSwitchedOff, 1));  // nothing changed
  ASSERT_NO_FATAL_FAILURE(post(kAovxdMsgSettingsChanged, 0));     // nor here
  ASSERT_NO_FATAL_FAILURE(setSwitch(0x2006, 0xA0001, 1));
  ASSERT_NO_FATAL_FAILURE(post(command, kZirCmdSwitchedOn, 16));
  ASSERT_NO_FATAL_FAILURE(closeMonitor());

  // The last activation is posted just before closing, so it is only certain to be recorded once
  // the monitor has ended.
  ASSERT_EQ(readAll(), 3);
  const ExpectedActivation expected[] = {
      {"Desactivación", "Protección automática firewall"},
      {"Desactivación", "Protección automática antivirus"},
      {"Activación", "Protección automática firewall"},
  };
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(events.Events()[i]->type(), 11u);
    expectActivation(row(i), expected[i]);
  }
  EXPECT_EQ(events.Events()[1]->source(), 7u) << "an unknown-threat technology";
}

// Each simulated block must yield one row with its object text, Bloqueado, and the reporting
// protection in the detail.
TEST_F(ReportRecordingTest, MonitorRecordsTheThreatsItBlocks) {
  const std::string sample =
      (platform::specialFolder(platform::SpecialFolder::Personal) / kAovxdSampleFolder / "sample-5.exe").string();
  struct Case {
    AovxdBlockKind kind;
    const char* event;
    std::string object;
    const char* protection;
  } cases[] = {
      {kBlockVirus, "Virus detectado: W32/Netsky.P",
       "Ubicación: C:\\Documents and Settings\\ana\\Mis documentos\\factura.pdf.exe",
       "Protección automática antivirus"},
      {kBlockSpyware, "Spyware detectado: Spy/Gator", "Ubicación: C:\\Program Files\\Gator\\gator.exe",
       "Protección automática antivirus"},
      {kBlockUnknownThreat, "Programa sospechoso detectado", "Archivo: " + sample, "Protección automática antivirus"},
      {kBlockAttack, "Ataque de escaneo de puertos", "IP de origen: 10.0.3.66", "Protección automática firewall"},
      {kBlockPhishing, "Riesgo de seguridad detectado: Phishing/BancaFalsa",
       "Ubicación: http://banca-en-linea.example.com/acceso", "Protección automática antivirus"},
      {kBlockDialer, "Dialer detectado: Dialer/Premium", "Ubicación: C:\\WINDOWS\\Temp\\conectar.exe",
       "Protección automática antivirus"},
      {kBlockJoke, "Joke detectado: Joke/Bloop", "Ubicación: C:\\Documents and Settings\\ana\\Escritorio\\bloop.exe",
       "Protección automática antivirus"},
      {kBlockVulnerability, "Posible intrusión bloqueada: desbordamiento de buffer",
       "Programa atacado: C:\\Program Files\\Mail\\mail.exe", "Protección automática antivirus"},
  };
  ASSERT_NO_FATAL_FAILURE(startMonitor());
  for (const Case& c : cases) {
    // The unknown-threat block carries 5 in bits 8 to 15 alongside its kind, matching the
    // sample-5.exe path expected for it.
    const std::uint64_t argument = c.kind == kBlockUnknownThreat ? c.kind | (5u << 8) : c.kind;
    ASSERT_NO_FATAL_FAILURE(post(command, kZirCmdSimulateBlock, argument));
  }
  // Blocks of switched-off protections are not counted and not recorded.
  ASSERT_NO_FATAL_FAILURE(post(kAovxdMsgSwitchResident, kAovxdResidentOff));
  ASSERT_NO_FATAL_FAILURE(post(command, kZirCmdSimulateBlock, kBlockVirus));
  ASSERT_NO_FATAL_FAILURE(post(command, kZirCmdSimulateBlock, kBlockJoke));
  // The resident switch-off is itself recorded, hence one event more than the cases; the two
  // blocks after it add none.
  ASSERT_EQ(waitForEvents(int(std::size(cases)) + 1), int(std::size(cases)) + 1);
  // Switching off through the configuration and command 12 records a second deactivation, and the
  // phishing block posted after it is not recorded.
  ASSERT_NO_FATAL_FAILURE(setSwitch(0x200A, 0xE0001, 0));
  ASSERT_NO_FATAL_FAILURE(post(command, kZirCmdSwitchedOff, 12));
  ASSERT_NO_FATAL_FAILURE(post(command, kZirCmdSimulateBlock, kBlockPhishing));
  ASSERT_NO_FATAL_FAILURE(closeMonitor());

  ASSERT_EQ(readAll(), int(std::size(cases)) + 2);
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.event);
    const std::optional<ReportRow> r = row(i);
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(r->texts[1], QString::fromUtf8(c.event));
    EXPECT_EQ(r->texts[2], QString::fromStdString(c.object));
    EXPECT_EQ(r->texts[4], QStringLiteral("Bloqueado"));
    EXPECT_TRUE(r->texts[5].contains(QString::fromUtf8("Notificado por: ") + QString::fromUtf8(c.protection)))
        << r->texts[5].toStdString();
    EXPECT_GT(ReportDateValue(r->texts[3], int(language)), 0) << r->texts[3].toStdString();
  }
  // Both trailing events are antivirus deactivations, told apart by source: 3 for the resident
  // switch and 8 for the configuration switch.
  expectActivation(row(std::size(cases)), {"Desactivación", "Protección automática antivirus"});
  EXPECT_EQ(events.Events()[std::size(cases)]->source(), 3u);
  expectActivation(row(std::size(cases) + 1), {"Desactivación", "Protección automática antivirus"});
  EXPECT_EQ(events.Events()[std::size(cases) + 1]->source(), 8u);
}

TEST_F(ReportRecordingTest, SimulatorFillsTheReportWithEveryType) {
  // The same checks run for language 1 and then 0, rewriting the registry value and clearing the
  // report before each run.
  for (std::uint32_t lang : {1u, 0u}) {
    SCOPED_TRACE(lang);
    language = lang;
    platform::RegKey key;
    ASSERT_EQ(platform::RegKey::create(platform::RegRoot::LocalMachine,
                                       "SOFTWARE\\Orvan Software\\Orvan Antivirus Base", key),
              platform::kSuccess);
    ASSERT_EQ(key.writeDword("Language", language), platform::kSuccess);
    ScanControl::ClearReport(report);

    QProcess simulator;
    // /Report:300 asks the simulator for 300 events; on a non-zero exit its error output is
    // printed.
    simulator.start(QString::fromStdString((install / "OrvSimulator").string()), {QStringLiteral("/Report:300")});
    ASSERT_TRUE(simulator.waitForFinished(60000));
    ASSERT_EQ(simulator.exitCode(), 0) << simulator.readAllStandardError().toStdString();

    ASSERT_EQ(readAll(), 300);
    const ReportRowContext context({QString(), QStringLiteral("Evento"), QString(), QStringLiteral("Fecha"), QString()},
                                   0);
    std::set<std::uint32_t> types, detectionKinds, networkKinds;
    int rows = 0;
    // Dates must never decrease in report order. previous starts at 0, so the first date only has
    // to be positive.
    double previous = 0;
    for (const auto& event : events.Events()) {
      types.insert(event->type());
      if (event->type() == 12) detectionKinds.insert(event->kind());
      if (event->type() == 9) networkKinds.insert(event->kind());
      const double when = ReportDateValue(event->date(), int(language));
      EXPECT_GT(when, 0) << event->date().toStdString();
      EXPECT_GE(when, previous) << "stored oldest first";
      previous = when;
      if (ConvertReportEvent(*event, context)) ++rows;
    }
    // The simulator must cover these seven types, at least 12 detection kinds and 15 network
    // kinds, and more than 250 of the 300 events must give a row.
    EXPECT_EQ(types, (std::set<std::uint32_t>{9, 10, 11, 12, 13, 15, 16}));
    EXPECT_GE(detectionKinds.size(), 12u);
    EXPECT_GE(networkKinds.size(), 15u);
    EXPECT_GT(rows, 250);
  }
  QProcess bad;
  // A count of 0 is refused with exit code 2.
  bad.start(QString::fromStdString((install / "OrvSimulator").string()), {QStringLiteral("/Report:0")});
  ASSERT_TRUE(bad.waitForFinished(10000));
  EXPECT_EQ(bad.exitCode(), 2);
}

}  // namespace
