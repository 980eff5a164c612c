/*
 * Gives each monitor-link test a fresh install folder on the temporary machine, with the store
 * library and default data copied in and the store loaded from there, plus a console context with
 * brand names and that folder. A test then builds either the full main window or the product
 * alone; both record diagnosis requests into requests. Saved values are read back from the store's
 * file, and messages posted to a FakeMonitorWindow are read by draining its queue. TearDown
 * destroys window and product before unloading the store they were built over.
 */
#include "monitor_fixture.h"

#include "StoreFormat.h"
#include "interfaces/ResidentMonitor.h"
#include "product/ConfigStore.h"
#include "product/MonitorLink.h"
#include "test_paths.h"

#include <QCoreApplication>
#include <QThread>

#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

// Checks the condition before the deadline, so one already true returns true even with a zero
// limit.
bool waitFor(const std::function<bool()>& condition, std::chrono::milliseconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    // Runs queued events for up to 20 ms, so work the condition depends on can happen between
    // checks.
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    QThread::msleep(5);
  }
  return true;
}

void MonitorLinkTest::SetUp() {
  installFolder = machine.scratch() / "install dir";
  fs::create_directories(installFolder);
  addProductFiles({"ZirCfg.so", "ZirCfgDefault.dat"});
  // The empty last component gives the path a trailing separator; Load must return 0.
  ASSERT_EQ(ConfigStore::Load((installFolder / "").string().c_str()), 0);
  ConfigStore::ReadConfigFile();
  // Fills brand entries 1 to 7 with Brand1 to Brand7.
  for (int id = 1; id <= 7; ++id) context.branding[static_cast<std::size_t>(id)] = QStringLiteral("Brand%1").arg(id);
  context.installDir = (installFolder / "").string();
}

void MonitorLinkTest::TearDown() {
  window.reset();
  product.reset();
  ConfigStore::Unload();
}

void MonitorLinkTest::addProductFiles(std::initializer_list<const char*> names) {
  for (const char* name : names)
    fs::copy_file(productDir() / name, installFolder / name, fs::copy_options::overwrite_existing);
}

fs::path MonitorLinkTest::writeFakeMonitorProgram() {
  const fs::path mark = machine.scratch() / "monitor started";
  const fs::path program = installFolder / "Aovxdwin";
  {
    std::ofstream script(program);
    // A shell script that appends a line to the mark file each time it runs, so the file exists
    // only once something started it.
    script << "#!/bin/sh\necho started >> '" << mark.string() << "'\n";
  }
  // Owner read, write and execute, so the product can run the script.
  fs::permissions(program, fs::perms::owner_all);
  return mark;
}

void MonitorLinkTest::makeWindow() {
  window = std::make_unique<TFormMain>(context);
  // As after the first show: the construction's diagnosis run is over.
  window->Product().WaitForFirstDiagnosis();
  // From here on each diagnosis request is recorded; its flag tells whether it was delayed.
  window->Product().SetDiagnosisRequestObserver([this](bool delayed) { requests.push_back(delayed); });
}

void MonitorLinkTest::makeProduct() {
  product = std::make_unique<TConsoleProduct>(context);
  // Runs the construction steps without a window; the first diagnosis is awaited so its requests
  // are not recorded.
  product->BuildAll();
  product->WaitForFirstDiagnosis();
  product->SetDiagnosisRequestObserver([this](bool delayed) { requests.push_back(delayed); });
}

CountingFrame* MonitorLinkTest::showCountingPage(int page) {
  window->SetPageFactory(
      page, [](PageServices& services, QWidget* parent) -> TPageFrame* { return new CountingFrame(services, parent); });
  window->ShowPage(page);
  // Null if the frame shown for the page is not a CountingFrame.
  return dynamic_cast<CountingFrame*>(window->PageFrame(page));
}

void MonitorLinkTest::setProductItems(std::initializer_list<std::pair<std::uint32_t, std::uint32_t>> items) {
  ProductInfoRecord record;
  for (const auto& [id, value] : items) record.setItem(id, value);
  model().SetProductInfo(record);
}

// Reads the file, not the loaded store, so only saved values count; an undecodable file, a missing
// key or a non-DWORD value gives nothing.
std::optional<std::uint32_t> MonitorLinkTest::savedDword(std::uint32_t group, std::uint32_t value) const {
  std::ifstream in(installFolder / "ZirCfg.dat", std::ios::binary);
  const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  zircfg::Values values;
  if (!zircfg::decode(bytes, values)) return std::nullopt;
  const auto found = values.find(zircfg::Key{group, value});
  if (found == values.end() || found->second.kind != zircfg::Kind::Dword) return std::nullopt;
  return found->second.number;
}

std::vector<bool> MonitorLinkTest::takeRequests() {
  std::vector<bool> taken;
  // Swapping leaves requests empty, so the next call returns only newer requests.
  taken.swap(requests);
  return taken;
}

std::vector<Post> MonitorLinkTest::posts(FakeMonitorWindow& monitor) {
  std::vector<Post> seen;
  for (const platform::WindowEvent& e : monitor.drain()) {
    // A command message is recorded as (wParam, lParam), e.g. code 1002 with argument 7 becomes
    // {1002, 7}; any other message keeps its id and wParam.
    if (e.message == model().Monitor().CommandMessage())
      seen.emplace_back(static_cast<std::uint32_t>(e.wParam), static_cast<std::uint32_t>(e.lParam));
    else
      seen.emplace_back(e.message, static_cast<std::uint32_t>(e.wParam));
  }
  return seen;
}

FakeMonitorWindow::FakeMonitorWindow() { window_.create(kAovxdWindowClass, kAovxdWindowCaption); }

// Polls, waiting up to 50 ms at a time until the deadline.
bool FakeMonitorWindow::next(platform::WindowEvent& event, std::chrono::milliseconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < deadline) {
    if (window_.receive(event)) return true;
    window_.waitReadable(50);
  }
  // One last try, so a message arriving during the final wait is not lost.
  return window_.receive(event);
}

// Takes only what is already queued and never waits.
std::vector<platform::WindowEvent> FakeMonitorWindow::drain() {
  std::vector<platform::WindowEvent> events;
  platform::WindowEvent event;
  while (window_.receive(event)) events.push_back(event);
  return events;
}
