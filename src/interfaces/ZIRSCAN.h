// Scan-control library "ZIRSCAN.DLL", bound by export ordinal: ordinal N is the exported C
// symbol "Ordinal_<N>" (ORVAN_ORDINAL_EXPORT in platform/library.h).
//
// Objects live in blocks the console allocates with malloc and the library constructs:
//   analysis object, ZIRSCAN_ANALYSIS_SIZE bytes: construct (1), record callback (25),
//     owner-window callback (8), destroy (2) which also frees the block (flag 3). The console
//     stores the configuration value (group 0x1001, value 5) into the block's last 32-bit word
//     (byte ZIRSCAN_ANALYSIS_CONFIG_OFFSET, little-endian) right after construction.
//   report object, ZIRSCAN_REPORT_SIZE bytes: construct (53) with a record callback and a
//     context; it holds no other resources, so the console frees its block with free().
// Records handed to the callbacks are ReportEvent records of ZIRSCAN_EVENT_SIZE bytes.
#pragma once

#include "interfaces/ZirCfg.h"

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#define ZIRSCAN_ANALYSIS_SIZE 2528u
#define ZIRSCAN_ANALYSIS_CONFIG_OFFSET 2524u
#define ZIRSCAN_REPORT_SIZE 1344u
#define ZIRSCAN_EVENT_SIZE 1628u

// Byte offsets of the ReportEvent fields (integers u32 little-endian, texts NUL-terminated).
// Texts are UTF-8 on this platform (paths come from the host as they are); a writer cuts a
// text that does not fit on a character boundary. A reader meets bytes that are not UTF-8 in
// records written elsewhere and reads those as Latin-1. Several offsets are shared by fields
// of different event types.
#define ZIRSCAN_EVENT_TYPE 0u
#define ZIRSCAN_EVENT_RESULT 8u
#define ZIRSCAN_EVENT_KIND 12u
#define ZIRSCAN_EVENT_SOURCE 16u
#define ZIRSCAN_EVENT_IP_PROTOCOL 20u
#define ZIRSCAN_EVENT_MAIL_SUBJECT 20u
#define ZIRSCAN_EVENT_UPDATE_KIND 24u
#define ZIRSCAN_EVENT_ICMP_OR_IP_TYPE 24u
#define ZIRSCAN_EVENT_LOCAL_PORT 24u
#define ZIRSCAN_EVENT_UPDATE_MODE 28u
#define ZIRSCAN_EVENT_REMOTE_PORT 28u
#define ZIRSCAN_EVENT_DIRECTION 32u
#define ZIRSCAN_EVENT_LOCAL_IP 36u
#define ZIRSCAN_EVENT_LOCAL_IP_WIDTH 16u
#define ZIRSCAN_EVENT_UPDATE_ERROR 40u
#define ZIRSCAN_EVENT_SECONDARY_ERROR 44u
#define ZIRSCAN_EVENT_UPDATE_VERSION 48u
#define ZIRSCAN_EVENT_REMOTE_IP 52u
#define ZIRSCAN_EVENT_OPERATION 52u
#define ZIRSCAN_EVENT_MAC 68u
#define ZIRSCAN_EVENT_MAIL_SENDER 148u
#define ZIRSCAN_EVENT_EXTRA_TEXT 276u
#define ZIRSCAN_EVENT_ITEM_NAME 532u
#define ZIRSCAN_EVENT_DATE 1046u
#define ZIRSCAN_EVENT_OBJECT 1110u

#define ZIRSCAN_ORDINAL_ANALYSIS_CONSTRUCT 1u
#define ZIRSCAN_ORDINAL_ANALYSIS_DESTROY 2u
#define ZIRSCAN_ORDINAL_ANALYSIS_OWNER_CALLBACK 8u
#define ZIRSCAN_ORDINAL_ANALYSIS_RECORD_CALLBACK 25u
#define ZIRSCAN_ORDINAL_CHECK_FILE 26u
#define ZIRSCAN_ORDINAL_REPORT_CONSTRUCT 53u
#define ZIRSCAN_ORDINAL_REPORT_READ_ALL 54u
#define ZIRSCAN_ORDINAL_REPORT_HOLDS_EVENTS 57u
#define ZIRSCAN_ORDINAL_REPORT_CLEAR 58u
#define ZIRSCAN_ORDINAL_REPORT_READ_RENAMED 64u
#define ZIRSCAN_ORDINAL_REPORT_READ_DETECTIONS 66u
#define ZIRSCAN_ORDINAL_REPORT_READ_UPDATES 70u
#define ZIRSCAN_ORDINAL_REPORT_PRINT 71u
#define ZIRSCAN_ORDINAL_CHOOSE_FILES 109u
#define ZIRSCAN_ORDINAL_FREE_CHOICE 110u
#define ZIRSCAN_ORDINAL_TEXT_REPORT_CREATE 120u
#define ZIRSCAN_ORDINAL_TEXT_REPORT_RELEASE 121u
#define ZIRSCAN_ORDINAL_TEXT_REPORT_ADD_ROW 122u
#define ZIRSCAN_ORDINAL_TEXT_REPORT_WRITE 123u
#define ZIRSCAN_ORDINAL_REPORT_APPEND 200u
#define ZIRSCAN_ORDINAL_SET_DIALOGS 780u

