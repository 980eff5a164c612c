// A status page on in-memory page services: the configuration store is a map, the diagnosis
// results a real store we fill, every action the page asks of the product is recorded as a line
// ("SwitchTechnologies 1") and so are the product's two checks before an installation.
#pragma once

#include "pages/MemoryPageServices.h"
#include "status/DiagnosisResultsStore.h"
#include "status/FrameEntrada.h"
#include "temp_machine.h"

#include <QLabel>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// The page services of a test (store map, recorded navigation) and the product's answers.
struct FakeStatusServices : MemoryPageServices {
  DiagnosisResultsStore store;
  bool memory = true;
  bool installRights = true;
  bool firewall = true;
  bool totalsRead = true;
  BlockedThreatTotals totals;
  std::string downloadPage;  // product text 1011
  QString engineDate = QStringLiteral("engine-date");

  FakeStatusServices();
  // The calls recorded so far followed by one "box <caption>" per message box, then cleared.
  std::vector<std::string> take();
};

class StatusPageTest : public TempMachineTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Publishes the results and builds and refreshes the page.
  TFrameEntrada& open(const DiagnosisResults& results);
  TFrameEntrada& open();
  // A page refreshes against the current store.
  QLabel* child(const char* name) const;
  QString text(const char* name) const;
  QString linkText(const char* name) const;
  bool shown(const char* name) const;
  QColor colour(const char* name) const;
  bool bold(const char* name) const;
  void clickLink(const char* name);

  // Results of a finished diagnosis: every protection active, level 60 of 100, no code.
  static DiagnosisResults results(std::uint32_t value = 60, std::uint32_t code = 0);

  FakeStatusServices fake;
  std::unique_ptr<TFrameEntrada> page;
};

inline std::vector<std::string> Calls(std::initializer_list<const char*> lines) { return {lines.begin(), lines.end()}; }
