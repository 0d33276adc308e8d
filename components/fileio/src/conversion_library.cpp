#include "fileio/conversion_library.h"

namespace fileio {

bool IsStatTransferAvailable() { return false; }

}  // namespace fileio
