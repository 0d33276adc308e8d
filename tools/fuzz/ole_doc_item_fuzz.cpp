// An embedded-object region as the archive stores it: a header and one region reference whose
// object block is kept. Must end in a region or a tsSerialException; a region that was read
// writes in its generation and reads back with the same object bytes.
#include "archive_round_trip.h"
#include "sheetmath/doc_item.h"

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
      [](tsArchive& ar) { return RegionPtr(static_cast<docRegion*>(ar.ReadObject(&DocItem::tsclassDocItem))); },
      [](tsArchive& ar, const docRegion& region) { ar << static_cast<const tsObject*>(&region); },
      [](const docRegion& a, const docRegion& b) {
        const auto* x = dynamic_cast<const COleDocItem*>(&a);
        const auto* y = dynamic_cast<const COleDocItem*>(&b);
        return x != nullptr && y != nullptr && x->object_bytes() == y->object_bytes();
      });
}
