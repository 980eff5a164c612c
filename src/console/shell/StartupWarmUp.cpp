#include "shell/StartupWarmUp.h"

#include "services/BrandingImages.h"

#include "controls/ImageList.h"

#include <QFontDatabase>
#include <QStringList>

#include <fontconfig/fontconfig.h>

#include <system_error>

StartupWarmUp::StartupWarmUp(QList<QPair<QString, QSize>> first, QList<QPair<QString, QSize>> later)
    : first_(std::move(first)), later_(std::move(later)) {
  try {
    thread_ = std::thread([this] { Run(); });
  } catch (const std::system_error&) {
    // Without a helper the main thread reads the fonts and draws the pictures when it needs them.
  }
}

StartupWarmUp::~StartupWarmUp() { Stop(); }

void StartupWarmUp::ApplicationReady() {
  std::lock_guard<std::mutex> guard(lock_);
  applicationReady_ = true;
  changed_.notify_all();
}

void StartupWarmUp::BrandingKnown(std::string installDir, int language) {
  if (!thread_.joinable()) return;
  QueueStartBrandingPictures(installDir, language);
  std::lock_guard<std::mutex> guard(lock_);
  branding_.emplace(std::move(installDir), language);
}

void StartupWarmUp::WaitForFonts() {
  {
    std::unique_lock<std::mutex> guard(lock_);
    if (applicationReady_ && thread_.joinable()) {
      changed_.wait(guard, [this] { return fontsRead_ || stopped_; });
      if (fontsRead_) return;
    }
  }
  Wait();
}

void StartupWarmUp::Wait() {
  {
    std::lock_guard<std::mutex> guard(lock_);
    // Without an application object there is nothing more the helper may do.
    if (!applicationReady_) stopped_ = true;
    changed_.notify_all();
  }
  if (thread_.joinable()) thread_.join();
}

void StartupWarmUp::Stop() {
  {
    std::lock_guard<std::mutex> guard(lock_);
    stopped_ = true;
    changed_.notify_all();
  }
  Wait();
}

bool StartupWarmUp::stopped() {
  std::lock_guard<std::mutex> guard(lock_);
  return stopped_;
}

void StartupWarmUp::Run() {
  QueueSvgPictures(first_ + later_);
  // The font configuration library is safe to use from any thread and keeps the configuration
  // it loads for the whole process.
  FcInit();
  {
    std::unique_lock<std::mutex> guard(lock_);
    changed_.wait(guard, [this] { return applicationReady_ || stopped_; });
    if (stopped_) return;
  }
  // The font database reads the font set once per process, under its own lock: a main thread
  // that gets there first simply waits for it.
  (void)QFontDatabase::families();
  {
    std::lock_guard<std::mutex> guard(lock_);
    fontsRead_ = true;
    changed_.notify_all();
  }
  // The window's layout is built first, its branding pictures shown after it.
  if (stopped()) return;
  PrepareSvgPictures(first_, [this] { return stopped(); });
  std::optional<std::pair<std::string, int>> branding;
  {
    std::lock_guard<std::mutex> guard(lock_);
    if (stopped_) return;
    branding = branding_;
  }
  if (branding) PrepareStartBrandingPictures(branding->first, branding->second);
  if (!stopped()) PrepareSvgPictures(later_, [this] { return stopped(); });
}
