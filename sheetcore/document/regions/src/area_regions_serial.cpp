// Bodies of the bar-like regions: page breaks and area markers (a collapse bar's lives with
// the area bar that keeps its regions).
#include <memory>
#include <string>

#include "sheetcore/serial_made.h"
#include "sheetcore/area_password.h"
#include "sheetcore/class_catalogue.h"
#include "sheetcore/region_kinds.h"
#include "sheetcore/region_obj.h"
#include "sheetcore/region_serial.h"

TS_IMPLEMENT_CATALOGUED_MADE(PageBreak, "PageBreak", docRegion, 0, RegionObj<PageBreak>::create());
TS_IMPLEMENT_CATALOGUED_MADE(Lock, "Lock", docRegion, 1, RegionObj<Lock>::create());

namespace {

constexpr char kMarked = '\x01';

uint32_t read_u32(tsArchive& ar) {
  uint32_t v = 0;
  ar >> v;
  return v;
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
