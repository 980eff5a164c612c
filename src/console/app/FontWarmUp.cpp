#include "app/FontWarmUp.h"

#include <QFontDatabase>
#include <QStringList>

// The font database is safe to use from any thread and reads the font set once per process,
// under its own lock: a main thread that gets there first simply waits for the helper.
FontWarmUp::FontWarmUp() : thread_([] { (void)QFontDatabase::families(); }) {}

FontWarmUp::~FontWarmUp() { Wait(); }

void FontWarmUp::Wait() {
  if (thread_.joinable()) thread_.join();
}
