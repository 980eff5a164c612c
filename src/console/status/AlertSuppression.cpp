/*
 * Keeps alert-suppression flags as decimal values in kAlertSection of an INI file. Keys come from
 * two tables: kHealRules ties each key to the diagnosis results fields that show its problem gone,
 * and kAdAlertsOrder maps the 32-bit words of the older binary ADAlerts.dat file to keys. Reading
 * treats anything unparsable as 0, resetting and clearing write 0, and migration writes 1 for each
 * set word before deleting the old file.
 */
#include "status/AlertSuppression.h"

#include "platform/ini.h"

#include <array>
#include <charconv>
#include <fstream>
#include <system_error>

using namespace diag;

namespace {

// ADAlerts.dat is read as 22 words of 4 bytes each, 88 bytes in all.
constexpr std::size_t kAdAlertsWords = 22;

// Words of "ADAlerts.dat" in the order they are written, with their keys.
struct AdAlertsWord {
  std::size_t word;
  const char* key;
};
// Keys are emitted in this table's order, not by word index; words 2 and 8 have no key and are
// never migrated.
constexpr AdAlertsWord kAdAlertsOrder[] = {
    {0, "CheckAutomaticProtection"},
    {1, "ActivateAutomaticProtection"},
    {3, "UpdateProduct"},
    {4, "AnalyseMyPC"},
    {5, "ActivateDialersDetection"},
    {6, "ActivateHackingToolsDetection"},
    {7, "ActivateProteccionJokes"},
    {14, "ActivateSpywareDetection"},
    {12, "ActivateScriptExcecutionDetection"},
    {13, "CheckScriptExcecutionDetection"},
    {9, "ActivateVigilorProtection"},
    {10, "CheckVigilorProtection"},
    {11, "CheckAntiDialerProtection"},
    {15, "ActivateFirewall"},
    {16, "CheckFirewall"},
    {17, "ActivateDangerousAttachmentsDetection"},
    {18, "CheckInternetAccessProtection"},
    {19, "ActivateInternetAccessProtection"},
    {20, "CheckInstantMessagingProtection"},
    {21, "ActivateInstantMessagingProtection"},
};

// Keys and the results fields that must all be 0 to clear them.
struct HealRule {
  const char* key;
  std::array<std::size_t, 2> fields;  // 0 = unused
};
// A key is healed when every non-zero field reads 0; ActivateDialersDetection needs both
// kAntiDialer and kDialers at 0.
constexpr HealRule kHealRules[] = {
    {"CheckAutomaticProtection", {kResident, 0}},
    {"ActivateAutomaticProtection", {kResident, 0}},
    {"CheckVigilorProtection", {kTechGroup, 0}},
    {"ActivateVigilorProtection", {kTechGroup, 0}},
    {"CheckInternetAccessProtection", {kUnsafeInternet, 0}},
    {"ActivateInternetAccessProtection", {kUnsafeInternet, 0}},
    {"CheckFirewall", {kFirewall, 0}},
    {"ActivateFirewall", {kFirewall, 0}},
    {"CheckInstantMessagingProtection", {kInstantMessaging, 0}},
    {"ActivateInstantMessagingProtection", {kInstantMessaging, 0}},
    {"CheckAntiDialerProtection", {kAntiDialer, 0}},
    {"ActivateDialersDetection", {kAntiDialer, kDialers}},
    {"CheckScriptExcecutionDetection", {kScript, 0}},
    {"ActivateScriptExcecutionDetection", {kScript, 0}},
    {"ActivateHackingToolsDetection", {kHackingTools, 0}},
    {"ActivateProteccionJokes", {kJokes, 0}},
    {"ActivateSpywareDetection", {kSpyware, 0}},
    {"ActivateDangerousAttachmentsDetection", {kAttachments, 0}},
    {"UpdateProduct", {HCHK_RES_SIG_STATE, 0}},
};

}  // namespace

