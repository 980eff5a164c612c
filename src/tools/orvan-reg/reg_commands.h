// The operations of orvan-reg. Each prints what reg.exe would and returns the exit code:
// 0 on success, 1 on failure with "ERROR: ..." on the error stream.
#pragma once

#include "reg_arguments.h"

#include <iosfwd>

namespace orvanreg {

int runCommand(const Arguments& args, std::ostream& out, std::ostream& err);

}  // namespace orvanreg
