// An update run from a GUI thread shows the progress window while the transfer runs on a
// thread of its own; the window is found by its class and its cancel button ends the run.
#include "UpdateTestKit.h"
#include "platform/windows.h"

#include "ProgressWindowProbe.h"

#include <QApplication>

#include <gtest/gtest.h>

namespace {

class ProgressWindowTest : public UpdateTest {};

TEST_F(ProgressWindowTest, CancelButtonEndsARunThatStalls) {
  int argc = 1;
  char name[] = "progress_window_test";
  char* argv[] = {name, nullptr};
  QApplication app(argc, argv);
  writeText(product / "Orv.sig", signatureFile(1000, 15, 1u << 20));
  ASSERT_EQ(publish(), 0);
  Peer server("update_server.py", {repository.string()});
  setServer("http://127.0.0.1:" + std::to_string(server.port()) + "/stall");
  EngineBinding engine(install);

  bool foundByClass = false;
  ProgressWindowProbe probe([&] { foundByClass = platform::findWindow("TFormActualizando", "") != 0; });
  const auto result = engine.run();
  EXPECT_TRUE(probe.sawWindow());
  EXPECT_TRUE(foundByClass);
  EXPECT_EQ(result.record.signatureStatus, QXUPDATE_ERR_CANCELLED);
  EXPECT_EQ(platform::findWindow("TFormActualizando", ""), 0u);
  EXPECT_EQ(strayFiles(), std::vector<std::string>{});
}

}  // namespace
