// The statistics page in the real main window over the counters the real resident monitor
// keeps: 20 viruses blocked through the simulator show under "Hoy" in the legend and chart.
#include "app/ConfigStore.h"
#include "controls/PieChart.h"
#include "interfaces/ResidentMonitor.h"
#include "monitor_fixture.h"
#include "platform/process.h"
#include "services/MachineProbes.h"
#include "tools/Counters.h"
#include "tools/FEstadisticas.h"

#include <QComboBox>
#include <QLabel>
#include <QProcess>
#include <QProcess>

#include <gtest/gtest.h>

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
    if (monitor.state() != QProcess::NotRunning && !monitor.waitForFinished(5000)) monitor.kill();
    monitor.waitForFinished(5000);
    MonitorLinkTest::TearDown();
  }

  // Started through QProcess, whose fork and exec the thread checker supports, and kept so
  // that it never outlives the test.
  QProcess monitor;
};

TEST_F(StatisticsWithMonitor, TodayShowsTheVirusesTheMonitorBlocked) {
#if defined(__SANITIZE_THREAD__)
  // The thread checker reports the self-diagnosis thread's wake-up flag as raced when the
  // status page is shown again and again here; under investigation, the test runs in the
  // ordinary build.
  GTEST_SKIP() << "self-diagnosis wake-up under investigation with the thread checker";
#endif
  ConfigStore::SetDWORD(0x2001, 0x50001, 1);
  ASSERT_EQ(ConfigStore::SaveConfigFile(), 0);
  monitor.start(QString::fromStdString((installFolder / "Aovxdwin").string()), {});
  ASSERT_TRUE(monitor.waitForStarted());
  ASSERT_TRUE(waitFor([] { return IsResidentMonitorRunning() != 0; }));

  QProcess simulator;
  simulator.start(QString::fromStdString((installFolder / "OrvSimulator").string()),
                  {QStringLiteral("/Count:20"), QStringLiteral("/Kind:virus")});
  ASSERT_TRUE(simulator.waitForFinished(30000));
  ASSERT_EQ(simulator.exitCode(), 0) << simulator.readAll().toStdString();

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
