// Any bytes as a worksheet file read through every persistent class the library registers:
// the first byte picks plain or enciphered reading, the rest is the file. Objects are read in
// pointer form as any class until the bytes or the archive end. Must end without a crash, a
// hang or an allocation beyond what the bytes hold, with a tsSerialException for anything
// malformed. With bit 1 of the first byte the rest is read as a whole worksheet by a
// document (any generation, enciphered or not), which must end in the archive exception.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <set>
#include <string>

#include "sheetcore/archive.h"
#include "sheetcore/encrypting_file.h"
#include "docfile/archive_exception.h"
#include "docfile/document_body.h"
#include "sheetcore/document.h"
#include "sheetcore/framework_document.h"
#include "sheetcore/picture_serial.h"
#include "sheetcore/tessary_doc.h"

namespace {

// The text state as the seeds store it ("TestTextState": its pending style name).
class FuzzTextState : public tsObject {
  TS_DECLARE_SERIAL(FuzzTextState)
 public:
  std::string pending;
  void read(tsArchive& ar, uint16_t) override { pending = ar.Read_String(); }
  void write(tsArchive& ar, uint16_t) const override { ar.Write_String(pending); }
};

void read_text_state(tsArchive& ar, docDocument& doc) {
  FuzzTextState t;
  ar.Open(tsArchive::reading);
  ar.ReadObject(t);
  doc.text_state().pending_name = t.pending;
}

int read_document(const uint8_t* data, size_t size) {
  std::unique_ptr<ItsFile> file(ItsFile::NewMemoryFile());
  if (size > 0) file->Write(data, static_cast<uint32_t>(size), "");
  file->Rewind();
  document_body_parts().read_text_state = &read_text_state;
  CTessaryDoc framework;
  docDocument doc(false, &framework);
  try {
    doc.read(*file, nullptr);
  } catch (const CArchiveException&) {
  }
  reset_archives_in_use();
  return 0;
}

}  // namespace

TS_IMPLEMENT_SERIAL_NAMED(FuzzTextState, "TestTextState", tsObject, 0, true);

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  if ((data[0] & 2) != 0) return read_document(data + 1, size - 1);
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
