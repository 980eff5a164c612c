/*
 * Logs each failed check and appends it to every capture on the current thread, walking a
 * thread-local chain from the innermost capture outwards through each one's outer link.
 */
#include "services/Assertion.h"

#include <QtGlobal>

namespace {
thread_local ScopedAssertionCapture* innermostCapture = nullptr;
}

void ReportAssertionFailure(const char* source, const char* text) {
  qCritical("Assertion failed: %s (%s)", text, source);
  for (ScopedAssertionCapture* capture = innermostCapture; capture; capture = capture->outer_)
    capture->failures_.push_back({QString::fromUtf8(source), QString::fromUtf8(text)});
}

// Captures have to be destroyed in reverse order of creation, as scoped use ensures, because the
// destructor restores its outer capture as the innermost.
ScopedAssertionCapture::ScopedAssertionCapture() : outer_(innermostCapture) { innermostCapture = this; }

ScopedAssertionCapture::~ScopedAssertionCapture() { innermostCapture = outer_; }

std::vector<QString> ScopedAssertionCapture::Texts() const {
  std::vector<QString> texts;
  texts.reserve(failures_.size());
  for (const AssertionFailure& failure : failures_) texts.push_back(failure.text);
  return texts;
}
