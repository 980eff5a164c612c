// Bindings of the core analysis library "qskas.dll": one class per group of exports, each
// binding its group at construction (see DllBinding.h). Callers pass the install folder.
#pragma once

#include "interfaces/qskas.h"
#include "services/DllBinding.h"

#include <type_traits>

// Declares a member named after the export. Its type pairs the export's function type (the pointer
// type <export>_Fn with the pointer removed) with the name constant <export>Name, and it is
// constructed with the owning holder. Base classes are built before members, and members are built
// in declaration order, so the DllHolder base has already taken the folder when the first functor
// is built.
#define ORVAN_BOUND(fn) \
  InitialFunctor<std::remove_pointer_t<fn##_Fn>, fn##Name> fn { this }

// All four groups below name the same file, each through a name constant of its own, and that
// constant is what their loader types differ by.
ORVAN_DLL_NAME(NucleoMainDllNameA, "qskas.dll");
// ORVAN_BOUND builds the name <export>Name by pasting, so every bound member below needs its own
// line here, declared before the class that uses it.
ORVAN_EXPORT_NAME(AS_InitializeAnalysisSystem);
ORVAN_EXPORT_NAME(AS_FreeAnalysisSystem);
ORVAN_EXPORT_NAME(AS_SetConfigString);
ORVAN_EXPORT_NAME(AS_GetConfigString);
ORVAN_EXPORT_NAME(AS_VFOpen);
ORVAN_EXPORT_NAME(AS_VFClose);
ORVAN_EXPORT_NAME(AS_VFCopy);
ORVAN_EXPORT_NAME(AS_VFMove);
ORVAN_EXPORT_NAME(AS_VFDelete);
ORVAN_EXPORT_NAME(AS_VFRename);
ORVAN_EXPORT_NAME(AS_VFFilelength);
ORVAN_EXPORT_NAME(AS_VFSeek);
ORVAN_EXPORT_NAME(AS_VFTell);
ORVAN_EXPORT_NAME(AS_VFRead);
ORVAN_EXPORT_NAME(AS_VFWrite);
ORVAN_EXPORT_NAME(AS_VFChSize);
ORVAN_EXPORT_NAME(AS_VFSetInfoInt);
ORVAN_EXPORT_NAME(AS_VFGetInfoInt);
ORVAN_EXPORT_NAME(AS_VFSetInfoString);
ORVAN_EXPORT_NAME(AS_VFGetInfoString);
ORVAN_EXPORT_NAME(AS_VFGetLastError);
ORVAN_EXPORT_NAME(AS_UpdateSystem);

// The loader arguments after the name constant, 1 and BindingError, are the same for all four
// holders, so the name constant alone tells their loader types apart.
class NucleoMainDll : public DllHolder<InitialLoader<NucleoMainDllNameA, 1, BindingError>> {
 public:
  // explicit keeps a bare folder string from turning into a holder by conversion; the folder is
  // passed unchanged to DllHolder before any member is built.
  explicit NucleoMainDll(const char* folder) : DllHolder(folder) {}

  // Members are built in this order; adding an export takes both a name line above and a bound
  // line here.
  ORVAN_BOUND(AS_InitializeAnalysisSystem);
  ORVAN_BOUND(AS_FreeAnalysisSystem);
  ORVAN_BOUND(AS_SetConfigString);
  ORVAN_BOUND(AS_GetConfigString);
  ORVAN_BOUND(AS_VFOpen);
  ORVAN_BOUND(AS_VFClose);
  ORVAN_BOUND(AS_VFCopy);
  ORVAN_BOUND(AS_VFMove);
  ORVAN_BOUND(AS_VFDelete);
  ORVAN_BOUND(AS_VFRename);
  ORVAN_BOUND(AS_VFFilelength);
  ORVAN_BOUND(AS_VFSeek);
  ORVAN_BOUND(AS_VFTell);
  ORVAN_BOUND(AS_VFRead);
  ORVAN_BOUND(AS_VFWrite);
  ORVAN_BOUND(AS_VFChSize);
  ORVAN_BOUND(AS_VFSetInfoInt);
  ORVAN_BOUND(AS_VFGetInfoInt);
  ORVAN_BOUND(AS_VFSetInfoString);
  ORVAN_BOUND(AS_VFGetInfoString);
  ORVAN_BOUND(AS_VFGetLastError);
  ORVAN_BOUND(AS_UpdateSystem);
};

// A second name constant for the same file, used only by the MDFS_ holder below.
ORVAN_DLL_NAME(NucleoMalwareDefinitionFileDllNameA, "qskas.dll");
ORVAN_EXPORT_NAME(MDFS_InitializeMalwareDefinitionFileSubsystem);
ORVAN_EXPORT_NAME(MDFS_FreeMalwareDefinitionFileSubsystem);
ORVAN_EXPORT_NAME(MDFS_GetInfoInt);
ORVAN_EXPORT_NAME(MDFS_GetInfoString);
ORVAN_EXPORT_NAME(MDFS_GetLastError);
ORVAN_EXPORT_NAME(MDFS_UpdateSignatureFile);
ORVAN_EXPORT_NAME(MDFS_SetInfoInt);
ORVAN_EXPORT_NAME(MDFS_SetConfigInt);
ORVAN_EXPORT_NAME(MDFS_SetConfigString);

