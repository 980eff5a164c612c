// The installed monitor runs setgid to the product's group, the one group that may write the
// machine's report and counters (docs/ARCHITECTURE.md, "One machine for all users"). It keeps
// that group only as its saved group and takes it up, on the calling thread alone, for each of
// those writes; the configuration it reads, the libraries it loads and its automatic-update
// thread work with the user's own group.
#pragma once

namespace aovxd {

// Lays the group started with down for every thread (keeping it as the saved group). Call once
// at start, before any thread exists. False when the kernel refused; the monitor must not run.
bool setAsideProductGroup();

// Holds the product's group on this thread while it lives; nothing when the program was not
// started with one.
class ProductGroupScope {
 public:
  ProductGroupScope();
  ~ProductGroupScope();
  ProductGroupScope(const ProductGroupScope&) = delete;
  ProductGroupScope& operator=(const ProductGroupScope&) = delete;

 private:
  bool raised_ = false;
};

}  // namespace aovxd
