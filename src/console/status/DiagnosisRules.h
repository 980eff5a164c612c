// How the console turns what is installed and switched on into the masks of a diagnosis
// request, and the library's answer into protection states and a recommendation code.
// Pure functions: the caller gathers the facts (registry, product information, files).
#pragma once

#include "status/DiagnosisRecords.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

// What the user has switched on (configuration store and the monitor's state).
struct DiagnosisInputs {
  bool residentActive = false;  // the monitor reports the resident protection active, no init running
  bool dialers = false;
  bool antiDialer = false;  // its option and residentActive
  bool mailOption = false;
  bool jokes = false;
  bool hackingTools = false;
  bool technology1 = false;
  bool networkVirus = false;
  bool technology3 = false;
  bool technology4 = false;
  bool spyware = false;
  bool scriptExecution = false;  // its option and residentActive
  bool intrusions = false;
  bool dangerousAttachments = false;  // its three options and residentActive
  bool unsafeInternet = false;
  bool instantMessaging = false;  // its option and residentActive
  bool automaticUpdates = false;
};

// What the product has installed and what the machine shows.
struct DiagnosisFacts {
  static constexpr uint32_t kModulesMissing = 0xFFFFFFFFu;
  uint32_t productId = 0;
  std::array<uint32_t, 128> items{};  // product-information integer items by number
  bool shieldInstalled = false;
  bool instKreExists = false;  // install folder + "InstKRE.dat"
  bool firewallRulesFile = false;
  bool netFilterFile = false;
  bool memoryUpgrade = false;
  std::optional<uint32_t> checkUninstalledProtections;  // "CheckUnistalledProtections"
  uint32_t checkUninstalledModules = kModulesMissing;   // "CheckUnistalledModules"
  bool allSystemScanDone = false;
  bool fullScanRunning = false;
  std::string userSvmPath;

  bool item(unsigned n) const { return n < items.size() && items[n] != 0; }
  bool product5() const { return productId == 5; }
};

struct DiagnosisMasks {
  uint64_t installed = 0;
  uint64_t enabled = 0;
  uint64_t removalCheck = 0;
};

DiagnosisMasks computeMasks(const DiagnosisInputs& inputs, const DiagnosisFacts& facts);

// The request with masks, scan and update flags and the "user.svm" path, and the results
// prepared as a run starts (offsets 40, 128, 132, 136 filled).
void prepareRun(const DiagnosisInputs& inputs, const DiagnosisFacts& facts, const DiagnosisMasks& masks,
                DiagnosisRequest& request, DiagnosisResults& results);

// Offsets of protections the product does not have become 4 (not installed).
void markUninstalled(const DiagnosisFacts& facts, DiagnosisResults& results);

// The states from an answered request. Returns the problem code to recommend from
// (0 when the level is 100 or more).
uint32_t computeStates(const DiagnosisInputs& inputs, const DiagnosisFacts& facts, const DiagnosisMasks& masks,
                       const DiagnosisRequest& request, DiagnosisResults& results);

uint32_t recommendationFor(uint32_t problem, const DiagnosisResults& results, const DiagnosisMasks& masks,
                           const DiagnosisFacts& facts);
