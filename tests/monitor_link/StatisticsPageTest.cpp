// The statistics page in the real main window over the counters the real resident monitor
// keeps: 20 viruses blocked through the simulator show under "Hoy" in the legend and chart.
#include "ChildProcess.h"
#include "controls/PieChart.h"
#include "interfaces/ResidentMonitor.h"
#include "monitor_fixture.h"
#include "platform/process.h"
#include "product/ConfigStore.h"
#include "services/MachineProbes.h"
#include "tools/Counters.h"
#include "tools/FEstadisticas.h"

#include <QComboBox>
#include <QLabel>

#include <gtest/gtest.h>

#include <csignal>
#include <string>

namespace {

class StatisticsWithMonitor : public MonitorLinkTest {
 protected:
  void SetUp() override {
    MonitorLinkTest::SetUp();
    addProductFiles({"Aovxdwin", "OrvSimulator", "ORVCNTRS.so"});
  }
  void TearDown() override {
    if (const platform::WindowHandle window = IsResidentMonitorRunning()) {
      platform::postMessage(window, kAovxdMsgClose, 0, 0);
      EXPECT_TRUE(waitFor([] { return IsResidentMonitorRunning() == 0; }));
    }
    if (monitor.pid() > 0 && monitor.wait(5000) < 0) monitor.kill(SIGKILL);
    monitor.wait(5000);
    MonitorLinkTest::TearDown();
  }

  // Kept so that it never outlives the test. Not a QProcess: Qt starts programs with a
  // vfork-like clone whose child runs intercepted calls in this process's memory, after which
  // the thread checker no longer sees this process's mutexes and reports races that are not
  // there (ChildProcess uses posix_spawn).
  ChildProcess monitor;
};

TEST_F(StatisticsWithMonitor, TodayShowsTheVirusesTheMonitorBlocked) {
  ConfigStore::SetDWORD(0x2001, 0x50001, 1);
  ASSERT_EQ(ConfigStore::SaveConfigFile(), 0);
  ASSERT_TRUE(monitor.start(installFolder / "Aovxdwin", {}));
  ASSERT_TRUE(waitFor([] { return IsResidentMonitorRunning() != 0; }));

  std::string output;
  ASSERT_EQ(runProgram(installFolder / "OrvSimulator", {"/Count:20", "/Kind:virus"}, &output, 30000), 0) << output;

  makeWindow();
  // The monitor writes its counters file on its own time: the page is shown again until the
  // count is there.
  QLabel* virus = nullptr;
  ASSERT_TRUE(waitFor([&] {
    window->ShowStatusArea();
    window->ShowPage(76);
    auto* page = window->findChild<TFEstadisticas*>();
    if (!page) return false;
    auto* periods = page->findChild<QComboBox*>(QStringLiteral("TindraComboBoxType"));
    if (!periods) return false;
    periods->setCurrentIndex(3);  // "Hoy"
    virus = page->findChild<QLabel*>(QStringLiteral("LabelVirus"));
    return virus && virus->text() == QStringLiteral("Virus (20)");
  })) << (virus ? virus->text().toStdString() : "no page");
  auto* page = window->findChild<TFEstadisticas*>();
  ASSERT_NE(page, nullptr);
  const TPieChart* chart = page->Chart();
  ASSERT_NE(chart, nullptr);
  ASSERT_EQ(chart->slices().size(), 2u);
  EXPECT_EQ(chart->slices()[1].value, 20u);
  EXPECT_EQ(page->findChild<QLabel*>(QStringLiteral("LabelTotal"))->text(),
            QStringLiteral("Total de amenazas bloqueadas: 20"));
  window.reset();
  EXPECT_FALSE(counters::Bound()) << "released with the main window";
}

}  // namespace
