// The print library "OrvPrint.dll", beside the other product libraries: the only code that
// needs Qt's print support. The console (the choice of a printer) and the scan-control library
// (printing the report's rows) load it on their first print, so that no start of the console
// maps Qt's print support. Exports by name, C linkage; records at host pointer width. Every
// call runs on the thread of the Qt GUI application of the process (the console's).
#pragma once

#include "interfaces/ZIRSCAN.h"

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#define ORVPRINT_LIBRARY "OrvPrint.dll"

// What the user chose in the print dialog.
typedef struct ORVPRINT_Choice {
  // Not null: print into this PDF file (a path in the file system's encoding). Allocated by
  // the library; freed by ORVPRINT_FreeChoice.
  char* outputFile;
  // The chosen printer's index among the installed printers, counted as ORVPRINT_PrintGrid
  // counts them; -1 when none matched (the default printer is used).
  int32_t printerIndex;
  int32_t copies;  // 1 or more
} ORVPRINT_Choice;

// Answers of ORVPRINT_ChoosePrinter.
#define ORVPRINT_CANCELLED 0
#define ORVPRINT_CHOSEN 1
#define ORVPRINT_NO_PRINTER (-1)  // no printer is installed; no dialog was shown

// Shows the print dialog over parentWidget (a QWidget*, or null) and waits for the user.
// The choice (the caller's record) is filled only when the answer is ORVPRINT_CHOSEN; the
// caller then releases it with ORVPRINT_FreeChoice. Any other answer leaves it cleared.
typedef int32_t (*ORVPRINT_ChoosePrinter_Fn)(void* parentWidget, ORVPRINT_Choice* choice);
#define ORVPRINT_CHOOSE_PRINTER "ORVPRINT_ChoosePrinter"

// Frees what the library allocated inside the choice and clears it; the record itself stays
// the caller's. Null is ignored.
typedef void (*ORVPRINT_FreeChoice_Fn)(ORVPRINT_Choice* choice);
#define ORVPRINT_FREE_CHOICE "ORVPRINT_FreeChoice"

// Prints the grid (nothing of it is kept) with copies 1..999 on the installed printer of that
// index (-1: the default one), or into grid->outputFile as PDF when that is not empty. 1 when
// printed; 0 when the grid is not valid, there is no Qt GUI application or the printer fails.
typedef int32_t (*ORVPRINT_PrintGrid_Fn)(const ZIRSCAN_PrintGrid* grid, int32_t copies, int32_t printerIndex);
#define ORVPRINT_PRINT_GRID "ORVPRINT_PrintGrid"

#ifdef __cplusplus
}
#endif
