// The page services of the main window: the product's configuration store, the window's
// entry points and settings session, and the shared message-box routine.
#pragma once

#include "app/PageServices.h"

class TFormMain;

class WindowPageServices : public PageServices {
 public:
  explicit WindowPageServices(TFormMain& window) : window_(window) {}

  const ConsoleContext& Context() const override;
  PageNavigation& Navigation() override;
  SettingsSession& Session() override;
  SubmissionSession& Submission() override;
  std::uint32_t ReadDword(std::uint32_t group, std::uint32_t value) override;
  void WriteDword(std::uint32_t group, std::uint32_t value, std::uint32_t number) override;
  std::optional<std::string> ReadText(std::uint32_t group, std::uint32_t value) override;
  void WriteText(std::uint32_t group, std::uint32_t value, const std::string& text) override;
  std::optional<std::vector<std::string>> ReadList(std::uint32_t group, std::uint32_t value) override;
  void WriteList(std::uint32_t group, std::uint32_t value, const std::vector<std::string>& items) override;
  void SaveConfiguration() override;
  int ShowMessageBox(const QString& text, const QString& caption, std::uint32_t style) override;

 private:
  TFormMain& window_;
};
