// Reads the system's font set on a helper thread while the start-up sequence runs on the main
// thread. Reading the font configuration is the largest single cost of the first text the main
// window lays out, and nothing before the main window needs a font; the main thread waits for
// the helper before its first text (the main window, or a start-up message box).
#pragma once

#include <thread>

class FontWarmUp {
 public:
  FontWarmUp();
  ~FontWarmUp();
  FontWarmUp(const FontWarmUp&) = delete;
  FontWarmUp& operator=(const FontWarmUp&) = delete;

  // Returns once the font set has been read; at once after the first call.
  void Wait();

 private:
  std::thread thread_;
};
