// The "tsd:" attributes of regions, and of the document through the writer the worksheet
// formats register.
#include <cstdio>
#include <string>

#include "htmlwriter/html_attribute_items.h"
#include "htmlwriter/html_format_writer.h"
#include "sheetcore/region_kinds.h"
#include "sheetcore/text_region.h"

namespace {

HtmlDocumentAttributes& registered_document_attributes() {
  static HtmlDocumentAttributes write = nullptr;
  return write;
}

}  // namespace

std::string html_attribute_colour(const tsryRGBcolor& c) {
  char text[8];
  std::snprintf(text, sizeof text, "#%02x%02x%02x", c.red(), c.green(), c.blue());
  return text;
}

void register_html_document_attributes(HtmlDocumentAttributes write) {
  if (write != nullptr) registered_document_attributes() = write;
}

int HtmlFormatWriter::write_document_attributes() {
  if (!worksheet_data_ || doc_ == nullptr) return 0;
  const HtmlDocumentAttributes write = registered_document_attributes();
  return write != nullptr ? write(*this, *doc_) : 0;
}

int HtmlFormatWriter::write_region_attributes(docRegion& region) {
  if (!worksheet_data_) return 0;
  int written = 0;
  {
    HtmlAttributeItems i;
    if (region.GetFlag(RF_HIGHLIGHT) != 0) i.add("hilight:true");
    if (const tsryRGBcolor* c = region.get_local_background_color())
      i.add("color:" + html_attribute_colour(*c));
    i.add("border:" + html_attribute_word(region.GetFlag(0x400) != 0));
    const std::string tag = region.get_tag_attribute();
    if (!tag.empty()) i.add("tag:" + tag);
    written += put_attribute("tsd:properties", i.text());
  }
  switch (region.region_type()) {
    case RK_TEXT: {
      auto& text = static_cast<TextRegion&>(region);
      HtmlAttributeItems i;
      i.add("pagewidth:" + html_attribute_word(text.page_width_mode != 0));
      i.add("pushdown:" + html_attribute_word(text.push_down != 0));
      written += put_attribute("tsd:textproperties", i.text());
      break;
    }
    case RK_EQUATION: {
      written += put("class=\"equation\"\n");
      HtmlAttributeItems i;
      if (region.get_inhibit() != 0) i.add("disable:true");
      i.add("optimize:" + html_attribute_word(region.should_optimize()));
      written += put_attribute("tsd:eqproperties", i.text());
      break;
    }
    case RK_LOCK:
    case RK_COLLAPSE_BAR: {
      HtmlAttributeItems i;
      auto area = [&](const auto& r) {
        if (!r.name().empty()) i.add("name:" + r.name());
        i.add("showname:" + html_attribute_word(r.getShowName()));
        i.add("showline:" + html_attribute_word(r.getShowBorder()));
        i.add("showicon:" + html_attribute_word(r.getShowIcon()));
        i.add("showtime:" + html_attribute_word(r.getShowTimeStamp()));
      };
      if (region.region_type() == RK_LOCK)
        area(static_cast<Lock&>(region));
      else
        area(static_cast<CollapseBar&>(region));
      written += put_attribute("tsd:areaproperties", i.text());
      break;
    }
    default:
      break;
  }
  return written;
}
