// The head of a user-component file: any bytes read or refuse, never read past their end.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "tsmreg/registration.h"
#include "tsmreg/tsm_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CTSMFile file;
  std::string error;
  if (file.read(data, size, error)) {
    if (file.tag.size() + file.name.size() > size) std::abort();
    (void)tsmreg::plain_progid_part(file.name);
  } else if (error.empty()) {
    std::abort();
  }
  return 0;
}
