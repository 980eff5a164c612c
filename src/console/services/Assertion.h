// Violated preconditions (programming errors). A failed check is reported with the name of
// the unit that made it and the text of the condition; the caller then abandons the
// operation. Tests observe reports through ScopedAssertionCapture.
#pragma once

#include <QString>

#include <vector>

struct AssertionFailure {
  QString source;  // unit that made the check, e.g. "RSGrid"
  QString text;    // the condition as written, e.g. "GridItem != 0"
};

// Reports a failed check: "Assertion failed: <text> (<source>)" on the error log, and to every
// active capture.
void ReportAssertionFailure(const char* source, const char* text);

// True when the condition holds; otherwise reports it and returns false.
inline bool AssertionHolds(bool condition, const char* source, const char* text) {
  if (!condition) ReportAssertionFailure(source, text);
  return condition;
}

// Checks a precondition; evaluates to the condition so the caller can stop:
//   if (!ORVAN_ASSERT(item != nullptr, "RSGrid", "GridItem != 0")) return;
#define ORVAN_ASSERT(condition, source, text) ::AssertionHolds(static_cast<bool>(condition), (source), (text))

// Collects the failures reported on this thread while it lives (nested captures each see
// every failure).
class ScopedAssertionCapture {
 public:
  ScopedAssertionCapture();
  ~ScopedAssertionCapture();
  ScopedAssertionCapture(const ScopedAssertionCapture&) = delete;
  ScopedAssertionCapture& operator=(const ScopedAssertionCapture&) = delete;

  const std::vector<AssertionFailure>& Failures() const { return failures_; }
  // The texts only, in order of report.
  std::vector<QString> Texts() const;
  void Clear() { failures_.clear(); }

 private:
  friend void ReportAssertionFailure(const char*, const char*);
  std::vector<AssertionFailure> failures_;
  ScopedAssertionCapture* outer_;
};
