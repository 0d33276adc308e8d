// The outside image-processing pack, loaded by name from the module folder on first use; a
// bound entry stays bound. Null while the pack or the entry is missing (tried again next time).
#pragma once

namespace fileexchange {

void* outside_image_entry(const char* name);

}  // namespace fileexchange
