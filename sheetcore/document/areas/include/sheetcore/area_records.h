// Legacy text records of area markers, page breaks and includes.
#pragma once

#include <string>
#include <string_view>

// The body of an area marker: password field, start (1) or end (0), locked, time stamp.
struct AreaMarkerRecord {
  std::string password;  // plain form; never written
  int what = 1;
  int locked = 0;
  std::string time_stamp;
};

// "_ what 0 _" for an unlocked marker; a locked one writes "_" for its password and its stamp
// with blanks as underscores.
std::string write_area_marker_record(const AreaMarkerRecord& record);
// Scans "%s %d %d %s"; blanks come back from underscores, a password written "_" is empty, an
// unlocked record has no stamp. Fields that do not scan keep their values in `record`.
// Answers how many fields scanned.
int read_area_marker_record(std::string_view text, AreaMarkerRecord& record);

// The one body record of a page break, and whether a body record is one.
const char* page_break_record();
bool is_page_break_record(std::string_view text);

// The record of an include: its locator with protocol, a leading "file://" cut off.
std::string write_include_record(std::string_view locator_text);
