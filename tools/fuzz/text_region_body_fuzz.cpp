// One archived text region (the clipboard's "Contents" form of a text region): a header, then
// the region by pointer. Any bytes give a region or tsSerialException; a region read is
// attached to a document, written again and must read back with the same text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "sheetcore/document.h"
#include "sheetcore/text_region.h"

// fontconfig keeps a small block for the life of the process once fonts are listed.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig\n"; }

namespace {

std::unique_ptr<TextRegion> read_region(ItsFile& file, docDocument& doc) {
  file.Rewind();
  tsArchive ar(&file, &doc);
  ar.Read_Header();
  TextRegion* region = nullptr;
  ar >> region;
  return std::unique_ptr<TextRegion>(region);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  docDocument doc(false);
  std::unique_ptr<ItsFile> file(ItsFile::NewMemoryFile());
  if (size > 0) file->Write(data, static_cast<uint32_t>(size), "");
  std::unique_ptr<TextRegion> region;
  try {
    region = read_region(*file, doc);
  } catch (const tsSerialException&) {
    return 0;
  }
  if (!region) return 0;
  region->Attach(&doc);
  std::unique_ptr<ItsFile> again(ItsFile::NewMemoryFile());
  {
    tsArchive ar(again.get(), &doc);
    ar.Write_Header(31100);
    ar << static_cast<const tsObject*>(region.get());
  }
  try {
    std::unique_ptr<TextRegion> back = read_region(*again, doc);
    if (!back || back->text() != region->text()) std::abort();
  } catch (const tsSerialException&) {
    std::abort();  // what this system wrote must read back
  }
  return 0;
}
