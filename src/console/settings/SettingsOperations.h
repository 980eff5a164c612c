// Where the settings pages' options live and how they are applied: the configuration store
// (written, then saved), the product's registry values and INI files, and the resident monitor
// told afterwards. Pages only show and collect their boxes; their "Aceptar" and the leave-page
// prompt's Yes apply through here.
#pragma once

#include "product/ConfigKeys.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class PageServices;
class ProductModel;

// The per-user alert keys the general options reset; the self-diagnosis keeps a list of its own.
const std::vector<std::string>& GeneralOptionsAlertKeys();

class SettingsOperations {
 public:
  explicit SettingsOperations(PageServices& services);

  // ---- General options ----
  bool StatisticsAgreement() const;
  // No local alert is suppressed (the "show local alerts always" box).
  bool AlertsShownAlways() const;
  // The store's value is saved like every other setting, so that the monitor, told at once,
  // reads it and a crash does not lose it.
  void ApplyGeneralOptions(bool periodicSelfDiagnosis, bool statisticsAgreement, bool showAlertsAlways);
  void ResetAlertSuppression();

  // ---- Unknown-threat protection: technologies on, network alert, program alert ----
  std::array<bool, 3> StoredUnknownThreatSwitches() const;
  void ApplyUnknownThreatSettings(const std::array<bool, 3>& switches);
  void SetNetworkAlert(bool on);
  void SetProgramAlert(bool on, bool notify);

  // ---- Unsafe Internet access ----
  bool UnsafeInternetInstalled() const;
  bool UnsafeInternetOn() const;
  void ApplyUnsafeInternetAccess(bool on);
  // Not installed: the memory and administrator checks, then the firewall set-up program.
  bool InstallUnsafeInternetProtection();

  // ---- Vulnerabilities ----
  bool VulnerabilitiesOn() const;
  void ApplyVulnerabilities(bool on);

  // ---- Browser change action (true: ask the user) ----
  bool StoredBrowserChoice() const;
  void ApplyBrowserChoice(bool ask);

 private:
  std::string InstallIni() const;
  std::string UserIni() const;
  void SetSwitch(const ConfigKey& key, bool on);
  bool Switch(const ConfigKey& key) const;
  ProductModel& Product() const;

  PageServices& services_;
};