const std::vector<std::string>& alertSuppressionKeys() {
  // Built once: CheckAutodiagnosis, then the 19 rule keys in table order, then AnalyseMyPC, 21
  // keys in all.
  static const std::vector<std::string> keys = [] {
    std::vector<std::string> all{"CheckAutodiagnosis"};
    for (const HealRule& rule : kHealRules) all.emplace_back(rule.key);
    all.emplace_back("AnalyseMyPC");
    return all;
  }();
  return keys;
}

uint32_t readAlertKey(const std::filesystem::path& ini, const std::string& key) {
  const std::string text = platform::iniReadString(ini, kAlertSection, key, "0");
  uint32_t value = 0;
  // The whole text must be a decimal number that fits 32 bits: "12" gives 12, while "12a", "-1",
  // "" and "5000000000" give 0. A missing key also gives 0, through the "0" default.
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc() && end == text.data() + text.size() ? value : 0;
}

bool writeAlertKey(const std::filesystem::path& ini, const std::string& key, uint32_t value) {
  return platform::iniWriteString(ini, kAlertSection, key, std::to_string(value));
}

bool resetAlertKeys(const std::filesystem::path& ini) {
  bool ok = true;
  // writeAlertKey is called before && ok, so a failed write does not skip the remaining keys; the
  // result is false if any write failed.
  for (const std::string& key : alertSuppressionKeys()) ok = writeAlertKey(ini, key, 0) && ok;
  return ok;
}

std::vector<std::string> healedAlertKeys(const DiagnosisResults& results) {
  std::vector<std::string> keys;
  // CheckAutodiagnosis clears when HCHK_RES_ANSWERED is non-zero, the opposite sense of the rules
  // below. AnalyseMyPC is never cleared here.
  if (results.u32(HCHK_RES_ANSWERED) != 0) keys.emplace_back("CheckAutodiagnosis");
  for (const HealRule& rule : kHealRules) {
    bool healed = true;
    for (std::size_t field : rule.fields)
      if (field != 0 && results.u32(field) != 0) healed = false;
    if (healed) keys.emplace_back(rule.key);
  }
  return keys;
}

bool clearHealedAlertKeys(const std::filesystem::path& ini, const DiagnosisResults& results) {
  bool ok = true;
  for (const std::string& key : healedAlertKeys(results))
    if (readAlertKey(ini, key) != 0) ok = writeAlertKey(ini, key, 0) && ok;
  return ok;
}

std::vector<std::string> adAlertsKeys(const uint8_t* data, std::size_t size) {
  // The buffer is zeroed and gets at most 88 bytes. A short input leaves its missing words at 0,
  // so 8 bytes can set only words 0 and 1, and extra bytes are ignored.
  std::array<uint8_t, kAdAlertsWords * 4> bytes{};
  for (std::size_t i = 0; i < size && i < bytes.size(); ++i) bytes[i] = data[i];
  std::vector<std::string> keys;
  for (const AdAlertsWord& w : kAdAlertsOrder)
    if (recordGetU32(bytes.data(), w.word * 4) != 0) keys.emplace_back(w.key);
  return keys;
}

bool migrateAdAlerts(const std::filesystem::path& adAlertsFile, const std::filesystem::path& ini) {
  std::error_code ec;
  // A missing file, or one whose status cannot be read, means there is nothing to migrate and
  // counts as success.
  if (!std::filesystem::is_regular_file(adAlertsFile, ec)) return true;
  std::ifstream in(adAlertsFile, std::ios::binary);
  if (!in) return false;
  std::array<char, kAdAlertsWords * 4> buffer{};
  in.read(buffer.data(), buffer.size());
  const std::size_t got = static_cast<std::size_t>(in.gcount());
  in.close();
  bool ok = true;
  for (const std::string& key : adAlertsKeys(reinterpret_cast<const uint8_t*>(buffer.data()), got))
    ok = writeAlertKey(ini, key, 1) && ok;
  // The old file is removed only after every key was written; a failed write leaves it in place.
  if (!ok) return false;
  // True only when remove reports the file deleted and no error.
  return std::filesystem::remove(adAlertsFile, ec) && !ec;
}
