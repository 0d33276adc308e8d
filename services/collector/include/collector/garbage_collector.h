// The collector class: IGarbageCollector (values/garbage_collector.h) and ItsAllocator
// (values/allocator.h).
#pragma once

#include "values/garbage_collector.h"

// The collector class and its ProgID (also its version-independent ProgID).
inline constexpr CLSID CLSID_GarbageCollector =
    ts::make_guid("EC544903-50B9-43F5-BEDD-CDA3C286EE36");
inline constexpr const char* PROGID_GarbageCollector = "Orvantis.GarbageCollector11";
