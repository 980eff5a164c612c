// Any bytes, read as a report event, a suspicious-program record and an attack record, give
// items whose texts stay inside their fields: no text longer than its field, none holding a
// zero byte, and dates that are empty or of the fixed form.
#include "interfaces/GuardApi.h"
#include "interfaces/RecordBytes.h"
#include "interfaces/ZIRSCAN.h"
#include "submission/SubmissionSources.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

void check(bool condition) {
  if (!condition) std::abort();
}

void checkText(const std::string& text, std::size_t width) {
  check(text.size() <= width);
  check(text.find('\0') == std::string::npos);
}

void checkDate(const std::string& text) { check(text.empty() || text.size() == 17); }

std::vector<std::uint8_t> record(const std::uint8_t* data, std::size_t size, std::size_t length) {
  std::vector<std::uint8_t> bytes(length, 0);
  // An empty input may come as a null pointer, which memcpy may not be given.
  std::copy_n(data, std::min(size, length), bytes.begin());
  return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<std::uint8_t> event = record(data, size, ZIRSCAN_EVENT_SIZE);
  const SRenombrado renamed = RenamedFileItem(event.data());
  checkText(renamed.path, ZIRSCAN_EVENT_SIZE - ZIRSCAN_EVENT_OBJECT);
  checkText(renamed.secondText, ZIRSCAN_EVENT_OBJECT - ZIRSCAN_EVENT_DATE);

  const std::vector<std::uint8_t> program = record(data, size, ORVRES_SP_SIZE);
  if (const auto item = SuspiciousProgramItem(program.data(), {}, true, static_cast<int>(size % 30))) {
    checkText(item->path, ORVRES_SP_PATH_SIZE);
    checkText(item->metaInfoPath, ORVRES_SP_PATH2_SIZE);
    checkDate(item->secondText);
  }
  check(SuspiciousProgramItem(program.data(), {}, false, 1).has_value() ==
        (recordGetU64(program.data(), ORVRES_SP_TIME_SENT_OFFSET) == 0));

  const std::vector<std::uint8_t> attack = record(data, size, ORVRES_BO_SIZE);
  if (const auto item = AttackedProgramItem(attack.data(), true, 9)) {
    checkText(item->path, ORVRES_BO_TEXT_SIZE);
    checkText(item->storedName, ORVRES_BO_TEXT_SIZE);
    checkDate(item->secondText);
  }
  return 0;
}
