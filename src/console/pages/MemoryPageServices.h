// Page services for a page shown without the main window (page tests and demos): the
// configuration store is a map, the settings session is real, and message boxes go through the
// shared routine. The navigation is the window's own (TPageNavigator) over a hidden panel in
// which every page is a blank frame: the page under test is built by its test, and whatever it
// navigates to runs the real rules (areas, rights checks, area and previous pages, the
// leave-page check) without building another real page.
// Every request is recorded as a line: "admin", "admin (silent)", "page 50" (a page shown),
// "area buttons off", "write 0x1 0x4000F 1", "save", ...
#pragma once

#include "pages/PageFrame.h"
#include "pages/PageNavigator.h"
#include "pages/PageServices.h"
#include "pages/PageTable.h"
#include "pages/RecordingProduct.h"
#include "pages/SettingsSession.h"
#include "services/AlertWindows.h"
#include "submission/SubmissionSession.h"

#include <QWidget>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class MemoryPageServices : public PageServices, private NavigationFrame {
 public:
  using Key = std::pair<std::uint32_t, std::uint32_t>;

  MemoryPageServices() {
    context.requireAdministrator = [this](bool showMessage) {
      calls.push_back(showMessage ? "admin" : "admin (silent)");
      return administrator;
    };
    context.openWebLink = [this](const QString& address) { calls.push_back("web " + address.toStdString()); };
    for (const PageRow* row = PageTableBegin(); row != PageTableEnd(); ++row)
      if (row->create)
        navigator_->Pages().SetFactory(
            row->page, [](PageServices& services, QWidget* parent) { return new TPageFrame(services, parent); });
    navigator_->SetShownObserver([this](int page) { calls.push_back("page " + std::to_string(page)); });
  }

  ConsoleContext context;
  SettingsSession session;
  SubmissionSession submission;
  RecordingProduct product{&calls};
  std::map<Key, std::uint32_t> config;
  std::map<Key, std::string> texts;
  std::map<Key, std::vector<std::string>> lists;
  std::vector<std::string> calls;
  // What context.requireAdministrator answers.
  bool administrator = true;
  // What the window would show around the pages: the area whose button is pressed and whether
  // the area buttons are enabled.
  AreaCode pressedArea = AreaCode::None;
  bool areaButtonsEnabled = true;

  // The stored value of a key of the key table.
  std::uint32_t& dword(const ConfigKey& key) { return config[{key.group, key.value}]; }
  std::string& text(const ConfigKey& key) { return texts[{key.group, key.value}]; }
  std::vector<std::string>& list(const ConfigKey& key) { return lists[{key.group, key.value}]; }

  // Shows `page` through the navigation without recording anything: a test makes the page it
  // built current (or the page it is reached from) the way the window would, and what that
  // costs (the "page N" line, a leave-page check) is no request of the page under test.
  bool ShowPageUnderTest(int page, int areaPage = -1, int previousPage = -1) {
    const std::size_t recorded = calls.size();
    const bool shown = navigator_->ShowPage(page, areaPage, previousPage);
    calls.resize(recorded);
    return shown;
  }

  // The calls recorded so far, then cleared.
  std::vector<std::string> takeCalls() {
    std::vector<std::string> taken;
    taken.swap(calls);
    return taken;
  }

  const ConsoleContext& Context() const override { return context; }
  TPageNavigator& Navigation() override { return *navigator_; }
  ProductModel& Product() override { return product; }
  SettingsSession& Session() override { return session; }
  SubmissionSession& Submission() override { return submission; }

  std::uint32_t ReadDword(const ConfigKey& key) override {
    const auto found = config.find({key.group, key.value});
    return found == config.end() ? 0u : found->second;
  }
  void WriteDword(const ConfigKey& key, std::uint32_t number) override {
    config[{key.group, key.value}] = number;
    calls.push_back("write " + hex(key.group) + " " + hex(key.value) + " " + std::to_string(number));
  }
  std::optional<std::string> ReadText(const ConfigKey& key) override {
    const auto found = texts.find({key.group, key.value});
    return found == texts.end() ? std::nullopt : std::optional<std::string>(found->second);
  }
  void WriteText(const ConfigKey& key, const std::string& text) override {
    texts[{key.group, key.value}] = text;
    calls.push_back("write " + hex(key.group) + " " + hex(key.value) + " \"" + text + "\"");
  }
  std::optional<std::vector<std::string>> ReadList(const ConfigKey& key) override {
    const auto found = lists.find({key.group, key.value});
    return found == lists.end() ? std::nullopt : std::optional<std::vector<std::string>>(found->second);
  }
  void WriteList(const ConfigKey& key, const std::vector<std::string>& items) override {
    lists[{key.group, key.value}] = items;
    calls.push_back("write " + hex(key.group) + " " + hex(key.value) + " list of " + std::to_string(items.size()));
  }
  void SaveConfiguration() override { calls.push_back("save"); }
  int ShowMessageBox(const QString& text, const QString& caption, std::uint32_t style) override {
    return alerts::ShowMessageBox(text, caption, style);
  }

 private:
  // The window presses the button of a page's area and enables the area buttons when a page is
  // shown, and presses the last pressed button again when an area is refused.
  void PageShown(int, AreaCode area) override {
    areaButtonsEnabled = true;
    if (area != AreaCode::None) pressedArea = area;
  }
  void AreaRefused() override {}
  void EnableAreaButtons(bool enabled) override {
    areaButtonsEnabled = enabled;
    calls.push_back(enabled ? "area buttons on" : "area buttons off");
  }
  void ReportAreaShown() override { calls.push_back("report reloaded"); }

  static std::string hex(std::uint32_t value) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%X", value);
    return text;
  }

  // The hidden content panel holding the blank frames, and the navigation over it.
  std::unique_ptr<QWidget> panel_ = std::make_unique<QWidget>();
  std::unique_ptr<TPageNavigator> navigator_ =
      std::make_unique<TPageNavigator>(*this, panel_.get(), static_cast<NavigationFrame&>(*this));
};
