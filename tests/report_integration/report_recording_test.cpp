// The resident monitor records its switches and the simulator fills the report, as real
// processes in their own machine and install folder; the console's binding reads the events
// back and turns them into rows.
#include "interfaces/ResidentMonitor.h"
#include "platform/registry.h"
#include "platform/windows.h"
#include "report/ReportDates.h"
#include "report/ReportEventList.h"
#include "report/ReportRows.h"
#include "report/ScanControl.h"
#include "temp_machine.h"
#include "test_paths.h"

#include <QProcess>
#include <gtest/gtest.h>

#include <chrono>
#include <set>
#include <thread>

namespace fs = std::filesystem;

namespace {

const char* const kInstalledFiles[] = {"Aovxdwin", "OrvSimulator", "ZIRSCAN.so", "ZirCfg.so", "ZirCfgDefault.dat"};

class ReportRecordingTest : public TempMachineTest {
 protected:
  void SetUp() override {
    install = machine.scratch() / "install folder";
    fs::create_directories(install);
    for (const char* name : kInstalledFiles) fs::copy_file(productDir() / name, install / name);
    platform::RegKey key;
    ASSERT_EQ(platform::RegKey::create(platform::RegRoot::LocalMachine, "SOFTWARE\\Orvan Software\\Orvan Antivirus Base", key),
              platform::kSuccess);
    ASSERT_EQ(key.writeDword("Language", language), platform::kSuccess);
    ASSERT_EQ(ScanControl::Load((install.string() + "/").c_str()), 0);
    report = ScanControl::CreateReportObject(&ReportEventList::RecordCallback, &events);
    ASSERT_NE(report, nullptr);
  }
  void TearDown() override {
    ScanControl::FreeReportObject(report);
    if (monitor.state() != QProcess::NotRunning) {
      monitor.kill();
      monitor.waitForFinished(5000);
    }
  }

  int readAll() {
    events.Clear();
    return ScanControl::ReadReport(report, 0);
  }

  fs::path install;
  std::uint32_t language = 1;
  ReportEventList events;
  void* report = nullptr;
  QProcess monitor;
};

TEST_F(ReportRecordingTest, MonitorRecordsItsResidentSwitches) {
  monitor.start(QString::fromStdString((install / "Aovxdwin").string()), {});
  ASSERT_TRUE(monitor.waitForStarted(5000));
  platform::WindowHandle window = 0;
  for (int i = 0; i < 200 && window == 0; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(25));
    window = platform::findWindow(kAovxdWindowClass, kAovxdWindowCaption);
  }
  ASSERT_NE(window, 0u);
  EXPECT_EQ(readAll(), 0);
  ASSERT_TRUE(platform::postMessage(window, kAovxdMsgSwitchResident, kAovxdResidentOff, 0));
  ASSERT_TRUE(platform::postMessage(window, kAovxdMsgSwitchResident, kAovxdResidentOff, 0));  // no change
  ASSERT_TRUE(platform::postMessage(window, kAovxdMsgSwitchResident, kAovxdResidentOn, 0));
  ASSERT_TRUE(platform::postMessage(window, kAovxdMsgClose, 0, 0));
  ASSERT_TRUE(monitor.waitForFinished(10000));

  ASSERT_EQ(readAll(), 2);
  const ReportRowContext context({QString(), QStringLiteral("Evento"), QString(), QStringLiteral("Fecha"), QString()}, 0);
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
    EXPECT_GT(ReportDateValue(row->texts[3], int(language)), 0) << row->texts[3].toStdString();
  }
}

TEST_F(ReportRecordingTest, SimulatorFillsTheReportWithEveryType) {
  for (std::uint32_t lang : {1u, 0u}) {
    SCOPED_TRACE(lang);
    language = lang;
    platform::RegKey key;
    ASSERT_EQ(platform::RegKey::create(platform::RegRoot::LocalMachine, "SOFTWARE\\Orvan Software\\Orvan Antivirus Base", key),
              platform::kSuccess);
    ASSERT_EQ(key.writeDword("Language", language), platform::kSuccess);
    ScanControl::ClearReport(report);

    QProcess simulator;
    simulator.start(QString::fromStdString((install / "OrvSimulator").string()), {QStringLiteral("/Report:300")});
    ASSERT_TRUE(simulator.waitForFinished(60000));
    ASSERT_EQ(simulator.exitCode(), 0) << simulator.readAllStandardError().toStdString();

    ASSERT_EQ(readAll(), 300);
    const ReportRowContext context({QString(), QStringLiteral("Evento"), QString(), QStringLiteral("Fecha"), QString()}, 0);
    std::set<std::uint32_t> types, detectionKinds, networkKinds;
    int rows = 0;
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
    EXPECT_EQ(types, (std::set<std::uint32_t>{9, 10, 11, 12, 13, 15, 16}));
    EXPECT_GE(detectionKinds.size(), 12u);
    EXPECT_GE(networkKinds.size(), 15u);
    EXPECT_GT(rows, 250);
  }
  QProcess bad;
  bad.start(QString::fromStdString((install / "OrvSimulator").string()), {QStringLiteral("/Report:0")});
  ASSERT_TRUE(bad.waitForFinished(10000));
  EXPECT_EQ(bad.exitCode(), 2);
}

}  // namespace
