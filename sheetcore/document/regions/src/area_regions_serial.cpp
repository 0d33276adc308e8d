// Bodies of the bar-like regions: page breaks, area markers and collapse bars.
#include <memory>
#include <string>

#include "sheetcore/serial_made.h"
#include "sheetcore/area_bar.h"
#include "sheetcore/area_password.h"
#include "sheetcore/class_catalogue.h"
#include "sheetcore/document.h"
#include "sheetcore/region_kinds.h"
#include "sheetcore/region_obj.h"
#include "sheetcore/region_serial.h"

TS_IMPLEMENT_SERIAL_MADE(PageBreak, "PageBreak", docRegion, 0, RegionObj<PageBreak>::create());
TS_CATALOGUE_SCHEMAS(PageBreak);
TS_IMPLEMENT_SERIAL_MADE(Lock, "Lock", docRegion, 1, RegionObj<Lock>::create());
TS_CATALOGUE_SCHEMAS(Lock);
// A collapse bar read from a file is the kind that keeps the area's regions.
TS_IMPLEMENT_SERIAL_MADE(CollapseBar, "CollapseBar", docRegion, 1, RegionObj<AreaBar>::create());
TS_CATALOGUE_SCHEMAS(CollapseBar);

namespace {

constexpr char kMarked = '\x01';

void write_embedded_document(tsArchive& ar, const docDocument& doc) { ar << static_cast<const tsObject&>(doc); }
void read_embedded_document(tsArchive& ar, docDocument& doc) { ar.ReadObject(doc); }

NestedDocumentWriter g_write_nested = write_embedded_document;
NestedDocumentReader g_read_nested = read_embedded_document;

uint32_t read_u32(tsArchive& ar) {
  uint32_t v = 0;
  ar >> v;
  return v;
}

CollapsedAreaState state_of(const CollapseBar& bar) {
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

std::string area_password_written(const std::string& held, uint16_t version) {
  return version <= 30899 ? std::string(1, kMarked) + held : held;
}

std::string area_password_read(const std::string& stored, uint16_t version, uint16_t newest_marked) {
  if (version > newest_marked) return stored;
  if (!stored.empty() && stored.front() == kMarked) return stored.substr(1);
  return scramble_area_password(stored);
}

void set_nested_document_transfer(NestedDocumentWriter writer, NestedDocumentReader reader) {
  g_write_nested = writer != nullptr ? writer : write_embedded_document;
  g_read_nested = reader != nullptr ? reader : read_embedded_document;
}

void reset_nested_document_transfer() { set_nested_document_transfer(nullptr, nullptr); }

// ---- Lock

void Lock::write(tsArchive& ar, uint16_t version) const {
  if (layout_for_writing(version) == LayoutGeneration::v70)
    write70(ar, version);
  else
    write80(ar, version);
}

void Lock::read(tsArchive& ar, uint16_t version) {
  if (layout_for_reading(version) == LayoutGeneration::v70)
    read70(ar, version);
  else
    read80(ar, version);
}

void Lock::write70(tsArchive& ar, uint16_t version) const {
  docRegion::write70(ar, version);
  ar << static_cast<uint32_t>(kind_) << static_cast<uint32_t>(locked_ ? 1 : 0);
  if (locked_) {
    ar.Write_String(area_password_written(password_, version));
    ar.Write_String(time_stamp_);
  }
}

void Lock::read70(tsArchive& ar, uint16_t version) {
  docRegion::read70(ar, version);
  kind_ = static_cast<int>(read_u32(ar));
  locked_ = read_u32(ar) != 0;
  password_.clear();
  time_stamp_.clear();
  if (locked_) {
    // The whole stored password: an enciphered one may hold zero bytes.
    password_ = area_password_read(ar.Read_NZString(), version, 30899);
    time_stamp_ = ar.Read_String();
  }
}

void Lock::write80(tsArchive& ar, uint16_t version) const {
  const uint16_t schema = ar.GetSchema();
  write70(ar, version);
  if (schema == 0) return;
  ar << static_cast<uint32_t>(show_icon_) << static_cast<uint32_t>(show_border_)
     << static_cast<uint32_t>(show_time_stamp_) << static_cast<uint32_t>(show_name_);
  ar.Write_String(name_);
}

void Lock::read80(tsArchive& ar, uint16_t version) {
  const uint16_t schema = ar.GetSchema();
  read70(ar, version);
  if (schema == 0) return;
  show_icon_ = read_u32(ar) != 0;
  show_border_ = read_u32(ar) != 0;
  show_time_stamp_ = read_u32(ar) != 0;
  show_name_ = read_u32(ar) != 0;
  name_ = ar.Read_String();
}

// ---- CollapseBar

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
  const CollapsedAreaState s = state_of(*this);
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
  s.show_icon = read_u32(ar) != 0;
  s.show_border = read_u32(ar) != 0;
  s.show_time_stamp = read_u32(ar) != 0;
  s.show_name = read_u32(ar) != 0;
  s.name = ar.Read_String();
  s.locked = read_u32(ar) != 0 ? 1 : 0;
  if (s.locked != 0) {
    s.password = area_password_read(ar.Read_NZString(), version, 30800);
    s.time_stamp = ar.Read_String();
  }
  if (area != nullptr) area->state() = s;
  show_state_on(this, s);
}
