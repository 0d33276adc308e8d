// Any bytes through wrap_encrypting_reader and then the archive reader: a generation-31005
// header makes the reader take its key from the last 8 bytes and decipher the rest.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "archive_fuzz_classes.h"
#include "sheetcore/encrypting_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::unique_ptr<ItsFile> file(ItsFile::NewMemoryFile());
  if (size > 0) file->Write(data, static_cast<uint32_t>(size), "");
  file->Rewind();
  ItsArchiveFile* reader = nullptr;
  try {
    reader = wrap_encrypting_reader(file.get());
  } catch (const tsSerialException&) {
    return 0;
  }
  if (file->Seek(0, ItsFile::current) != 0) std::abort();
  std::unique_ptr<ItsArchiveFile> owned(reader != file.get() ? reader : nullptr);
  read_fuzz_archive(reader);
  return 0;
}
