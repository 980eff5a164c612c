// A settings page built directly on in-memory page services, whose product records every
// request as a line in the services' call list ("SwitchTechnologies 1", "PostMonitorMessage
// 45332 0 0", ...) and answers from the fixture's values, with an install folder and a per-user
// data folder of a fresh emulated machine.
#pragma once

#include "pages/MemoryPageServices.h"
#include "pages/PageFrame.h"
#include "pages/PageTable.h"
#include "temp_machine.h"

#include <QAbstractButton>
#include <QString>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class SettingsPagesTest : public TempMachineTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The page's frame (PreparePage run), replacing the previous one; the navigation shows the
  // page as reached from `from` (the settings home page unless told).
  TPageFrame* show(int page, int from = Page::Settings);
  template <typename Widget = QAbstractButton>
  Widget* control(const char* name) const {
    return frame_ ? frame_->findChild<Widget*>(QLatin1String(name)) : nullptr;
  }
  // Clicks a button or box as the user does, or a link.
  void click(const char* name);
  std::vector<std::string> calls() { return services.takeCalls(); }

  // Registry values under HKLM and INI values.
  static void createKey(const char* key);
  static bool keyExists(const char* key);
  static void writeDword(const char* key, const char* name, std::uint32_t value);
  static std::optional<std::uint32_t> readDword(const char* key, const char* name);
  std::filesystem::path installIni() const;
  std::filesystem::path userIni() const;
  static void writeIni(const std::filesystem::path& ini, const char* section, const char* key, const char* value);
  static std::optional<std::string> readIni(const std::filesystem::path& ini, const char* section, const char* key);

  MemoryPageServices services;
  FirewallFacts firewall{true, true, false, false, false, false};
  std::uint32_t blocked = 0;
  std::uint32_t item69 = 1;
  bool memoryOk = true;
  bool administratorOk = true;
  bool monitorRunning = true;

 private:
  std::unique_ptr<TPageFrame> frame_;
};
