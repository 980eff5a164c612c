// CShldExent: this process's exemption from the shield library "ORVSHLD.DLL", held for the
// whole run. A missing or incomplete shield library is no error: the object then holds no
// exemption.
#pragma once

#include <cstdint>
#include <functional>

class CShldExent {
 public:
  CShldExent(bool exemptKind0, bool exemptKind1);
  ~CShldExent();
  CShldExent(const CShldExent&) = delete;
  CShldExent& operator=(const CShldExent&) = delete;

  std::uint32_t kind0Count() const { return kind0_; }
  std::uint32_t kind1Count() const { return kind1_; }

  // Whether the library is loaded (process-wide), and the count of live objects.
  static bool libraryLoaded();
  static int liveObjects();

  // Destruction's first step: when the application was told to terminate, the main window
  // (and everything it owns) is destroyed while the exemption still holds. Start-up sets
  // how; it runs once per process.
  static void SetMainWindowDestroyer(std::function<bool()> terminating, std::function<void()> destroy);

 private:
  std::uint32_t kind0_ = 0;
  std::uint32_t kind1_ = 0;
};
