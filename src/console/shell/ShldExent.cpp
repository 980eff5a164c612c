/*
 * Holds the process's shield exemption through a shared reference count: only the first live
 * object loads the library and takes the exemptions asked for, and only the last one destroyed
 * unloads it. Destruction first lets start-up's destroyer tear down the main window once, then
 * gives back each exemption counted.
 */
#include "shell/ShldExent.h"

#include "shell/ShieldLibrary.h"

#include <utility>

namespace {

int g_references = 0;
bool g_mainWindowFreed = false;
std::function<bool()> g_terminating;
std::function<void()> g_destroyMainWindow;

}  // namespace

void CShldExent::SetMainWindowDestroyer(std::function<bool()> terminating, std::function<void()> destroy) {
  g_terminating = std::move(terminating);
  g_destroyMainWindow = std::move(destroy);
}

bool CShldExent::libraryLoaded() { return ShieldLibrary::Loaded(); }
int CShldExent::liveObjects() { return g_references; }

CShldExent::CShldExent(bool exemptKind0, bool exemptKind1) {
  if (g_references == 0 && ShieldLibrary::Load()) {
    // A kind is counted only when the call returns non-zero, so later objects and failed calls
    // have nothing to give back.
    if (exemptKind0 && ShieldLibrary::SetExempted(0, 1) != 0) ++kind0_;
    if (exemptKind1 && ShieldLibrary::SetExempted(1, 1) != 0) ++kind1_;
  }
  ++g_references;
}

CShldExent::~CShldExent() {
  try {
    if (g_terminating && g_terminating() && !g_mainWindowFreed) {
      g_mainWindowFreed = true;
      if (g_destroyMainWindow) g_destroyMainWindow();
    }
  } catch (...) {
  }
  // Kind 1 is released before kind 0; a call returning 0 ends the loop and leaves that count as it
  // is.
  try {
    while (kind1_ > 0 && ShieldLibrary::SetExempted(1, 0) != 0) --kind1_;
  } catch (...) {
  }
  try {
    while (kind0_ > 0 && ShieldLibrary::SetExempted(0, 0) != 0) --kind0_;
  } catch (...) {
  }
  try {
    if (g_references == 1) ShieldLibrary::Unload();
  } catch (...) {
  }
  --g_references;
}
