// The function and unit catalogues over any file: entries or nothing, never a crash; every
// listed display name leads back to an entry.
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "sheetdialogs/function_catalogue.h"
#include "sheetdialogs/unit_catalogue.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const int fd = memfd_create("catalogue_files_fuzz", MFD_CLOEXEC);
  if (fd < 0) return 0;
  if (write(fd, data, size) == static_cast<ssize_t>(size)) {
    char path[64];
    std::snprintf(path, sizeof path, "/proc/self/fd/%d", fd);
    // Without a function manager only the engine's own forms are kept.
    const FunctionCatalogue functions(nullptr, {path});
    for (const std::string& category : functions.categories())
      for (const std::string& shown : *functions.functions_of_category(category))
        if (functions.entry_of_name(functions.name_of_display_name(shown)) == nullptr) std::abort();
    const UnitCatalogue units({path});
    (void)units.local_name_of_name("m");
  }
  close(fd);
  return 0;
}
