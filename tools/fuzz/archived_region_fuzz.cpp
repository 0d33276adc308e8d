// One region as the archive stores it (the clipboard "Contents" form of a region): a header
// and a region reference of any kind. Must end in a region or a tsSerialException, never a
// crash, a hang or a huge allocation; a region that was read writes in its generation and
// reads back again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "sheetcore/archive.h"
#include "sheetcore/archive_file.h"
#include "sheetcore/class_catalogue.h"
#include "sheetcore/region.h"

namespace {

struct Released {
  void operator()(docRegion* r) const {
    if (r != nullptr) r->Release();
  }
};
using RegionPtr = std::unique_ptr<docRegion, Released>;

RegionPtr read_region(ItsFile* file, uint16_t* generation) {
  tsArchive ar(file);
  if (!ar.Read_Header()) return nullptr;
  *generation = ar.GetVersion();
  return RegionPtr(static_cast<docRegion*>(ar.ReadObject(&docRegion::tsclassdocRegion)));
}

bool is_writer_generation(uint16_t g) {
  for (uint16_t w : kWriterGenerations)
    if (w == g) return true;
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::unique_ptr<ItsFile> file(ItsFile::NewMemoryFile());
  if (size > 0) file->Write(data, static_cast<uint32_t>(size), "");
  file->Rewind();
  uint16_t generation = 0;
  RegionPtr region;
  try {
    region = read_region(file.get(), &generation);
  } catch (const tsSerialException&) {
    return 0;
  }
  if (region == nullptr || !is_writer_generation(generation)) return 0;
  std::unique_ptr<ItsFile> again(ItsFile::NewMemoryFile());
  try {
    tsArchive ar(again.get());
    ar.Write_Header(generation);
    ar << static_cast<const tsObject*>(region.get());
  } catch (const tsSerialException&) {
    return 0;  // more than the generation can hold (a tree too deep, too many attributes)
  }
  again->Rewind();
  uint16_t second = 0;
  RegionPtr back = read_region(again.get(), &second);
  if (back == nullptr || back->tsGetRuntimeClass() != region->tsGetRuntimeClass()) std::abort();
  return 0;
}
