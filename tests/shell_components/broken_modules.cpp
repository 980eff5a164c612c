// Damaged builds of product libraries for the binding tests. BROKEN_MISSING leaves out one
// required export; otherwise every export is there but the library refuses to open (a zero
// handle, a failing initialisation). The bodies never do real work.
#include "platform/library.h"

#include <cstdint>

#define EXPORT_STUB(name) \
  ORVAN_EXPORT std::intptr_t name() { return 0; }

#ifdef BROKEN_ZIRCFG
ORVAN_EXPORT std::uint32_t ZirCFG_Open() { return 0; }  // no handle
EXPORT_STUB(ZirCFG_Close)
EXPORT_STUB(ZirCFG_ReadConfigFile)
EXPORT_STUB(ZirCFG_SaveConfigFile)
EXPORT_STUB(ZirCFG_GetDefaultConfig)
EXPORT_STUB(ZirCFG_GetConfigState)
EXPORT_STUB(ZirCFG_GetDWORD)
EXPORT_STUB(ZirCFG_GetString)
EXPORT_STUB(ZirCFG_GetArray)
EXPORT_STUB(ZirCFG_SetDWORD)
EXPORT_STUB(ZirCFG_SetString)
EXPORT_STUB(ZirCFG_SetArray)
EXPORT_STUB(ZirCFG_FreeArray)
EXPORT_STUB(ZirCFG_FreeString)
EXPORT_STUB(ZirCFG_SetStructArray)
EXPORT_STUB(ZirCFG_GetStructArray)
#ifndef BROKEN_MISSING
EXPORT_STUB(ZirCFG_FreeStructArray)
#endif
#endif

#ifdef BROKEN_GUARDAPI
#ifdef GROWING_EXCLUSIONS
// Opens, and its excluded-program list grows between the size query and the read: the read
// reports far more programs and bytes than the caller allocated, writing only what fits.
ORVAN_EXPORT std::int32_t OrvRes_Initialize(const void*, std::uint32_t, std::uint32_t) { return 0; }
ORVAN_EXPORT std::int32_t OrvRes_Open(std::int32_t, std::uint32_t* handle) {
  *handle = 7;
  return 0;
}
ORVAN_EXPORT std::int32_t OrvRes_GetExcludedProcess(std::uint32_t, char* buffer, std::uint32_t* bytes,
                                                    std::uint32_t* flags, std::uint32_t* count) {
  if (!buffer) {
    *bytes = 4;
    *count = 1;
    return 6;  // more data
  }
  if (*bytes >= 4 && *count >= 1) {
    buffer[0] = 'a', buffer[1] = 'b', buffer[2] = 'c', buffer[3] = '\0';
    flags[0] = 0;
  }
  *bytes = 1u << 20;
  *count = 1u << 16;
  return 0;
}
#else
ORVAN_EXPORT std::int32_t OrvRes_Initialize(const void*, std::uint32_t, std::uint32_t) { return 5; }
EXPORT_STUB(OrvRes_Open)
EXPORT_STUB(OrvRes_GetExcludedProcess)
#endif
EXPORT_STUB(OrvRes_Close)
EXPORT_STUB(OrvRes_GetStatus)
EXPORT_STUB(OrvRes_GetSuspiciousProcessList)
EXPORT_STUB(OrvRes_GetBoAttackList)
EXPORT_STUB(OrvRes_GetSuspiciousProcessInfo)
EXPORT_STUB(OrvRes_SetSuspiciousProcessInfo)
EXPORT_STUB(OrvRes_GetBoAttackInfo)
EXPORT_STUB(OrvRes_SetExcludedProcessList)
EXPORT_STUB(OrvRes_AddSuspiciousProcess)
EXPORT_STUB(OrvRes_AddBoAttack)
EXPORT_STUB(OrvRes_DeleteSuspiciousProcess)
#ifndef BROKEN_MISSING
EXPORT_STUB(OrvRes_AddExcludedProcess)
#endif
#endif

#ifdef BROKEN_SHIELD
EXPORT_STUB(ORVSHLD_SetExempted)
EXPORT_STUB(QSFRP_AddProtection)
EXPORT_STUB(ORVSHLD_SetNotificationCallback)
EXPORT_STUB(ORVSHLD_Finalize)
#endif

#ifdef BROKEN_FIREWALL
EXPORT_STUB(ORVF_InitConnection)
EXPORT_STUB(ORVF_ReleaseConnection)
EXPORT_STUB(ORVF_GetMode)
EXPORT_STUB(ORVF_SetMode)
EXPORT_STUB(ORVF_GetApplicationRuleCount)
EXPORT_STUB(ORVF_GetApplicationRule)
EXPORT_STUB(ORVF_SetApplicationRule)
EXPORT_STUB(ORVF_DeleteApplicationRule)
EXPORT_STUB(ORVF_GetSystemRuleCount)
EXPORT_STUB(ORVF_GetSystemRule)
EXPORT_STUB(ORVF_SetSystemRule)
EXPORT_STUB(ORVF_GetWifiProtection)
EXPORT_STUB(ORVF_SetWifiProtection)
EXPORT_STUB(ORVF_GetNetBiosSharing)
EXPORT_STUB(ORVF_SetNetBiosSharing)
EXPORT_STUB(ORVF_GetReportCount)
EXPORT_STUB(ORVF_ClearReport)
EXPORT_STUB(ORVF_GetApplicationStatus)
EXPORT_STUB(ORVF_SelfDiagnosis)
#endif

#ifdef FAKE_QSAENG
// A news library that reports three channels whatever it is asked, the second with an empty
// address (the real library never lists one, the console must still skip it).
#include "interfaces/QSAEng.h"

#include <cstring>

EXPORT_STUB(IPA_Inicializar)
EXPORT_STUB(IPA_ConfigurarProxy)
EXPORT_STUB(IPA_Finalizar)
EXPORT_STUB(IPA_ConfigurarCanales)
EXPORT_STUB(IPA_ObtenerEstadoCanales)
EXPORT_STUB(IPA_ObtenerHistoricoCanales)
EXPORT_STUB(IPA_GetLastInetStatus)
EXPORT_STUB(IPA_UnInstallQSAEngine)
ORVAN_EXPORT std::int32_t IPA_ObtenerEstadoCanalesEx(const IPA_CHANNEL_REQUEST*, std::uint8_t* table,
                                                     std::uint32_t* count, std::int32_t) {
  const char* entries[3][2] = {{"Orvan#Noticias", "https://news.example.com/"},
                               {"Sin dirección", ""},
                               {"Alertas", "https://alerts.example.com/"}};
  const std::uint32_t n = *count < 3 ? *count : 3;
  for (std::uint32_t i = 0; i < n; ++i) {
    std::uint8_t* entry = table + i * IPA_CHANNEL_ENTRY_SIZE;
    std::strcpy(reinterpret_cast<char*>(entry + IPA_CHANNEL_NAME_OFFSET), entries[i][0]);
    std::strcpy(reinterpret_cast<char*>(entry + IPA_CHANNEL_ADDRESS_OFFSET), entries[i][1]);
  }
  *count = n;
  return 1;
}
#endif
