// The body of a collapse bar: the bar's own part, the nested document of the regions it keeps
// and the area's lock state.
#include <memory>
#include <string>

#include "sheetcore/area_bar.h"
#include "sheetcore/class_catalogue.h"
#include "sheetcore/region_obj.h"
#include "sheetcore/region_serial.h"
#include "sheetcore/serial_made.h"

// A collapse bar read from a file is the kind that keeps the area's regions.
TS_IMPLEMENT_CATALOGUED_MADE(CollapseBar, "CollapseBar", docRegion, 1, RegionObj<AreaBar>::create());

namespace {

void write_embedded_document(tsArchive& ar, const docDocument& doc) { ar << static_cast<const tsObject&>(doc); }
void read_embedded_document(tsArchive& ar, docDocument& doc) { ar.ReadObject(doc); }

NestedDocumentWriter g_write_nested = write_embedded_document;
NestedDocumentReader g_read_nested = read_embedded_document;

uint32_t read_bar_u32(tsArchive& ar) {
  uint32_t v = 0;
  ar >> v;
  return v;
}

CollapsedAreaState bar_state_of(const CollapseBar& bar) {
  if (const auto* area = dynamic_cast<const AreaBar*>(&bar)) return area->state();
  CollapsedAreaState s;
  s.locked = bar.locked() ? 1 : 0;
  s.time_stamp = bar.getTimeStamp();
  s.name = bar.name();
  s.show_name = bar.getShowName();
  s.show_icon = bar.getShowIcon();
  s.show_border = bar.getShowBorder();
  s.show_time_stamp = bar.getShowTimeStamp();
  return s;
}

}  // namespace

void set_nested_document_transfer(NestedDocumentWriter writer, NestedDocumentReader reader) {
  g_write_nested = writer != nullptr ? writer : write_embedded_document;
  g_read_nested = reader != nullptr ? reader : read_embedded_document;
}

void reset_nested_document_transfer() { set_nested_document_transfer(nullptr, nullptr); }

void CollapseBar::write(tsArchive& ar, uint16_t version) const {
  if (!transfers_in_generation(version, true)) return;
  const uint16_t schema = ar.GetSchema();
  docRegion::write70(ar, version);
  const auto* area = dynamic_cast<const AreaBar*>(this);
  if (area != nullptr) {
    g_write_nested(ar, *area->shadow());
  } else {
    const docDocument empty(false, nullptr);
    g_write_nested(ar, empty);
  }
  if (schema == 0) return;
  const CollapsedAreaState s = bar_state_of(*this);
  ar << static_cast<uint32_t>(s.show_icon) << static_cast<uint32_t>(s.show_border)
     << static_cast<uint32_t>(s.show_time_stamp) << static_cast<uint32_t>(s.show_name);
  ar.Write_String(s.name);
  ar << static_cast<uint32_t>(s.locked != 0 ? 1 : 0);
  if (s.locked != 0) {
    ar.Write_String(area_password_written(s.password, version));
    ar.Write_String(s.time_stamp);
  }
}

void CollapseBar::read(tsArchive& ar, uint16_t version) {
  if (!transfers_in_generation(version, false)) return;
  const uint16_t schema = ar.GetSchema();
  docRegion::read70(ar, version);
  auto* area = dynamic_cast<AreaBar*>(this);
  if (area != nullptr) {
    g_read_nested(ar, *area->shadow());
  } else {
    // A bar that keeps no regions still reads past them; they live as long as the bar.
    auto nested = std::make_shared<docDocument>(false, nullptr);
    g_read_nested(ar, *nested);
    keep_read_part(nested);
  }
  if (schema == 0) return;
  CollapsedAreaState s;
  s.show_icon = read_bar_u32(ar) != 0;
  s.show_border = read_bar_u32(ar) != 0;
  s.show_time_stamp = read_bar_u32(ar) != 0;
  s.show_name = read_bar_u32(ar) != 0;
  s.name = ar.Read_String();
  s.locked = read_bar_u32(ar) != 0 ? 1 : 0;
  if (s.locked != 0) {
    s.password = area_password_read(ar.Read_NZString(), version, 30800);
    s.time_stamp = ar.Read_String();
  }
  if (area != nullptr) area->state() = s;
  show_state_on(this, s);
}
