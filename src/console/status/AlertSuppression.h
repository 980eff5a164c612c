// The user's "do not alert me again" choices: keys of the section
// "AutodiagnosisAlertsOptimization" of the per-user "Zirconal.ini", unsigned decimal values,
// missing = 0. After each answered diagnosis the keys of protections that are healthy again
// are cleared. Choices of older versions, kept in "ADAlerts.dat", are moved into the INI file
// once.
#pragma once

#include "status/DiagnosisRecords.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

inline constexpr const char* kAlertSection = "AutodiagnosisAlertsOptimization";

// Every key the self-diagnosis suppresses, "CheckAutodiagnosis" included (the general options
// reset a list of their own, GeneralOptionsAlertKeys).
const std::vector<std::string>& alertSuppressionKeys();

uint32_t readAlertKey(const std::filesystem::path& ini, const std::string& key);
bool writeAlertKey(const std::filesystem::path& ini, const std::string& key, uint32_t value);
// Sets every key to 0. False when a write failed.
bool resetAlertKeys(const std::filesystem::path& ini);

// The keys that the results allow to clear (state 0 of their protection, or the library
// answered for "CheckAutodiagnosis").
std::vector<std::string> healedAlertKeys(const DiagnosisResults& results);
// Writes 0 to each healed key that is set. False when a write failed.
bool clearHealedAlertKeys(const std::filesystem::path& ini, const DiagnosisResults& results);

// The keys an "ADAlerts.dat" content sets, in the order they are written. Reads at most
// 22 words; a last partial word counts with its missing bytes as 0.
std::vector<std::string> adAlertsKeys(const uint8_t* data, std::size_t size);
// Moves "ADAlerts.dat" into the INI file and deletes it. The file stays when a key could not
// be written, so nothing is lost. True when there was nothing to do or all went well.
bool migrateAdAlerts(const std::filesystem::path& adAlertsFile, const std::filesystem::path& ini);
