// The print library "OrvPrint.dll" (interfaces/OrvPrint.h): the print dialog and printing.
#include "interfaces/OrvPrint.h"

#include "PrintReport.h"
#include "platform/library.h"

#include <QFile>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QWidget>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <type_traits>

namespace {

// Index of the printer of that name among the installed printers, in the order printing
// counts them; -1 when it is not among them.
int32_t printerIndexOf(const QString& name) {
  // The index counts in the order of availablePrinters, the same list that PrintReportGrid
  // indexes. It reaches the same printer only while that list stays unchanged between the two
  // calls.
  const QList<QPrinterInfo> printers = QPrinterInfo::availablePrinters();
  for (int i = 0; i < printers.size(); ++i)
    if (printers[i].printerName() == name) return int32_t(i);
  return -1;
}

// Copies the bytes together with the NUL terminator that QByteArray keeps after its data. The copy
// comes from malloc and is released with free, as FreeChoice does; it is null if allocation fails.
char* copyText(const QByteArray& text) {
  char* copy = static_cast<char*>(std::malloc(std::size_t(text.size()) + 1));
  if (copy) std::memcpy(copy, text.constData(), std::size_t(text.size()) + 1);
  return copy;
}

}  // namespace

ORVAN_EXPORT int32_t ORVPRINT_ChoosePrinter(void* parentWidget, ORVPRINT_Choice* choice) {
  if (!choice) return ORVPRINT_CANCELLED;
  *choice = ORVPRINT_Choice{nullptr, -1, 1};
  try {
    // With no printer installed the dialog is never shown.
    if (QPrinterInfo::availablePrinters().isEmpty()) return ORVPRINT_NO_PRINTER;
    QPrinter printer;
    QPrintDialog dialog(&printer, static_cast<QWidget*>(parentWidget));
    if (dialog.exec() != QDialog::Accepted) return ORVPRINT_CANCELLED;
    // PDF output means the user printed to a file; its name is passed back in the local file-name
    // encoding.
    if (printer.outputFormat() == QPrinter::PdfFormat) {
      choice->outputFile = copyText(QFile::encodeName(printer.outputFileName()));
      // A failed copy of the file name is reported as a cancellation.
      if (!choice->outputFile) return ORVPRINT_CANCELLED;
    }
    choice->printerIndex = printerIndexOf(printer.printerName());
    // The copy count is at least 1.
    choice->copies = std::max(1, printer.copyCount());
    return ORVPRINT_CHOSEN;
  } catch (...) {
    // free(nullptr) does nothing, so this releases only what the try block managed to allocate.
    std::free(choice->outputFile);
    *choice = ORVPRINT_Choice{nullptr, -1, 1};
    return ORVPRINT_CANCELLED;
  }
}

ORVAN_EXPORT void ORVPRINT_FreeChoice(ORVPRINT_Choice* choice) {
  if (!choice) return;
  std::free(choice->outputFile);
  *choice = ORVPRINT_Choice{nullptr, -1, 1};
}

ORVAN_EXPORT int32_t ORVPRINT_PrintGrid(const ZIRSCAN_PrintGrid* grid, int32_t copies, int32_t printerIndex) {
  if (!grid) return 0;
  try {
    return orvprint::PrintReportGrid(*grid, copies, printerIndex) ? 1 : 0;
  } catch (...) {
    return 0;
  }
}

// These checks stop the build if an exported signature drifts from the function-pointer type the
// loader resolves it as.
static_assert(std::is_same_v<decltype(&ORVPRINT_ChoosePrinter), ORVPRINT_ChoosePrinter_Fn>);
static_assert(std::is_same_v<decltype(&ORVPRINT_FreeChoice), ORVPRINT_FreeChoice_Fn>);
static_assert(std::is_same_v<decltype(&ORVPRINT_PrintGrid), ORVPRINT_PrintGrid_Fn>);
