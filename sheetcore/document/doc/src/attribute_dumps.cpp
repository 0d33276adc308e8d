// Dumps of every region's attribute and of the errors of equation regions, for tests of
// handbook pages.
#include <string>

#include "records/record_io.h"
#include "sheetcore/document.h"
#include "sheetcore/region_attributes_of.h"

docRegionAttribute* acting_attribute(docRegion& region, bool for_dump) {
  if (region.region_type() != RK_TEXT) return region.RegionAttribute(0);
  if (docRegionAttribute* a = region.attribute_at_selection()) return a;
  if (docRegionAttribute* a = region.RegionAttribute(0)) return a;
  return for_dump ? region.RegionAttribute(1) : nullptr;
}

namespace {

// Writes the dump through `line` (one call a line), `header` and `attributes` (the legacy
// text of a region's header and attribute block); `error` gives a calculating region's error
// line.
template <class Line, class Region, class Error>
void dump_regions(docDocument& doc, Line line, Region region_lines, Error error_line) {
  std::string name;
  doc.get_file_name().WriteNoProtocol(name, 0);
  line(".FILE " + name);
  std::vector<docRegion*> regions;
  doc.deep_regions(regions);
  int n = 0;
  for (docRegion* r : regions) {
    bool numbered = false;
    if (r->calculates()) {
      const std::string error = error_line(*r);
      if (!error.empty()) {
        line(".REG " + std::to_string(n));
        line(error);
        numbered = true;
      }
    }
    if (acting_attribute(*r, true) != nullptr) {
      if (!numbered) line(".REG " + std::to_string(n));
      region_lines(*r);
    }
    ++n;
  }
}

}  // namespace

int docDocument::DumpRegionAttrs(TSRY_FILE* file) {
  if (file == nullptr) return 0;
  int failed = 0;
  dump_regions(
      *this, [&](const std::string& text) { failed |= wrtrec_cstring(file, text); },
      [&](docRegion& r) {
        if (r.WriteRegionHeader(file, nullptr) != 1 || r.WriteRegionAttributes(file) != 1) failed = 1;
      },
      [](docRegion& eq) { return eq.calc_error() ? ".ERR " + std::to_string(eq.calc_error_code()) : std::string(); });
  return failed == 0 ? 1 : 0;
}

void docDocument::DumpRegionAttrs(std::string& text) {
  dump_regions(
      *this, [&](const std::string& line) { text += line + "\n"; },
      [&](docRegion& r) {
        r.WriteRegionHeader(text, nullptr);
        r.WriteRegionAttributes(text);
      },
      [&](docRegion& eq) {
        // The text form shows the answer as it is now.
        if (engine_ != nullptr) answers_.fetch(eq);
        if (!eq.calc_error()) return std::string();
        const void* owner = nullptr;
        const char* message = nullptr;
        int x = 0, y = 0;
        eq.calc_error_info(owner, message, x, y);
        return ".ERR " + std::to_string(eq.calc_error_code()) + " " + (message != nullptr ? message : "");
      });
}
