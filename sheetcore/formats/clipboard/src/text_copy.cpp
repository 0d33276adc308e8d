#include "clipboard/text_copy.h"

#include <string>

#include "clipboard/clipboard_formats.h"
#include "clipboard/region_offer.h"
#include "sheetcore/text_region.h"
#include "sheettext/text_commands.h"

namespace {

std::shared_ptr<const ClipDataSource>& contents() {
  static std::shared_ptr<const ClipDataSource> held;
  return held;
}

// Cutting in a text region copies through this layer.
struct TextCopierRegistration {
  TextCopierRegistration() { txt::set_text_copier(&copy_text_range); }
};
const TextCopierRegistration text_copier_registration;

}  // namespace

std::shared_ptr<const ClipDataSource> clipboard_contents() { return contents(); }
void set_clipboard_contents(std::shared_ptr<const ClipDataSource> source) { contents() = std::move(source); }
void reset_clipboard_contents() { contents().reset(); }

bool copy_text_range(TextRegion& region, int32_t start, int32_t end) {
  if (start < 0 || end <= start || end > region.get_size()) return false;
  auto source = std::make_shared<ClipDataSource>();
  const std::string chars = region.text().substr(static_cast<size_t>(start), static_cast<size_t>(end - start));
  std::vector<uint8_t> plain(chars.begin(), chars.end());
  plain.push_back(0);
  source->CacheGlobalData(CF_TEXT, std::move(plain));
  const ClipboardFormats& f = clipboard_formats();
  ClipMedium medium;
  if (own_rtf_of(region, start, end, medium)) source->CacheData(f.own_rtf, std::move(medium));
  if (rich_text_of(region, start, end, medium)) source->CacheData(f.rich_text, std::move(medium));
  set_clipboard_contents(std::move(source));
  return true;
}
