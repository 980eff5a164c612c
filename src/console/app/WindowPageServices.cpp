/*
 * Implements PageServices over the main window by forwarding each call. The context and settings
 * session come from the window, which is itself the PageNavigation, and the submission session
 * comes from the window's submission objects. Configuration values go by group and value to
 * ConfigStore, and message boxes go to the alerts routine.
 */
#include "app/WindowPageServices.h"

#include "app/AlertWindows.h"
#include "app/ConfigStore.h"
#include "app/Main.h"
#include "app/MainSubmission.h"

#include <stdexcept>

const ConsoleContext& WindowPageServices::Context() const { return window_.Context(); }
PageNavigation& WindowPageServices::Navigation() { return window_; }
SettingsSession& WindowPageServices::Session() { return window_.Session(); }
SubmissionSession& WindowPageServices::Submission() {
  // Made at the window's construction, before any page.
  SubmissionObjects* objects = SubmissionObjects::Of(window_);
  // A null result means the objects do not exist yet. Throwing std::logic_error keeps a caller
  // from getting a reference to nothing.
  if (!objects) throw std::logic_error("the submission objects are not built yet");
  return objects->Session();
}

std::uint32_t WindowPageServices::ReadDword(std::uint32_t group, std::uint32_t value) {
  return ConfigStore::GetDWORD(group, value);
}

void WindowPageServices::WriteDword(std::uint32_t group, std::uint32_t value, std::uint32_t number) {
  ConfigStore::SetDWORD(group, value, number);
}

std::optional<std::string> WindowPageServices::ReadText(std::uint32_t group, std::uint32_t value) {
  return ConfigStore::GetString(group, value);
}

void WindowPageServices::WriteText(std::uint32_t group, std::uint32_t value, const std::string& text) {
  ConfigStore::SetString(group, value, text);
}

std::optional<std::vector<std::string>> WindowPageServices::ReadList(std::uint32_t group, std::uint32_t value) {
  return ConfigStore::GetArray(group, value);
}

void WindowPageServices::WriteList(std::uint32_t group, std::uint32_t value, const std::vector<std::string>& items) {
  ConfigStore::SetArray(group, value, items);
}

// Persists ConfigStore's values to the configuration file; none of the Write methods here call it.
void WindowPageServices::SaveConfiguration() { ConfigStore::SaveConfigFile(); }

int WindowPageServices::ShowMessageBox(const QString& text, const QString& caption, std::uint32_t style) {
  return alerts::ShowMessageBox(text, caption, style);
}
