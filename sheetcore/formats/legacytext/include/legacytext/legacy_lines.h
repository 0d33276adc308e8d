// The header line of a legacy text body and the header line of each region in it.
#pragma once

#include <string>

// ".%s %lu %d %d %lu %lu": tag, version, third, fourth, last region tag, sixth.
struct LegacyBodyHeader {
  std::string tag;
  unsigned long version = 0;
  int third = 0;
  int fourth = 0;
  unsigned long last_tag = 0;
  unsigned long sixth = 0;
};

// False when the line holds fewer than the tag and four numbers; a missing fifth or sixth
// field counts as 0.
bool scan_body_header(const char* line, LegacyBodyHeader& out);
std::string format_body_header(const LegacyBodyHeader& header);
// Whether the tag names a worksheet body ("TSRY", "TSD" or "PAST").
bool is_body_tag(const std::string& tag);

// ".%s %d %d %d %d %d %d": tag, line offset, column offset, region tag, 0x10, 0x08, selected.
struct LegacyRegionHeader {
  std::string tag;
  int lines = 0;
  int columns = 0;
  unsigned long region_tag = 0;
  int user_added = 0;
  int highlight = 0;
  int selected = 0;
};

// False when the line holds fewer than the tag and four numbers.
bool scan_region_header(const char* line, LegacyRegionHeader& out);

// Twelfths of an inch in document units (96 dots per inch).
inline constexpr int kLegacyColumn = 8;
inline constexpr int kLegacyLine = 8;
// The version the writer stamps.
inline constexpr unsigned long kLegacyWriteVersion = 304020000;
