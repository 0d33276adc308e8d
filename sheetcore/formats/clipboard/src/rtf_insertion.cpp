// The RTF readers the paste primitives use unless others are installed: the text region's own
// RTF import over a memory text or over the record file of the own RTF.
#include "clipboard/paste_primitives.h"
#include "rtf/character_stream.h"
#include "rtf/text_region_rtf.h"
#include "sheetcore/text_region.h"

namespace {

// Replaces [start, end) of the region by what the stream holds; false, the region unchanged,
// when nothing went in. The runs go in after the range, which then goes; a whole text replaced
// counts as an empty region, whose paragraphs take the values read.
bool replace_with_rtf(TextRegion& region, CharacterStream& in, int32_t start, int32_t end) {
  if (start < 0 || end < start || end > region.get_size()) return false;
  const bool whole = start == 0 && end == region.get_size();
  if (insert_rtf(region, end, in, whole) <= 0) return false;
  if (end > start) region.delete_string(start, end);
  return true;
}

}  // namespace

bool insert_rich_text(TextRegion& region, const std::string& rtf, int32_t start, int32_t end) {
  MemoryStream in(rtf.data(), static_cast<long>(rtf.size()));
  return replace_with_rtf(region, in, start, end);
}

bool insert_own_rtf(TextRegion& region, TSRY_FILE& file, int32_t start, int32_t end) {
  TsryFileStream in(&file);
  return replace_with_rtf(region, in, start, end);
}
