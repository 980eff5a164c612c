// The dependency of OrvTestDependent, found in the dependent's own folder.
#include "platform/library.h"

ORVAN_EXPORT int OrvTestHelper_Value() { return 4242; }
