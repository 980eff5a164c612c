// The web-exclusion configuration library: the date of its data file "WebExcl.dat", which the
// support submissions report. Editing and applying the web exclusions is not part of this build.
#include "interfaces/Webx_cfg.h"
#include "ComponentFiles.h"
#include "platform/library.h"

#include <algorithm>
#include <cstring>

ORVAN_EXPORT int WEBX_CFG_GetDataWebExcl(unsigned char* systemTime, char* text, int size) {
  if (!systemTime || (text && size <= 0)) return WEBX_CFG_BAD_PARAMETER;
  const platform::ErrorCode read =
      componentfiles::dataFileDate(componentfiles::ownModuleFolder() / WEBX_CFG_DATA_FILE, systemTime);
  if (read == platform::kInvalidData) return WEBX_CFG_BAD_DATA_FILE;
  if (read != platform::kSuccess) return WEBX_CFG_NO_DATA_FILE;
  if (text) {
    const std::size_t length = std::min(std::strlen(WEBX_CFG_DATA_FILE), static_cast<std::size_t>(size) - 1);
    std::memcpy(text, WEBX_CFG_DATA_FILE, length);
    text[length] = '\0';
  }
  return WEBX_CFG_OK;
}

ORVAN_EXPORT int WEBX_CFG_AplicarWebExcl() { return WEBX_CFG_NOT_AVAILABLE; }
ORVAN_EXPORT int WEBX_CFG_SetKeyValueIni(const char*, const char*, const char*) { return WEBX_CFG_NOT_AVAILABLE; }
ORVAN_EXPORT int WEBX_CFG_SetKeyValueIniEx(const char*, const char*, const char*, const char*) {
  return WEBX_CFG_NOT_AVAILABLE;
}
ORVAN_EXPORT int WEBX_CFG_GetCfg(int, int*) { return WEBX_CFG_NOT_AVAILABLE; }
ORVAN_EXPORT int WEBX_CFG_SetCfg(int, int) { return WEBX_CFG_NOT_AVAILABLE; }
