// Any bytes as the stored form of a page model, a legacy header or footer record or a current
// header and footer record, read straight from the stream: the first byte picks the class
// (value % 3) and the schema (value / 3 % 3). Must end without a crash, a hang or an
// allocation beyond what the bytes hold; what is read back keeps its invariants.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "sheetcore/archive_file.h"
#include "sheetcore/page_model.h"

namespace {

void require(bool ok) {
  if (!ok) std::abort();
}

void check(const tsPageModel& m) {
  for (float v : {m.left_margin(), m.right_margin(), m.top_margin(), m.bottom_margin()})
    require(std::isfinite(v) && v >= 0.0f);
  require(m.first_page_number() >= 1 && m.first_page_number() <= 999);
  for (int k = 0; k < 4; ++k) require(m.record(k).kind == k);
  (void)m.header_rect();
  (void)m.footer_rect();
  (void)m.body_width();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  std::unique_ptr<ItsFile> file(ItsFile::NewMemoryFile());
  if (size > 1) file->Write(data + 1, static_cast<uint32_t>(size - 1), "");
  file->Rewind();
  tsArchive ar(file.get());
  ar.Open(tsArchive::reading);
  ar.SetSchema(static_cast<uint16_t>(data[0] / 3 % 3));
  try {
    switch (data[0] % 3) {
      case 0: {
        tsPageModel m;
        m.read(ar, 31100);
        check(m);
        break;
      }
      case 1: {
        tsHeaderFooter r;
        r.read(ar, 31100);
        require(r.lines() >= 0 && r.lines() < 1000 + static_cast<int>(size));
        for (int p = 0; p < 3; ++p) require((r.part(p) != nullptr) == ((r.flags() & (4u << p)) != 0));
        break;
      }
      default: {
        CHeaderFooter r;
        r.read(ar, 31100);
        require(r.kind >= -1 && r.kind <= 3);
        for (const std::string& t : r.text) require(t.size() < size);
        break;
      }
    }
  } catch (const tsSerialException&) {
  }
  return 0;
}
