// The "Lock Region" format: a copied area marker as a legacy record file in the stream
// "Contents" of a compound file. Its first record is the number of the copied marker (1 a
// start, 0 an end), then come the body records of the area's start and end markers.
#pragma once

#include <cstdint>
#include <vector>

class Lock;

// The storage for a copied marker and its partner (a marker without one stands for both);
// throws the archive's exception when the compound file cannot be made.
std::vector<uint8_t> lock_region_storage(const Lock& copied);
