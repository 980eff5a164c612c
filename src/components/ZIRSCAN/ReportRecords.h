// Building report events (interfaces/ZIRSCAN.h) for the programs that record them: the
// resident monitor's activations and blocks, and the simulator's made-up events of every type. Dates are
// written as the report shows them, in the date order of the product's language.
#pragma once

#include "interfaces/ZIRSCAN.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>

namespace zirscan {

using EventRecord = std::array<std::uint8_t, ZIRSCAN_EVENT_SIZE>;

void PutU32(EventRecord& record, std::size_t offset, std::uint32_t value);
// Stores the 8-bit text with its NUL, cut to fit the field width and the record.
void PutText(EventRecord& record, std::size_t offset, std::string_view text, std::size_t width = ZIRSCAN_EVENT_SIZE);

// The product's language index (registry value "Language" of the product key, default 1).
int ProductLanguage();
// The local time as "mm/dd/yyyy hh:mm:ss" (languages 1 and 25), "yyyy/mm/dd hh:mm:ss"
// (9, 12, 13, 14, 20, 22, 24) or "dd/mm/yyyy hh:mm:ss" (the others).
std::string EventDateText(std::time_t when, int language);

// An activation (kind 1) or deactivation (kind 2) of the protection `source`.
EventRecord ActivationRecord(bool activated, std::uint32_t source, bool succeeded, std::time_t when, int language);

// A failed update (type 10, result 0) of the signature file or else of the program, run
// automatically or on demand, with the engine's error code.
EventRecord UpdateFailureRecord(bool signatureFile, bool automatic, std::uint32_t errorCode, std::time_t when,
                                int language);

// The event of a simulated threat the resident monitor blocked (AovxdBlockKind of
// interfaces/ResidentMonitor.h), reported by the protection `source`: a detection blocked in
// the object, or for an attack a port scan the firewall blocked. `sampleFile` is the file an
// unknown threat was found in; the other kinds carry made-up objects and threat names.
// False for a kind that does not exist.
bool BlockRecord(std::uint32_t blockKind, std::uint32_t source, std::string_view sampleFile, std::time_t when,
                 int language, EventRecord& out);

// The index-th made-up event: the types cycle through network (every subtype and protocol),
// update (success and the error codes), activation, detection (every kind and action), scan
// start and end, intrusion (with network viruses) and suspicious operation; each one 97
// seconds older than the one before, starting at `newest`.
EventRecord SampleRecord(int index, std::time_t newest, int language);

}  // namespace zirscan
