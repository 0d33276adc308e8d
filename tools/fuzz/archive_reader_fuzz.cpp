// Reads any bytes as an object archive over the test classes: header, state block, class
// records, references, strings, flags, future and stored blocks. Must end in a result or a
// tsSerialException, never a crash, a hang or a huge allocation.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "archive_fuzz_classes.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::unique_ptr<ItsFile> file(ItsFile::NewMemoryFile());
  if (size > 0) file->Write(data, static_cast<uint32_t>(size), "");
  file->Rewind();
  read_fuzz_archive(file.get());
  return 0;
}
