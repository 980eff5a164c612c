// Made-up report events of every type, for the report demo, the benchmark and the simulator.
#pragma once

#include "report/ReportEvent.h"

// The index-th sample: types cycle through network, update, activation, detection, scan,
// intrusion and suspicious operation with varied kinds, one minute apart going back from
// 31 December 2006 (texts "dd/mm/yyyy hh:mm:ss").
ReportEvent SampleReportEvent(int index);
