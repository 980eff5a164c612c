// The main window's on-demand update through the real engine: the result page chosen from
// the run and filled from the engine, the failure page's retry, and a close refused while the
// run goes on.
#include "UpdateTestKit.h"
#include "controls/Link.h"
#include "pages/ConsoleContext.h"
#include "pages/PageFrame.h"
#include "product/ConfigStore.h"
#include "product/ConsoleProduct.h"
#include "shell/Main.h"
#include "updates/UpdateEngine.h"
#include "updates/UpdateRunner.h"

#include "ProgressWindowProbe.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Each test arranges the install folder and server first and only then calls makeWindow, because
// the store and the engine read the folder's settings when they load.
class MainWindowUpdateTest : public UpdateTest {
 protected:
  // Undoes makeWindow in reverse: the window goes first, then the engine is finished before it is
  // unloaded, and the store, loaded first, is unloaded last.
  void TearDown() override {
    window.reset();
    UpdateEngine::Finish();
    UpdateEngine::Unload();
    ConfigStore::Unload();
  }
  void makeWindow() {
    // Appending an empty element gives the folder with a trailing separator, and that one string
    // is handed to the store, the engine and the context.
    const std::string folder = (install / "").string();
    ASSERT_EQ(ConfigStore::Load(folder.c_str()), 0);
    ConfigStore::ReadConfigFile();
    ASSERT_EQ(UpdateEngine::Load(folder.c_str()), 0);
    // The config file is read before the engine loads. The ASSERTs here return from makeWindow
    // only, not from the calling test.
    ASSERT_EQ(UpdateEngine::Start(), 0);
    context.installDir = folder;
    // Branding slots 1 to 7 get "Brand1" to "Brand7" (id 3 gives "Brand3"); slot 0 keeps its
    // default.
    for (int id = 1; id <= 7; ++id) context.branding[static_cast<std::size_t>(id)] = QStringLiteral("Brand%1").arg(id);
    window = std::make_unique<TFormMain>(context);
  }

  // argc and argv are members declared before app so they are built first and live as long as the
  // QApplication, which keeps referring to them.
  int argc = 1;
  char name[24] = "main_window_update_test";
  char* argv[2] = {name, nullptr};
  QApplication app{argc, argv};
  ConsoleContext context;
  std::unique_ptr<TFormMain> window;
};

// Factories for the three result pages record which page each run builds. The expected {10, 9}
// means the installing run built page 10, the run with nothing new built page 9, and the failure
// page 11 was never built.
TEST_F(MainWindowUpdateTest, ShowsTheDoneThenTheAlreadyUpdatedPage) {
  makeWindow();
  std::vector<int> pages;
  for (int page : {9, 10, 11})
    window->SetPageFactory(page, [page, &pages](PageServices& services, QWidget* parent) -> TPageFrame* {
      pages.push_back(page);
      return new TPageFrame(services, parent);
    });
  window->Product().Updates().Run(-1);
  // After the installing run the outcome's signature status is 0, and the signature file matches
  // the published one.
  EXPECT_EQ(window->Product().Updates().LastOutcome().statuses.signatures, 0);
  EXPECT_EQ(readText(install / "Orv.sig"), readText(product / "Orv.sig"));
  window->Product().Updates().Run(-1);
  EXPECT_EQ(pages, (std::vector<int>{10, 9}));
  EXPECT_TRUE(window->isEnabled());
}

// The value shown on a row of the current result page.
QString rowValue(TFormMain& window, int page, const char* row) {
  // Looks for the label named row + "Valor" (e.g. "LabelTotal" gives "LabelTotalValor"). A missing
  // page or label, or one not visible within its frame, yields "hidden", so a test can tell a
  // hidden row from an empty one.
  QWidget* frame = window.PageFrame(page);
  auto* value = frame ? frame->findChild<QLabel*>(QLatin1String(row) + QStringLiteral("Valor")) : nullptr;
  return value && value->isVisibleTo(frame) ? value->text() : QStringLiteral("hidden");
}

TEST_F(MainWindowUpdateTest, TheResultPagesShowWhatTheEngineInstalled) {
  makeWindow();
  window->ShowPage(1);
  window->Product().Updates().Run(-1);
  ASSERT_EQ(window->CurrentPage(), 10);
  // A new signature file and help; the program files did not change.
  UpdateEngine::SignatureFigures figures;
  // The figures come from the engine after the run, so the page's new-identifier count is checked
  // against them rather than a fixed number.
  UpdateEngine::SignatureData(window->Product().UpdateEngineObject(), figures);
  EXPECT_EQ(figures.total, 15);
  EXPECT_EQ(rowValue(*window, 10, "LabelNuevosIdentificadores"), QString::number(figures.newCount));
  EXPECT_EQ(rowValue(*window, 10, "LabelTotalIdentificadores"), "15");
  // The program files did not change, so the program version row is hidden.
  EXPECT_EQ(rowValue(*window, 10, "LabelVersionAntivirus"), "hidden");
  EXPECT_EQ(rowValue(*window, 10, "LabelVersionAyuda"), "2.0.0.2");
  window->Product().Updates().Run(-1);
  ASSERT_EQ(window->CurrentPage(), 9);
  EXPECT_EQ(rowValue(*window, 9, "LabelTotal"), "15");
  EXPECT_FALSE(rowValue(*window, 9, "LabelFecha").isEmpty());
}