// Format code of a plain-text report (the only one there is).
#define ZIRSCAN_TEXT_FORMAT_PLAIN 2

// Flag of the destroy call: run the destructor and free the block.
#define ZIRSCAN_DESTROY_AND_FREE 3

// Called once per record (ZIRSCAN_EVENT_SIZE bytes) with the context given at construction.
typedef void (*ZIRSCAN_RecordCallback)(const uint8_t* record, void* context);
// Asked for the window that owns the library's dialogs: code, a pointer to a number, context.
typedef void* (*ZIRSCAN_OwnerCallback)(int32_t code, int32_t* number, void* context);

// 1: construct(block, context, configuration handle, 0, 0, 0, 0, 0) -> the object or null.
typedef void* (*ZIRSCAN_AnalysisConstruct_Fn)(void* block, void* context, ZIRCFG_HANDLE configuration, int32_t, int32_t,
                                              int32_t, int32_t, int32_t);
// 25 / 8: set the callbacks.
typedef void (*ZIRSCAN_AnalysisSetRecordCallback_Fn)(void* object, ZIRSCAN_RecordCallback callback);
typedef void (*ZIRSCAN_AnalysisSetOwnerCallback_Fn)(void* object, ZIRSCAN_OwnerCallback callback);
// 2: destroy(object, 3): destroys the object and frees its block.
typedef void (*ZIRSCAN_AnalysisDestroy_Fn)(void* object, int32_t flags);
// 53: construct(block, record callback, context) -> the object or null.
typedef void* (*ZIRSCAN_ReportConstruct_Fn)(void* block, ZIRSCAN_RecordCallback callback, void* context);

// 54 (which -1), 66 and 70 (which 0): calls the report object's callback once per stored
// event (all, detections only, updates only) in stored order; the number delivered.
typedef int32_t (*ZIRSCAN_ReportRead_Fn)(void* report, int32_t which);
// 64: calls the report object's callback once per renamed file: every detection event
// (type 12) whose action is ZIRSCAN_ACTION_RENAMED, in stored order; the number delivered.
// Its object (ZIRSCAN_EVENT_OBJECT) is the file, ZIRSCAN_EVENT_DATE the date of the event.
typedef int32_t (*ZIRSCAN_ReportReadRenamed_Fn)(void* report);
#define ZIRSCAN_EVENT_TYPE_DETECTION 12u
#define ZIRSCAN_ACTION_DISINFECTED 1u
#define ZIRSCAN_ACTION_RENAMED 8u

// 26: check file(analysis object, UTF-8 path, threat name out, its size in bytes) -> the
// verdict of the library's report on that file: the newest detection event (type 12) whose
// object is exactly the path decides. A virus (kind 1) the protection disinfected (action 1)
// gives ZIRSCAN_CHECK_DISINFECTED; any other virus ZIRSCAN_CHECK_INFECTED with its name (cut to
// the buffer, always NUL-terminated); hoax (5), joke (8), dialer (9), hacking tool (10),
// security risk (11) and spyware (7, 20) their codes below. A file with no such event, or of
// another kind, gives ZIRSCAN_CHECK_MAY_BE_SENT; a bad object or argument ZIRSCAN_CHECK_REFUSED.
#define ZIRSCAN_CHECK_MAY_BE_SENT 0
#define ZIRSCAN_CHECK_DISINFECTED 3
#define ZIRSCAN_CHECK_INFECTED 4
#define ZIRSCAN_CHECK_HOAX 8
#define ZIRSCAN_CHECK_JOKE 9
#define ZIRSCAN_CHECK_DIALER 10
#define ZIRSCAN_CHECK_HACKING_TOOL 11
#define ZIRSCAN_CHECK_SECURITY_RISK 12
#define ZIRSCAN_CHECK_SPYWARE 13
#define ZIRSCAN_CHECK_REFUSED -1
typedef int32_t (*ZIRSCAN_CheckFile_Fn)(void* analysis, const char* path, char* name, int32_t nameSize);

// 780: set(0) keeps the library from showing its own dialogs (the choosers answer 0 at once),
// set(1) allows them again (the state at load). Returns the previous setting; any other value
// is refused with -1 and changes nothing.
typedef int32_t (*ZIRSCAN_SetDialogs_Fn)(int32_t allowed);
// 57: 1 when the report holds events that can be cleared. 58: deletes all stored events.
typedef int32_t (*ZIRSCAN_ReportHoldsEvents_Fn)(void* report);
typedef int32_t (*ZIRSCAN_ReportClear_Fn)(void* report);
// The grid handed to the print call: what the console's report grid shows, as UTF-8 texts.
// The library lays the columns out in proportion to their widths on screen.
typedef struct ZIRSCAN_PrintGrid {
  const char* title;            // printed above the columns on every page
  int32_t columnCount;          // printed columns (the icon column is left out)
  const char* const* captions;  // columnCount captions
  const int32_t* widths;        // columnCount widths in pixels, > 0
  int32_t rowCount;
  const char* const* cells;  // rowCount * columnCount texts, row after row, in grid order
  const char* outputFile;    // not empty: print into this PDF file instead of a printer
} ZIRSCAN_PrintGrid;

