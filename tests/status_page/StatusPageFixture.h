// A status page on page services and a host of our own: the configuration store is a map, the
// diagnosis results a real store we fill, and every action the page asks for is recorded as a
// line.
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

// The page services of a test (store map, recorded navigation) and the status page's extras.
struct FakeStatusHost : MemoryPageServices {
  DiagnosisResultsStore store;
  bool memory = true;
  bool installRights = true;
  bool firewall = true;
  bool totalsRead = true;
  BlockedThreatTotals totals;
  std::string downloadPage;  // product text 1011
  QString engineDate = QStringLiteral("engine-date");

  FakeStatusHost();
  StatusPageHost host();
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

  FakeStatusHost fake;
  std::unique_ptr<TFrameEntrada> page;
};

inline std::vector<std::string> Calls(std::initializer_list<const char*> lines) { return {lines.begin(), lines.end()}; }
