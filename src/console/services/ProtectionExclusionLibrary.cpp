/*
 * Binds the entry points of PREXLIB.DLL to process-wide function pointers and exposes load, unload
 * and a file-date read over them. The binding runs on the first call of library(), so Load,
 * Unload, Loaded and ReadFileDate all pass through that accessor before any pointer is used.
 */
#include "services/ProtectionExclusionLibrary.h"

#include "interfaces/PREXLIB.h"
#include "services/LibraryWrapper.h"

namespace ProtectionExclusionLibrary {

namespace {

// These stay null until the bind calls in library() target them; ReadFileDate reaches
// pReadFileDate only through lib.call.
PREXLIB_ReadFileExclusions_Fn pReadFileExclusions = nullptr;
PREXLIB_ReadFileDate_Fn pReadFileDate = nullptr;
PREXLIB_GetFileInfo_Fn pGetFileInfo = nullptr;
PREXLIB_Update_Fn pUpdate = nullptr;
PREXLIB_RegisterNotification_Fn pRegisterNotification = nullptr;
PREXLIB_UnregisterNotification_Fn pUnregisterNotification = nullptr;
PREXLIB_SetFileDate_Fn pSetFileDate = nullptr;
PREXLIB_ReadFileExclusionsEx_Fn pReadFileExclusionsEx = nullptr;

LibraryWrapper& library() {
  static LibraryWrapper lib("PREXLIB.DLL");
  // The bind calls run once, on first use, through a static initialised by an immediately-run
  // lambda.
  static const bool bound = [] {
    lib.bind("PREXLIB_ReadFileExclusions", pReadFileExclusions);
    lib.bind("PREXLIB_ReadFileDate", pReadFileDate);
    lib.bind("PREXLIB_GetFileInfo", pGetFileInfo);
    lib.bind("PREXLIB_Update", pUpdate);
    lib.bind("PREXLIB_RegisterNotification", pRegisterNotification);
    lib.bind("PREXLIB_UnregisterNotification", pUnregisterNotification);
    lib.bind("PREXLIB_SetFileDate", pSetFileDate);
    lib.bind("PREXLIB_ReadFileExclusionsEx", pReadFileExclusionsEx);
    return true;
  }();
  (void)bound;
  return lib;
}

}  // namespace

int Load(const std::string& folder) {
  LibraryWrapper& lib = library();
  // Loading again while loaded returns 0 without reloading.
  if (lib.loaded()) return 0;
  return lib.load(FolderOrProgramFolder(folder.c_str()).c_str());
}

void Unload() { library().unload(); }

bool Loaded() { return library().loaded(); }

int ReadFileDate(const char* path, std::uint8_t* systemTime) {
  return library().call(-1, pReadFileDate, path, systemTime);
}

}  // namespace ProtectionExclusionLibrary