// 71: print(report object, grid, copies 1..999, printer index): prints on the printer of that
// index among the installed printers (-1: the default one) or into grid->outputFile.
// 1 when printed; 0 when the grid or the object is not valid, the print library beside this
// one ("OrvPrint.dll", loaded by the first print) is missing or damaged, or the printer fails
// (the library must then be running inside a Qt GUI application).
typedef int32_t (*ZIRSCAN_ReportPrint_Fn)(void* report, const ZIRSCAN_PrintGrid* grid, int32_t copies,
                                          int32_t printerIndex);

// One column of a text report: its width in characters and its caption (UTF-8).
typedef struct ZIRSCAN_TextColumn {
  int32_t width;
  const char* caption;
} ZIRSCAN_TextColumn;

// 120: a new text report (format ZIRSCAN_TEXT_FORMAT_PLAIN, 1..64 columns, title in UTF-8)
// -> the object, or null for a bad argument. Released by 121 in every case.
typedef void* (*ZIRSCAN_TextReportCreate_Fn)(int32_t format, int32_t columnCount, const ZIRSCAN_TextColumn* columns,
                                             const char* title);
typedef void (*ZIRSCAN_TextReportRelease_Fn)(void* textReport);
// 122: appends one row of columnCount UTF-8 texts (a null text is empty); 1 when added.
typedef int32_t (*ZIRSCAN_TextReportAddRow_Fn)(void* textReport, const char* const* texts);
// 123: writes the report to the file (UTF-8 path): the title, a blank line, the captions and
// one line per row in the order added, each column padded to its width (grown to its longest
// text) and one blank apart, UTF-8 with CRLF line ends. The file is replaced whole or not
// at all. 1 when written.
typedef int32_t (*ZIRSCAN_TextReportWrite_Fn)(void* textReport, const char* fileName);

// The element picker, exported by name: _ZirScan_SeleccionarElementos(&selection, 0) shows the
// library's own chooser of files and folders (inside the calling process's Qt GUI application)
// and returns 1 when the user confirmed a choice, 0 otherwise (cancelled, no GUI, a record whose
// kind is not ZIRSCAN_SELECTION_KIND). On 1, selection.list holds the chosen full paths (UTF-8,
// host separators) in path order, until _ZirScan_LiberarSeleccion(&selection) releases it
// and empties the pointer (1 when it released a list). The record keeps its field order at the
// host's pointer width.
#define ZIRSCAN_SELECTION_KIND 10
// Flags of the picker: 0 offers files and folders.
#define ZIRSCAN_PICK_FILES_AND_FOLDERS 0

typedef struct ZIRSCAN_ElementList {
  int32_t count;             // number of texts
  const char* const* items;  // count NUL-terminated texts
} ZIRSCAN_ElementList;

typedef struct ZIRSCAN_Selection {
  int32_t kind;               // ZIRSCAN_SELECTION_KIND, set by the caller
  ZIRSCAN_ElementList* list;  // filled by the picker
} ZIRSCAN_Selection;

typedef int32_t (*_ZirScan_SeleccionarElementos_Fn)(ZIRSCAN_Selection* selection, int32_t flags);
typedef int32_t (*_ZirScan_LiberarSeleccion_Fn)(ZIRSCAN_Selection* selection);

// 109: choose files(&choice, ZIRSCAN_CHOOSE_OPTION_NONE) shows the same chooser offering files
// only: several of them for ZIRSCAN_CHOOSE_SEVERAL_FILES, one for ZIRSCAN_CHOOSE_ONE_FILE. It
// returns 1 when the user chose at least one file, 0 otherwise (cancelled, no GUI, another kind
// or option). On 1, choice.list holds the chosen full paths (UTF-8, host separators) in path
// order until 110 (free choice) releases it and empties the pointer (1 when it released a
// list). The record keeps its field order at the host's pointer width.
#define ZIRSCAN_CHOOSE_SEVERAL_FILES 8
#define ZIRSCAN_CHOOSE_ONE_FILE 9
#define ZIRSCAN_CHOOSE_OPTION_NONE 0

typedef struct ZIRSCAN_FileChoice {
  int32_t kind;               // ZIRSCAN_CHOOSE_SEVERAL_FILES or ZIRSCAN_CHOOSE_ONE_FILE
  ZIRSCAN_ElementList* list;  // filled by the chooser
} ZIRSCAN_FileChoice;

typedef int32_t (*ZIRSCAN_ChooseFiles_Fn)(ZIRSCAN_FileChoice* choice, uint8_t option);
typedef int32_t (*ZIRSCAN_FreeChoice_Fn)(ZIRSCAN_FileChoice* choice);

// 200: appends one ZIRSCAN_EVENT_SIZE-byte record to the machine's report (protections and
// the simulator record their events through it); 1 when stored.
typedef int32_t (*ZIRSCAN_ReportAppend_Fn)(const uint8_t* record);

#ifdef __cplusplus
}
#endif
