// A library that needs OrvTestHelper from its own folder.
#include "platform/library.h"

extern "C" int OrvTestHelper_Value();

ORVAN_EXPORT int OrvTestDependent_Value() { return OrvTestHelper_Value() + 1; }
