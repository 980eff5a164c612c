// The counters file on disk: whole-file reads that are bounded and checked, and writes that
// replace the file atomically while holding the machine-wide writer lock.
#pragma once

#include "CountersFile.h"

#include <filesystem>
#include <functional>

namespace orvcount {

// Today in local time.
Day today();

// <CommonAppData>/Orvan Software/OrvCntrs.dat
std::filesystem::path countersFilePath();

// Reads the file. A missing file is an empty history begun today (ORVCOUNT_OK); a file that
// cannot be read or fails a check gives ORVCOUNT_READ_ERROR or ORVCOUNT_BAD_FILE.
std::int32_t loadCounters(const std::filesystem::path& path, std::optional<CountersFile>& out);

// Under the writer lock: reads the file, applies `change`, writes the result. `change`
// returns ORVCOUNT_OK to have the file written, anything else to leave it as it is. A damaged
// file is moved aside to "OrvCntrs.bad" (replacing an older one) and a new history begins.
std::int32_t updateCounters(const std::filesystem::path& path,
                            const std::function<std::int32_t(CountersFile&)>& change);

}  // namespace orvcount