TEST_F(MainWindowUpdateTest, RetryingTwiceThenBackReturnsWhereTheFirstRunStarted) {
  // The server points into a folder that does not exist, so every run fails and ends on page 11.
  setServer("file://" + (install / "no repository").string());
  makeWindow();
  // Page 66 is shown before page 1, so Back must return to 1, where the first run started, rather
  // than to an earlier page.
  window->ShowPage(66);
  window->ShowPage(1);
  window->Product().Updates().Run(-1);
  ASSERT_EQ(window->CurrentPage(), 11);
  QWidget* failure = window->PageFrame(11);
  EXPECT_FALSE(failure->findChild<QLabel*>(QStringLiteral("OrnHTMLLabelUpdateErrorMsg"))->text().isEmpty());
  // Each retry fails again and must keep the very same frame object, not build a new failure page.
  for (int retry = 0; retry < 2; ++retry) {
    failure->findChild<QPushButton*>(QStringLiteral("WButtonReintentarUpdate"))->click();
    ASSERT_EQ(window->CurrentPage(), 11);
    ASSERT_EQ(window->PageFrame(11), failure);
  }
  failure->findChild<QPushButton*>(QStringLiteral("WButtonErrorUpdateVolver"))->click();
  EXPECT_EQ(window->CurrentPage(), 1);
  EXPECT_TRUE(window->isEnabled());
}

// The server's "stall" mode keeps the run going, so the probe's callback runs while the progress
// window is up.
TEST_F(MainWindowUpdateTest, ACloseDuringARunIsRefusedAndTheRunCanBeCancelled) {
  writeText(product / "Orv.sig", signatureFile(1000, 15, 1u << 20));
  ASSERT_EQ(publish(), 0);
  Peer server("update_server.py", {repository.string()});
  setServer("http://127.0.0.1:" + std::to_string(server.port()) + "/stall");
  makeWindow();
  window->show();
  bool closeRefused = false, disabled = false;
  ProgressWindowProbe probe([&] {
    disabled = !window->isEnabled();
    // The close counts as refused only if close() returned false, the window stayed visible and
    // the run was still going.
    closeRefused = !window->close() && window->isVisible() && window->Product().Updates().Running();
  });
  window->Product().Updates().Run(-1);
  EXPECT_TRUE(probe.sawWindow());
  EXPECT_TRUE(disabled);
  EXPECT_TRUE(closeRefused);
  // When Run returns the run was cancelled, the window is enabled again and no run remains.
  EXPECT_EQ(window->Product().Updates().LastOutcome().statuses.signatures, QXUPDATE_ERR_CANCELLED);
  EXPECT_TRUE(window->isEnabled());
  EXPECT_FALSE(window->Product().Updates().Running());
}

// The tools page's vulnerability link hands over to the engine's own tool, which reports a
// file of the install folder that other users may change.
TEST_F(MainWindowUpdateTest, TheToolsPagesVulnerabilityLinkRunsTheEnginesTool) {
  using std::filesystem::perms;
  // Others may write the signature file before the window is made, so the engine's tool has one
  // finding to report.
  std::filesystem::permissions(install / "Orv.sig", perms::others_write, std::filesystem::perm_options::add);
  makeWindow();
  window->ShowPage(66);
  auto* link = window->PageFrame(66)->findChild<TLink*>(QStringLiteral("LinkVulnerabilidades"));
  ASSERT_NE(link, nullptr);
  QString title, body;
  // emit clicked() blocks in the tool's modal message box. This timer fires inside that modal loop
  // every 20 ms, copies the box's title and text, and accepts it, which lets the emit return.
  QTimer watch;
  QObject::connect(&watch, &QTimer::timeout, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) return;
    title = box->windowTitle();
    body = box->text();
    box->accept();
  });
  watch.start(20);
  emit link->clicked();
  watch.stop();
  EXPECT_EQ(title, QStringLiteral("Vulnerability detection"));
  EXPECT_TRUE(body.contains(QStringLiteral("Other users may change it: Orv.sig"))) << body.toStdString();
  EXPECT_EQ(window->CurrentPage(), 66);
}

}  // namespace
