// Hostile header and footer parts: the bytes, cut at zero bytes, become the parts of a record
// (plain or rich text by the first byte) and of the legacy configuration text. The parts go
// through the emptiness pass, field-code expansion and printing onto a recording context, and
// the configuration text is read, converted and written into a small buffer. Each part read as
// a rich-text stream and written again reads back as the same paragraphs. Must end without a
// crash or a hang; nothing is written past the buffer.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "draw_testing/recording_context.h"
#include "sheetcore/header_footer.h"
#include "sheetcore/page_model.h"
#include "sheetcore/rich_edit.h"
#include "sheetcore/rich_text.h"

// Fontconfig keeps the patterns of the faces Qt asked for until exit; those blocks are the
// library's, not ours.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

namespace {

void require(bool ok) {
  if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0 || size > 4096) return 0;
  std::vector<std::string> pieces(1);
  for (size_t i = 1; i < size; ++i) {
    if (data[i] == 0) {
      pieces.emplace_back();
    } else {
      pieces.back() += static_cast<char>(data[i]);
    }
  }
  pieces.resize(std::max<size_t>(pieces.size(), 3));

  static tsPageModel model;
  CHeaderFooter& record = model.record(data[0] % 4);
  record.plain = data[0] & 4 ? 1 : 0;
  record.full_width = data[0] & 8 ? 1 : 0;
  for (int p = 0; p < 3; ++p) record.text[static_cast<size_t>(p)] = pieces[static_cast<size_t>(p)];
  model.prepare_headers_footers(nullptr, nullptr);
  RichEditControl control;
  record.find_empty_parts(nullptr, control);
  RecordingContext gc;
  FormatRange range;
  range.target = &gc;
  range.model = &model;
  range.page = model.paper_size_twips();
  record.print_parts(nullptr, control, range, PageNumbers{static_cast<int>(size), 7});

  tsHeaderFooter header, footer;
  std::string config;
  for (const std::string& piece : pieces) config += piece + " ";
  if (parse_header_footer_config(config, header, footer)) {
    char buffer[48];
    std::memset(buffer, 0x5a, sizeof buffer);
    format_header_footer_config(buffer, 32, header, footer);
    require(std::strlen(buffer) < 32);
    for (size_t i = 32; i < sizeof buffer; ++i) require(buffer[i] == 0x5a);
  }
  (void)convert_legacy_field_codes(pieces[0]);
  for (int p = 0; p < 3; ++p) {
    const std::vector<RichParagraph> read = parse_rtf(pieces[static_cast<size_t>(p)]);
    const std::vector<RichParagraph> again = parse_rtf(write_rtf(read));
    require(again.size() == read.size());
    for (size_t i = 0; i < read.size(); ++i) {
      require(again[i].align == read[i].align);
      std::string before, after;
      for (const RichRun& run : read[i].runs) before += run.text;
      for (const RichRun& run : again[i].runs) after += run.text;
      require(before == after);
    }
  }
  return 0;
}
