// Printing the report's rows through Qt's print support (ORVPRINT_PrintGrid).
#pragma once

#include "interfaces/ZIRSCAN.h"

namespace orvprint {

// True when the grid's fields are usable: counts in range, every array present, widths > 0.
bool PrintGridValid(const ZIRSCAN_PrintGrid& grid);
// Prints the grid: on the installed printer of that index (-1: the default), or into
// grid.outputFile as PDF. False without a Qt GUI application or when the printer fails.
bool PrintReportGrid(const ZIRSCAN_PrintGrid& grid, int copies, int printerIndex);

}  // namespace orvprint
