// The page services of the main window: the product it built, the product's configuration
// store, the window's entry points and settings session, and the shared message-box routine.
#pragma once

#include "pages/PageServices.h"

class TFormMain;

class WindowPageServices : public PageServices {
 public:
  explicit WindowPageServices(TFormMain& window) : window_(window) {}

  const ConsoleContext& Context() const override;
  PageNavigation& Navigation() override;
  ProductModel& Product() override;
  SettingsSession& Session() override;
  SubmissionSession& Submission() override;
  std::uint32_t ReadDword(const ConfigKey& key) override;
  void WriteDword(const ConfigKey& key, std::uint32_t number) override;
  std::optional<std::string> ReadText(const ConfigKey& key) override;
  void WriteText(const ConfigKey& key, const std::string& text) override;
  std::optional<std::vector<std::string>> ReadList(const ConfigKey& key) override;
  void WriteList(const ConfigKey& key, const std::vector<std::string>& items) override;
  void SaveConfiguration() override;
  int ShowMessageBox(const QString& text, const QString& caption, std::uint32_t style) override;

 private:
  TFormMain& window_;
};
