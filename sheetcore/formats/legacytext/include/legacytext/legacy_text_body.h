// Reading and writing a whole worksheet as a legacy text body over a record file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class docDocument;
class docRegion;
class TSRY_FILE;

struct LegacyReadResult {
  // 0 read whole; 1 not a worksheet body, or reading stopped early; 2 a newer version.
  int code = 1;
  // Regions were read before reading stopped: the worksheet holds only part of the body.
  bool partial = false;
  // The line where reading stopped, with its number counted from 1 ("" when it did not stop).
  std::string stopped_at;
  // A region's body spelt a tree of the wrong shape, or one the text generation would not write
  // back as itself: the body is damaged and refused whole, with this serial fault.
  bool damaged = false;
  int32_t damage = 0;
};

// Reads the body into the document; the regions read before a stop stay.
LegacyReadResult read_legacy_body(docDocument& doc, TSRY_FILE* file);

struct LegacySaveResult {
  // 0 when every region was written.
  int code = 0;
  // The regions that could not be written ("kind tag"), each skipped.
  std::vector<std::string> unwritten;
  // When the save failed: the region (its kind, place and tag) or part that could not be
  // written, and why.
  std::string problem;
  // The regions written as pictures of themselves ("math region at 16, 96").
  std::vector<std::string> pictured;
};

// Writes the document as a body of generation 304020000. A failed save shows nothing: the
// caller reports `problem`. The regions saved as pictures are named when the save succeeds.
LegacySaveResult save_legacy_body(docDocument& doc, TSRY_FILE* file);

// One region as header, body and attribute block (regions copied as text). With `zero_offsets`
// the header carries zero offsets; otherwise the offsets from the next region after it in
// document order that is selected and not embedded (none: the region's own left edge and
// baseline). A kind without a text form writes nothing. 1 when written.
int write_marked_region(docDocument& doc, TSRY_FILE* file, docRegion& region, bool zero_offsets);
