/*
 * Answers the pages' service requests for the main window. The context, navigation, settings
 * session, product and submission session come from the TFormMain it was built with. Configuration
 * values go to the static ConfigStore functions, addressed by a ConfigKey's group and value, and
 * message boxes go to the shared alert routine.
 */
#include "shell/WindowPageServices.h"

#include "product/ConfigStore.h"
#include "product/ConsoleProduct.h"
#include "services/AlertWindows.h"
#include "shell/Main.h"

// Each accessor reads through the window_ reference, so the window must outlive this object.
const ConsoleContext& WindowPageServices::Context() const { return window_.Context(); }
PageNavigation& WindowPageServices::Navigation() { return window_.Navigation(); }
SettingsSession& WindowPageServices::Session() { return window_.Session(); }
ProductModel& WindowPageServices::Product() { return window_.Product(); }
// Made at the window's construction, before any page.
SubmissionSession& WindowPageServices::Submission() { return window_.Product().Submission(); }

// The read and write methods go no further than ConfigStore's Get and Set functions; only
// SaveConfiguration calls SaveConfigFile.
std::uint32_t WindowPageServices::ReadDword(const ConfigKey& key) {
  return ConfigStore::GetDWORD(key.group, key.value);
}

void WindowPageServices::WriteDword(const ConfigKey& key, std::uint32_t number) {
  ConfigStore::SetDWORD(key.group, key.value, number);
}

std::optional<std::string> WindowPageServices::ReadText(const ConfigKey& key) {
  return ConfigStore::GetString(key.group, key.value);
}

void WindowPageServices::WriteText(const ConfigKey& key, const std::string& text) {
  ConfigStore::SetString(key.group, key.value, text);
}

std::optional<std::vector<std::string>> WindowPageServices::ReadList(const ConfigKey& key) {
  return ConfigStore::GetArray(key.group, key.value);
}

void WindowPageServices::WriteList(const ConfigKey& key, const std::vector<std::string>& items) {
  ConfigStore::SetArray(key.group, key.value, items);
}

void WindowPageServices::SaveConfiguration() { ConfigStore::SaveConfigFile(); }

int WindowPageServices::ShowMessageBox(const QString& text, const QString& caption, std::uint32_t style) {
  return alerts::ShowMessageBox(text, caption, style);
}
