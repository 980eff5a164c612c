// Work the main window's construction needs, done ahead on a helper thread while the start-up
// sequence runs on the main thread: the system's font configuration and font set are read (the
// largest single cost of the window's first text), then the pictures of the window's start (its
// layout, its branding pictures, the status page) are drawn in the order the window needs them.
// The layout's and the status page's pictures are prerendered when the program is built
// (controls/PrerenderedPictures), so the helper skips them and in practice draws only the
// branding library's pictures, which exist only at run time. Nothing before the main window
// needs a font or a picture; the main thread waits for the fonts before its first text (the
// main window, or a start-up message box) and builds the window while the helper draws, taking
// each picture when it needs it (RenderSvgPicture waits for one being drawn and draws one not
// started itself).
#pragma once

#include <QList>
#include <QPair>
#include <QSize>
#include <QString>

#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>

class StartupWarmUp {
 public:
  // Starts at once with the font configuration, which needs no application object. The
  // pictures are drawn in the order the window needs them: `first` (the window's layout), then
  // the branding pictures, then `later` (the start page).
  explicit StartupWarmUp(QList<QPair<QString, QSize>> first, QList<QPair<QString, QSize>> later = {});
  ~StartupWarmUp();
  StartupWarmUp(const StartupWarmUp&) = delete;
  StartupWarmUp& operator=(const StartupWarmUp&) = delete;

  // The application object exists: the font database and the pictures may be made.
  void ApplicationReady();
  // The install folder and language are known: the branding pictures the window shows are
  // drawn too, after the `first` pictures.
  void BrandingKnown(std::string installDir, int language);
  // Returns once the font set has been read (or the helper has ended).
  void WaitForFonts();
  // Returns once the helper is done; at once after the first call.
  void Wait();
  // Drops what the helper has not started yet and waits for it: for a run that ends without a
  // main window. Must be called (or Wait) before the application object goes.
  void Stop();

 private:
  void Run();
  bool stopped();

  QList<QPair<QString, QSize>> first_;
  QList<QPair<QString, QSize>> later_;
  std::mutex lock_;
  std::condition_variable changed_;
  bool applicationReady_ = false;
  bool stopped_ = false;
  bool fontsRead_ = false;
  std::optional<std::pair<std::string, int>> branding_;
  std::thread thread_;
};
