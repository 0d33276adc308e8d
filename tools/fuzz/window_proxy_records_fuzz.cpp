// The window proxy's legacy records: the media place, the worksheet's place and the size line.
// Any bytes give a region or none; the records a region writes read back with the same sizes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "records/file_messages.h"
#include "records/record_file.h"
#include "records/record_io.h"
#include "sheetcore/document.h"
#include "sheetcore/framework_document.h"
#include "sheetcore/region_obj.h"
#include "sheetcore/window_proxy.h"
#include "sheetcore/tessary_doc.h"

namespace {

RecordFilePtr file_with(const uint8_t* data, size_t size) {
  RecordFilePtr f(new_memory_record_file());
  if (!f || !begin_memory_record_file(f.get())) std::abort();
  f->write(data, 1, size);
  f->close();
  f->position = 0;
  f->status = 0;
  return f;
}

std::string written(WindowProxy& w) {
  RecordFilePtr out(new_memory_record_file());
  if (!out || !begin_memory_record_file(out.get())) std::abort();
  if (w.write(out.get()) != 1) return {};
  out->close();
  return std::string(reinterpret_cast<const char*>(out->block), out->length);
}

// The records written by a new window proxy that read `records`; "" when it refused them.
std::string rewritten(docDocument& doc, const std::string& records) {
  WindowProxy* again = RegionObj<WindowProxy>::create();
  doc.insert_region(again, 1, false, false);
  RecordFilePtr back = file_with(reinterpret_cast<const uint8_t*>(records.data()), records.size());
  return again->read(back.get()) == 1 ? written(*again) : std::string();
}

// The third record (the size line).
std::string size_record(const std::string& records) {
  const size_t first = records.find('\n');
  const size_t second = first == std::string::npos ? first : records.find('\n', first + 1);
  return second == std::string::npos ? std::string() : records.substr(second + 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = [] {
    set_file_messages({[](const char*) {}, [](const char*, const char*) {}, [](const char*) {}});
    return true;
  }();
  (void)quiet;
  if (size == 0) return 0;
  CTessaryDoc framework;
  docDocument doc(false, &framework);
  doc.set_grid(1 + data[0] % 16, 1 + data[0] / 16);
  doc.set_file_name(Locator(std::string("C:\\w\\sheet.tsw")));
  WindowProxy* w = RegionObj<WindowProxy>::create();
  doc.insert_region(w, 1, false, false);
  RecordFilePtr in = file_with(data + 1, size - 1);
  if (w->read(in.get()) == 1) {
    const shpBox b = w->getBox();
    if (b.width() < 0 || b.height() < 0 || b.width() > WindowProxy::kMaxSize || b.height() > WindowProxy::kMaxSize)
      std::abort();
    // Written records read back and write the same sizes again. The places may be normalised
    // on the way (letter case of folders, mixed separators, malformed names); the unit tests
    // check that well-formed places come back unchanged.
    std::string records = written(*w);
    for (int pass = 0; pass < 2 && !records.empty(); ++pass) {
      const std::string next = rewritten(doc, records);
      if (next.empty() || size_record(next) != size_record(records)) std::abort();
      records = next;
    }
  }
  return 0;
}
