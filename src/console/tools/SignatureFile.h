// The signature file "Orv.sig" of the install folder, opened through the core library the way
// every reader of it does: the analysis binding and handle, then the signature-file binding
// over install folder + "Orv.sig". Closed again (both free calls, both bindings) on destruction.
// One object per thread: the bindings are used by the thread that made them.
#pragma once

#include <memory>
#include <string>

class NucleoMainDll;
class NucleoMalwareDefinitionFileDll;

class OpenedSignatureFile {
 public:
  static constexpr int kNameBuffer = 129;        // list names
  static constexpr int kLongNameBuffer = 259;    // picker names
  static constexpr int kSecondTextBuffer = 259;  // second texts
  // Status when the analysis system gave no handle.
  static constexpr int kNoAnalysisSystem = -2;

  // installFolder ends with the separator.
  explicit OpenedSignatureFile(const std::string& installFolder);
  ~OpenedSignatureFile();
  OpenedSignatureFile(const OpenedSignatureFile&) = delete;
  OpenedSignatureFile& operator=(const OpenedSignatureFile&) = delete;

  bool Opened() const { return status_ == 0; }
  // 0 when opened; otherwise why not: the binding's system error code (a missing library or
  // function), kNoAnalysisSystem, or the library's refusal (QSKAS_* codes of interfaces/qskas.h)
  // with ErrorLine() the line of a damaged file.
  int Status() const { return status_; }
  int ErrorLine() const { return errorLine_; }

  // Number of entries, 0 when not opened.
  int Count() const;
  // Makes entry i current; false when it cannot.
  bool Select(int i);
  // Texts of the current entry read through buffers of the given size; false (and out empty)
  // on failure.
  bool Name(std::string& out, int bufferSize = kNameBuffer) const;
  bool SecondText(std::string& out, int bufferSize = kSecondTextBuffer) const;
  // Numbers of the current entry; false on failure.
  bool DetectionId(int& out) const;
  bool Type(int& out) const;
  // The file's last change in seconds since 1970 (UTC); false when no file is open.
  bool FileTime(int& out) const;

 private:
  bool text(int id, int bufferSize, std::string& out) const;
  bool number(int id, int& out) const;

  std::unique_ptr<NucleoMainDll> main_;
  void* handle_ = nullptr;
  std::unique_ptr<NucleoMalwareDefinitionFileDll> signatures_;
  int status_ = kNoAnalysisSystem;
  int errorLine_ = 0;
};
