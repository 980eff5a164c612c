// Finding and loading the print library "OrvPrint.dll" (interfaces/OrvPrint.h), for the
// console and the scan-control library, which both print through it.
#pragma once

#include "interfaces/OrvPrint.h"

#include <filesystem>

namespace orvprint {

struct PrintLibrary {
  ORVPRINT_ChoosePrinter_Fn choosePrinter = nullptr;
  ORVPRINT_FreeChoice_Fn freeChoice = nullptr;
  ORVPRINT_PrintGrid_Fn printGrid = nullptr;
};

// The print library of that folder, loaded by the first call for the folder and kept for the
// process's life (Qt's print support and its printer plug-ins are not made to be unloaded).
// Null when it is missing, damaged or lacks a function; nothing is remembered then, so the
// next call looks again.
const PrintLibrary* LoadPrintLibrary(const std::filesystem::path& folder);

}  // namespace orvprint
