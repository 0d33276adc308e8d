// Annotated page copies (".tsu") and cached pages: any bytes read into the resource centre's
// page document as a page; a damaged copy is refused without harm.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "rescenter/resource_center_doc.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static rc::CResourceCenterDoc* doc = [] {
    auto* d = new rc::CResourceCenterDoc(nullptr, false);
    if (!d->OnNewDocument()) __builtin_trap();
    return d;
  }();
  const std::vector<uint8_t> bytes(data, data + size);
  doc->ClearPage();
  if (doc->ReadPage(bytes, "/annotations/page.tsu")) {
    std::vector<uint8_t> written;
    doc->WritePage(written);
  }
  return 0;
}
