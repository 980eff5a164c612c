// Page services for a page shown without the main window (page tests and demos): the
// configuration store is a map, navigation makes the page asked for current without showing
// anything, the settings session is real, and message boxes go through the shared routine.
// Every request is recorded as a line: "admin", "page 50", "update settings 19",
// "write 0x1 0x4000F 1", "save", ...
#pragma once

#include "services/AlertWindows.h"
#include "pages/PageServices.h"
#include "pages/RecordingProduct.h"
#include "pages/SettingsSession.h"
#include "submission/SubmissionSession.h"

#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

class MemoryPageServices : public PageServices, public PageNavigation {
 public:
  using Key = std::pair<std::uint32_t, std::uint32_t>;

  MemoryPageServices() {
    context.requireAdministrator = [this](bool showMessage) {
      calls.push_back(showMessage ? "admin" : "admin (silent)");
      return administrator;
    };
    context.openWebLink = [this](const QString& address) { calls.push_back("web " + address.toStdString()); };
  }

  ConsoleContext context;
  SettingsSession session;
  SubmissionSession submission;
  RecordingProduct product{&calls};
  std::map<Key, std::uint32_t> config;
  std::map<Key, std::string> texts;
  std::map<Key, std::vector<std::string>> lists;
  std::vector<std::string> calls;
  bool administrator = true;
  int current = -1, previous = -1, area = -1;

  // The stored value of a key of the key table.
  std::uint32_t& dword(const ConfigKey& key) { return config[{key.group, key.value}]; }
  std::string& text(const ConfigKey& key) { return texts[{key.group, key.value}]; }
  std::vector<std::string>& list(const ConfigKey& key) { return lists[{key.group, key.value}]; }

  // The calls recorded so far, then cleared.
  std::vector<std::string> takeCalls() {
    std::vector<std::string> taken;
    taken.swap(calls);
    return taken;
  }

  const ConsoleContext& Context() const override { return context; }
  PageNavigation& Navigation() override { return *this; }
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

  bool ShowPage(int page, int areaPage = -1, int previousPage = -1) override {
    calls.push_back("page " + std::to_string(page));
    previous = previousPage != -1 ? previousPage : current;
    if (areaPage != -1) area = areaPage;
    current = page;
    return true;
  }
  bool ShowStatusArea() override { return ShowPage(19, 19); }
  bool ShowSettingsArea() override { return ShowPage(5, 5); }
  bool ShowServicesArea() override { return ShowPage(3, 3); }
  bool ShowToolsArea() override { return ShowPage(66, 66); }
  bool ShowReportArea() override { return ShowPage(2); }
  bool ShowUpdateArea(int areaPage) override { return ShowPage(1, areaPage); }
  bool GoToAreaPage() override { return ShowPage(area); }
  bool GoToPreviousPage() override { return ShowPage(previous); }
  bool ShowAdminPage(int page) override {
    calls.push_back("admin page " + std::to_string(page));
    return administrator && ShowPage(page);
  }
  bool ShowUpdateSettings(int areaPage, bool) override {
    calls.push_back("update settings " + std::to_string(areaPage));
    return true;
  }
  bool ShowProxySettings(int areaPage, int previousPage, bool) override {
    calls.push_back("proxy settings " + std::to_string(areaPage) + " " + std::to_string(previousPage));
    return true;
  }
  void EnableAreaButtons(bool enabled) override { calls.push_back(enabled ? "area buttons on" : "area buttons off"); }
  int CurrentPage() const override { return current; }
  int PreviousPage() const override { return previous; }
  int AreaPage() const override { return area; }

 private:
  static std::string hex(std::uint32_t value) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%X", value);
    return text;
  }
};
