/*
 * Maps a command, given as a code and an argument, to a fixed StoreCommand: up to five store
 * writes, whether to save, which diagnosis request to make, and the intrusionSwitchOn flag. row()
 * builds the table at compile time. FindStoreCommand searches the table linearly and falls back to
 * a plain save for code 1014.
 */
#include "app/ZirCommands.h"

#include <algorithm>
#include <iterator>

namespace {

using R = DiagnosisRequestKind;

constexpr StoreCommand row(std::uint32_t code, std::uint32_t argument, std::initializer_list<StoreWrite> writes,
                           bool save, R request, bool intrusion = false) {
  StoreCommand c;
  c.code = code;
  c.argument = argument;
  // Appends each write in order and counts it in writeCount; the longest row here has five writes.
  for (const StoreWrite& w : writes) c.writes[c.writeCount++] = w;
  c.save = save;
  c.request = request;
  c.intrusionSwitchOn = intrusion;
  return c;
}

// Detection options of the resident and mail protections, switched together.
constexpr StoreCommand options(std::uint32_t argument, std::uint32_t value) {
  // For example, options(4, 14) gives {0x200B, 14, 1}, {0x2001, 14, 1} and {0x2002, 14, 1}, saves,
  // and asks for diagnosis now.
  return row(1002, argument, {{0x200B, value, 1}, {0x2001, value, 1}, {0x2002, value, 1}}, true, R::Now);
}

constexpr StoreCommand kCommands[] = {
    options(3, 15),
    options(4, 14),
    options(5, 16),
    row(1002, 9, {{0x200B, 18, 1}, {0x2001, 18, 1}, {0x2002, 18, 1}, {0x2001, 28, 1}, {0x2002, 28, 1}}, true,
        R::Now),
    row(1002, 7, {{0x2003, 0x70001, 1}}, true, R::DelayedRule),
    row(1002, 8, {{0x2004, 0x80001, 1}}, true, R::DelayedRule),
    row(1002, 10, {{0x2005, 0x90001, 1}}, true, R::DelayedRule),
    row(1002, 11, {{0x2007, 0xB0001, 1}}, true, R::DelayedRule),
    row(1002, 12, {{0x2008, 0xC0001, 1}}, true, R::Now),
    row(1002, 13, {{0x2009, 0xD0001, 1}}, true, R::Now),
    row(1002, 14, {{0x200A, 0xE0001, 1}}, true, R::Now),
    row(1002, 15, {{0x200B, 0xF0001, 1}}, true, R::Now),
    row(1002, 16, {{0x2006, 0xA0001, 1}}, true, R::Now, true),
    row(1002, 17, {{0x2002, 0x60005, 1}, {0x2002, 0x60008, 1}, {0x2002, 0x6000A, 1}}, true, R::Now),
    row(1006, 7, {{1, 0x40004, 1}}, true, R::Now),
    row(1006, 8, {{1, 0x40004, 0}}, true, R::Now),
    row(1012, 6, {{0x2009, 0xD0001, 0}}, true, R::Now),
    row(1013, 1, {{1, 0x4000C, 1}}, false, R::None),
    row(1014, 1, {{0x2004, 0x30001, 0}}, true, R::None),
    row(1014, 2, {{0x2001, 0x30008, 0}}, true, R::None),
    row(1014, 3, {{1, 0x4000C, 0}}, true, R::None),
};

// No writes and no request: the fallback only saves.
constexpr StoreCommand kPlainSave = row(1014, 0, {}, true, R::None);

}  // namespace

const StoreCommand* FindStoreCommand(std::uint32_t code, std::uint32_t argument) {
  const auto found = std::find_if(std::begin(kCommands), std::end(kCommands), [&](const StoreCommand& c) {
    return c.code == code && c.argument == argument;
  });
  if (found != std::end(kCommands)) return found;
  // Any code-1014 argument missing from the table, such as 0 or 9, only saves, while an unlisted
  // pair like (1013, 2) gives nullptr.
  if (code == 1014) return &kPlainSave;
  return nullptr;
}
