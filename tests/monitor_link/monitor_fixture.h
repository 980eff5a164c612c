// A main window over a real configuration store in a fresh install folder of a fresh emulated
// machine, with the diagnosis requests it makes recorded.
#pragma once

#include "pages/ConsoleContext.h"
#include "pages/PageFrame.h"
#include "platform/windows.h"
#include "product/ConsoleProduct.h"
#include "services/ProductInfo.h"
#include "shell/Main.h"
#include "temp_machine.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// Waits for a condition while the event loop runs; false when it did not hold in time.
bool waitFor(const std::function<bool()>& condition, std::chrono::milliseconds limit = std::chrono::seconds(30));

// A page frame that counts what the main window asks of it.
class CountingFrame : public TPageFrame {
 public:
  using TPageFrame::TPageFrame;
  void Refresh() override { ++refreshes; }
  void PreparePage() override { ++preparations; }
  void SettingSwitchedOff(std::uint32_t group, std::uint32_t value) override { switchedOff.emplace_back(group, value); }
  int refreshes = 0;
  int preparations = 0;
  std::vector<std::pair<std::uint32_t, std::uint32_t>> switchedOff;
};

class FakeMonitorWindow;

// What reached a fake monitor: commands as (code, argument), other messages as (message, wParam).
using Post = std::pair<std::uint32_t, std::uint32_t>;

class MonitorLinkTest : public TempMachineTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Copies built product files into the install folder.
  void addProductFiles(std::initializer_list<const char*> names);
  // A stand-in "Aovxdwin.exe" that only leaves a mark when started.
  std::filesystem::path writeFakeMonitorProgram();
  void makeWindow();
  // The product alone, every construction step run, without a window.
  void makeProduct();
  // The product of the window, or the one made alone.
  TConsoleProduct& model() { return window ? window->Product() : *product; }
  // Page `page` shows a CountingFrame.
  CountingFrame* showCountingPage(int page);
  // Items of the product information (technologies 63, firewall 56, ...).
  void setProductItems(std::initializer_list<std::pair<std::uint32_t, std::uint32_t>> items);
  // The value as the store's file holds it (what was saved), or nothing.
  std::optional<std::uint32_t> savedDword(std::uint32_t group, std::uint32_t value) const;
  // The requests made since the last call.
  std::vector<bool> takeRequests();
  // Everything posted to the fake monitor since the last call.
  std::vector<Post> posts(FakeMonitorWindow& monitor);

  std::filesystem::path installFolder;
  ConsoleContext context;
  std::unique_ptr<TFormMain> window;
  std::unique_ptr<TConsoleProduct> product;
  std::vector<bool> requests;
};

// A window of the resident monitor's class held by the test, to see what is posted to it.
class FakeMonitorWindow {
 public:
  FakeMonitorWindow();
  // The next message within the limit; false when none came.
  bool next(platform::WindowEvent& event, std::chrono::milliseconds limit = std::chrono::seconds(10));
  // Every message already queued.
  std::vector<platform::WindowEvent> drain();

 private:
  platform::MessageWindow window_;
};
