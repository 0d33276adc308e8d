// One region as the archive stores it (the clipboard "Contents" form of a region): a header
// and a region reference of any kind. Must end in a region or a tsSerialException, never a
// crash, a hang or a huge allocation; a region that was read writes in its generation and
// reads back again as the same kind.
#include "archive_round_trip.h"
#include "sheetcore/region.h"

namespace {

struct Released {
  void operator()(docRegion* r) const {
    if (r != nullptr) r->Release();
  }
};
using RegionPtr = std::unique_ptr<docRegion, Released>;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return archive_round_trip<RegionPtr>(
      data, size,
      [](tsArchive& ar) { return RegionPtr(static_cast<docRegion*>(ar.ReadObject(&docRegion::tsclassdocRegion))); },
      [](tsArchive& ar, const docRegion& region) { ar << static_cast<const tsObject*>(&region); },
      [](const docRegion& a, const docRegion& b) { return a.tsGetRuntimeClass() == b.tsGetRuntimeClass(); });
}
