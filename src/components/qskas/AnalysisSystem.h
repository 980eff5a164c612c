// State of one analysis system handle: its configuration texts, its open virtual files and
// its last error.
#pragma once

#include "SignatureFile.h"
#include "interfaces/qskas.h"

#include <cstdio>
#include <map>
#include <memory>
#include <mutex>
#include <string>

struct VirtualFile {
  std::FILE* file = nullptr;
  std::string path;
  std::map<int, int> infoInts;
  std::map<int, std::string> infoStrings;
};

struct AnalysisSystem {
  std::mutex lock;
  std::string workFolder;
  std::map<int, std::string> config;
  std::map<VirtualFile*, std::unique_ptr<VirtualFile>> files;
  int lastError = 0;
  // The open signature file, its current entry (-1: none; its fields point into the file) and
  // the file's time.
  std::unique_ptr<qskas::SignatureIndex> signatures;
  long long currentEntry = -1;
  qskas::SignatureEntry current;
  long long signatureTime = 0;
  int signatureErrorLine = 0;
  // SCS_InitializeTraceCleanSubsystem was called and SCS_FreeTraceCleanSubsystem not yet.
  bool traceCleanOpen = false;
};

// The system behind a handle, or null when the handle is not one of ours.
AnalysisSystem* systemOf(AS_HANDLE handle);
