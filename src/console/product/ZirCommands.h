// The commands of "_WM_ZIRCOMMAND_MSG_" that only change the configuration store: which
// values they write, whether they save, and which self-diagnosis request follows. The main
// window handles the other commands itself.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

enum class DiagnosisRequestKind : std::uint8_t {
  None,
  Now,          // RequestDiagnosis(false)
  DelayedRule,  // delayed when an unknown-threat technology is installed
};

struct StoreWrite {
  std::uint32_t group = 0;
  std::uint32_t value = 0;
  std::uint32_t number = 0;
};

struct StoreCommand {
  std::uint32_t code = 0;
  std::uint32_t argument = 0;
  std::array<StoreWrite, 5> writes{};
  std::size_t writeCount = 0;
  bool save = true;
  DiagnosisRequestKind request = DiagnosisRequestKind::Now;
  bool intrusionSwitchOn = false;  // also sets the intrusion switch and its pending value
};

// The row of a command, or nullptr when the command is not one of these. 1014 with an
// argument of its own (1, 2, 3) has its row; any other 1014 is a plain save.
const StoreCommand* FindStoreCommand(std::uint32_t code, std::uint32_t argument);
