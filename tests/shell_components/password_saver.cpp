// Test helper: saves a proxy password through the configuration store of a folder, as a
// product program would; exit 0 when the save succeeded and the password reads back.
//   password_saver <folder holding ZirCfg.so> <password>
#include "interfaces/ZirCfg.h"
#include "platform/library.h"

#include <cstring>
#include <string>

int main(int argc, char** argv) {
  if (argc != 3) return 2;
  const std::string folder = argv[1];
  platform::ModuleHandle module = platform::loadLibrary(folder + "/ZirCfg.so", platform::LoadFlags::AlteredSearchPath);
  if (!module) return 3;
  auto open = platform::resolveAs<ZirCFG_Open_Fn>(module, "ZirCFG_Open");
  auto read = platform::resolveAs<ZirCFG_ReadConfigFile_Fn>(module, "ZirCFG_ReadConfigFile");
  auto set = platform::resolveAs<ZirCFG_SetString_Fn>(module, "ZirCFG_SetString");
  auto get = platform::resolveAs<ZirCFG_GetString_Fn>(module, "ZirCFG_GetString");
  auto release = platform::resolveAs<ZirCFG_FreeString_Fn>(module, "ZirCFG_FreeString");
  auto save = platform::resolveAs<ZirCFG_SaveConfigFile_Fn>(module, "ZirCFG_SaveConfigFile");
  if (!open || !read || !set || !get || !release || !save) return 4;
  const ZIRCFG_HANDLE handle = open();
  const int32_t loaded = read(handle, 0, nullptr);
  if (loaded != ZIRCFG_OK && loaded != ZIRCFG_READ_DEFAULTS) return 5;
  if (set(handle, 1, 0x48005, argv[2]) != ZIRCFG_OK) return 6;
  if (save(handle, 0) != ZIRCFG_OK) return 7;
  if (read(handle, 0, nullptr) != ZIRCFG_OK) return 8;
  char* text = get(handle, 1, 0x48005);
  const bool same = text && std::strcmp(text, argv[2]) == 0;
  release(text);
  return same ? 0 : 9;
}
