// The outside conversion library through which the formats other than delimited text and MAT
// files would be read and written. No such library exists on this platform: it is never
// available, and those formats end with the "not installed" error.
#pragma once

namespace fileio {

bool IsStatTransferAvailable();

}  // namespace fileio
