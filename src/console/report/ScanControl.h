// The console's binding of the scan-control library "ZIRSCAN.DLL" (interfaces/ZIRSCAN.h),
// bound by ordinal, as far as the main window's construction and destruction use it.
//
// CreateAnalysisObject allocates the 2528-byte block, constructs it (ordinal 1), stores the
// configuration value (group 0x1001, value 5) into its last word, and sets the record (25)
// and owner-window (8) callbacks. DestroyAnalysisObject calls ordinal 2 with 3, which
// destroys the object and frees its block. CreateReportObject allocates the 1344-byte block
// and constructs it (53); FreeReportObject frees that block. PrintReport prints the grid's
// rows (71); TextReport wraps a text report (120 to 123); SeleccionarElementos and ChooseFiles
// show the library's chooser of files and folders or of files (109, 110). While unbound, the creators return null and
// nothing is called.
#pragma once

#include "interfaces/ZIRSCAN.h"

#include <cstdint>
#include <string>
#include <vector>

namespace ScanControl {

// folderOrPath as ConfigStore::Load; null: the program's folder. 0 when bound.
int Load(const char* folderOrPath = nullptr);
void Unload();
bool Loaded();

void* CreateAnalysisObject(void* context, ZIRCFG_HANDLE configuration, std::uint32_t configValue,
                           ZIRSCAN_RecordCallback recordCallback, ZIRSCAN_OwnerCallback ownerCallback);
void DestroyAnalysisObject(void*& object);
void* CreateReportObject(ZIRSCAN_RecordCallback callback, void* context);
void FreeReportObject(void*& object);
// Reads the report through its callback: filter 0 all (54), 1 detections (66), 2 updates (70).
int ReadReport(void* report, int filter);
bool ReportHoldsEvents(void* report);                                                         // 57
bool ClearReport(void* report);                                                               // 58
bool PrintReport(void* report, const ZIRSCAN_PrintGrid& grid, int copies, int printerIndex);  // 71
// Delivers the report's renamed files to its callback (64); the number delivered.
int ReadRenamedFiles(void* report);
// The library's verdict on a file (26): a ZIRSCAN_CHECK_* code; threatName holds the virus
// name for ZIRSCAN_CHECK_INFECTED. ZIRSCAN_CHECK_REFUSED while unbound.
int CheckFile(void* analysis, const std::string& path, std::string& threatName);
// Keeps the library from showing its dialogs (false) or allows them again (780).
void AllowDialogs(bool allowed);

// The library's chooser of files and folders (_ZirScan_SeleccionarElementos): true when the
// user confirmed; elements then holds the chosen paths in the library's order, read only within
// the count it reports, empty or unterminated texts left out. The list is released
// (_ZirScan_LiberarSeleccion) before returning. False, with no elements, when the library or
// the picker is missing or the user cancelled.
bool SeleccionarElementos(std::vector<std::string>& elements);
// The library's chooser of files (109, released by 110): kind ZIRSCAN_CHOOSE_SEVERAL_FILES or
// ZIRSCAN_CHOOSE_ONE_FILE. True when the user chose; paths then holds the chosen files, read
// as SeleccionarElementos reads its list. False, with no paths, for any other kind, when the
// library or the chooser is missing or the user cancelled.
bool ChooseFiles(int kind, std::vector<std::string>& paths);

// A text report of the library (120), released (121) with the object; rows (122) are added in
// order and Write (123) writes the file. Valid() is false while the library is unbound or
// refused the arguments; then nothing is added or written.
class TextReport {
 public:
  TextReport(int columnCount, const ZIRSCAN_TextColumn* columns, const char* title);
  ~TextReport();
  TextReport(const TextReport&) = delete;
  TextReport& operator=(const TextReport&) = delete;

  bool Valid() const { return object_ != nullptr; }
  int ColumnCount() const { return columnCount_; }
  // columnCount UTF-8 texts.
  bool AddRow(const char* const* texts);
  bool Write(const char* fileName);

 private:
  void* object_ = nullptr;
  int columnCount_;
};

}  // namespace ScanControl
