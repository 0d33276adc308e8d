// Any bytes as a worksheet file read through every persistent class the library registers:
// the first byte picks plain or enciphered reading, the rest is the file. Objects are read in
// pointer form as any class until the bytes or the archive end. Must end without a crash, a
// hang or an allocation beyond what the bytes hold, with a tsSerialException for anything
// malformed.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <set>

#include "sheetcore/archive.h"
#include "sheetcore/encrypting_file.h"
#include "sheetcore/picture_serial.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  std::unique_ptr<ItsFile> file(ItsFile::NewMemoryFile());
  if (size > 1) file->Write(data + 1, static_cast<uint32_t>(size - 1), "");
  file->Rewind();
  ItsArchiveFile* reader = file.get();
  std::unique_ptr<ItsArchiveFile> owned;
  if ((data[0] & 1) != 0) {
    try {
      reader = wrap_encrypting_reader(file.get());
    } catch (const tsSerialException&) {
      return 0;
    }
    if (reader != file.get()) owned.reset(reader);
  }
  std::set<tsObject*> objects;  // back references answer objects read before
  try {
    tsArchive ar(reader);
    ar.Read_Header();
    for (int i = 0; i < 64; ++i) {
      tsObject* o = ar.ReadObject(&tsObject::tsclasstsObject);
      if (o != nullptr) objects.insert(o);
    }
  } catch (const tsSerialException&) {
  }
  for (tsObject* o : objects) delete o;
  return 0;
}