// Constructing this and NucleoMainDll gives two separate holder objects, each built from the
// folder passed to it.
class NucleoMalwareDefinitionFileDll
    : public DllHolder<InitialLoader<NucleoMalwareDefinitionFileDllNameA, 1, BindingError>> {
 public:
  // Same construction as the other holders: the folder goes to the base, then the functors below
  // are built in order.
  explicit NucleoMalwareDefinitionFileDll(const char* folder) : DllHolder(folder) {}

  ORVAN_BOUND(MDFS_InitializeMalwareDefinitionFileSubsystem);
  ORVAN_BOUND(MDFS_FreeMalwareDefinitionFileSubsystem);
  ORVAN_BOUND(MDFS_GetInfoInt);
  ORVAN_BOUND(MDFS_GetInfoString);
  ORVAN_BOUND(MDFS_GetLastError);
  ORVAN_BOUND(MDFS_UpdateSignatureFile);
  ORVAN_BOUND(MDFS_SetInfoInt);
  ORVAN_BOUND(MDFS_SetConfigInt);
  ORVAN_BOUND(MDFS_SetConfigString);
};

// The MAS_ group keeps its own name constant for the same file, like the groups above.
ORVAN_DLL_NAME(NucleoMalwareAdministrationDllNameA, "qskas.dll");
ORVAN_EXPORT_NAME(MAS_InitializeMalwareAdministrationSubsystem);
ORVAN_EXPORT_NAME(MAS_FreeMalwareAdministrationSubsystem);
ORVAN_EXPORT_NAME(MAS_OpenReport);
ORVAN_EXPORT_NAME(MAS_CloseReport);
ORVAN_EXPORT_NAME(MAS_AddToReport);
ORVAN_EXPORT_NAME(MAS_GetNextReportElementInfo);
ORVAN_EXPORT_NAME(MAS_GetNextReportElement);
ORVAN_EXPORT_NAME(MAS_GetLastError);

// Holder for the MAS_ report exports; its shape matches the other three holders.
class NucleoMalwareAdministrationDll
    : public DllHolder<InitialLoader<NucleoMalwareAdministrationDllNameA, 1, BindingError>> {
 public:
  explicit NucleoMalwareAdministrationDll(const char* folder) : DllHolder(folder) {}

  ORVAN_BOUND(MAS_InitializeMalwareAdministrationSubsystem);
  ORVAN_BOUND(MAS_FreeMalwareAdministrationSubsystem);
  ORVAN_BOUND(MAS_OpenReport);
  ORVAN_BOUND(MAS_CloseReport);
  ORVAN_BOUND(MAS_AddToReport);
  ORVAN_BOUND(MAS_GetNextReportElementInfo);
  ORVAN_BOUND(MAS_GetNextReportElement);
  ORVAN_BOUND(MAS_GetLastError);
};

// Name constant for the SCS_ group, again the same file as every other group here.
ORVAN_DLL_NAME(NucleoTraceCleanDllNameA, "qskas.dll");
ORVAN_EXPORT_NAME(SCS_InitializeTraceCleanSubsystem);
ORVAN_EXPORT_NAME(SCS_FreeTraceCleanSubsystem);
ORVAN_EXPORT_NAME(SCS_DetectMalwareTrace);
ORVAN_EXPORT_NAME(SCS_DetectSystemMalwareTraces);
ORVAN_EXPORT_NAME(SCS_DetectProcessAndRegistryPaths);
ORVAN_EXPORT_NAME(SCS_CompleteMalwareClean);
ORVAN_EXPORT_NAME(SCS_SetConfigInt);
ORVAN_EXPORT_NAME(SCS_SetConfigString);
ORVAN_EXPORT_NAME(SCS_UpdateSubsystem);
ORVAN_EXPORT_NAME(SCS_GetLastError);
ORVAN_EXPORT_NAME(SCS_StoreRegistryInfo);
ORVAN_EXPORT_NAME(SCS_RestoreRegistryInfo);
ORVAN_EXPORT_NAME(SCS_GetRegistryInfo);
ORVAN_EXPORT_NAME(SCS_SetOperationOnReboot);

// The largest group, fourteen exports, bound in the order listed below.
class NucleoTraceCleanDll : public DllHolder<InitialLoader<NucleoTraceCleanDllNameA, 1, BindingError>> {
 public:
  explicit NucleoTraceCleanDll(const char* folder) : DllHolder(folder) {}

  ORVAN_BOUND(SCS_InitializeTraceCleanSubsystem);
  ORVAN_BOUND(SCS_FreeTraceCleanSubsystem);
  ORVAN_BOUND(SCS_DetectMalwareTrace);
  ORVAN_BOUND(SCS_DetectSystemMalwareTraces);
  ORVAN_BOUND(SCS_DetectProcessAndRegistryPaths);
  ORVAN_BOUND(SCS_CompleteMalwareClean);
  ORVAN_BOUND(SCS_SetConfigInt);
  ORVAN_BOUND(SCS_SetConfigString);
  ORVAN_BOUND(SCS_UpdateSubsystem);
  ORVAN_BOUND(SCS_GetLastError);
  ORVAN_BOUND(SCS_StoreRegistryInfo);
  ORVAN_BOUND(SCS_RestoreRegistryInfo);
  ORVAN_BOUND(SCS_GetRegistryInfo);
  ORVAN_BOUND(SCS_SetOperationOnReboot);
};
