// A library the loader tests load by product name, by path and by ordinal.
#include "platform/library.h"
#include "platform/versionstamp.h"

ORVAN_VERSION_STAMP(2, 5, 7, 11);

ORVAN_EXPORT int OrvTest_Add(int a, int b) { return a + b; }

ORVAN_ORDINAL_EXPORT(7) int ORVAN_ORDINAL_NAME(7)(int value) { return value * 7; }
ORVAN_ORDINAL_EXPORT(65535) int ORVAN_ORDINAL_NAME(65535)() { return 65535; }

// Not exported: the loader must not find it.
extern "C" int OrvTest_Hidden() { return 1; }
