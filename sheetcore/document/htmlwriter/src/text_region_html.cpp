// A text region on a web page: its element with lists, paragraphs, formatted runs, links and
// the regions embedded in it written in place.
#include <algorithm>
#include <string>

#include "htmlwriter/html_writer.h"
#include "sheetcore/document.h"
#include "sheetcore/gui_service.h"
#include "sheetcore/text_region.h"
#include "sheetcore/text_state.h"
#include "textdata/run_walk.h"
#include "textdata/text_style.h"

namespace {

enum class HtmlList { none, bulleted, numbered };

// The list markup between paragraphs: closes, switches or opens a list by the bullet value.
void list_markup(HTMLWriter& w, HtmlList& open, int bullet) {
  if (bullet < 1) {
    if (open == HtmlList::numbered) w.write_direct("</OL>\n");
    if (open == HtmlList::bulleted) w.write_direct("</UL>\n");
    open = HtmlList::none;
  } else if (open == HtmlList::numbered && bullet == 1) {
    w.write_direct("</OL>\n<UL>\n");
    open = HtmlList::bulleted;
  } else if (open == HtmlList::bulleted && bullet != 1) {
    w.write_direct("</UL>\n<OL>\n");
    open = HtmlList::numbered;
  } else if (open == HtmlList::none) {
    w.write_direct(bullet == 1 ? "<UL>\n" : "<OL>\n");
    open = bullet == 1 ? HtmlList::bulleted : HtmlList::numbered;
  }
  if (open != HtmlList::none) w.write_direct("<LI>");
}

}  // namespace

void TextRegion::export_html_with_bounds(HTMLWriter* writer, ITsxComponent* mathml, IWriteBitmap* bitmaps,
                                         const char* image_folder, const char* data_folder, int32_t from, int32_t to,
                                         bool, bool include_data) {
  if (writer == nullptr) return;
  HTMLWriter& w = *writer;
  const int32_t size = get_size();
  if (from < 0) from = 0;
  if (to > size) to = size;
  shpBox box = getBox();
  if (embedded_.object_count() > 0) box.right(box.right() + 20);
  w.begin_aligned_region_div(box, this);
  w.begin_layer_with_width(box);
  w.write_anchor(get_tag_attribute());
  const bool own_link = export_hyperlink_to_html(writer, 0);

  const std::string chars = text();
  docDocument* doc = gui_ != nullptr ? gui_->get_doc() : document();
  RunWalk chr(*chrprops_), par(parprops_), link(links_);
  HtmlList list = HtmlList::none;
  int32_t position = from;
  while (position < to) {
    int32_t start = position, end = position;
    chars_.paragraph_bounds(start, end);
    if (end <= position) end = to;
    if (end > to) end = to;
    auto* p = dynamic_cast<ParPropData*>(par.at(position));
    const int bullet = p != nullptr ? p->get_bullet() : 0;
    list_markup(w, list, bullet);
    std::string style_name;
    TextStyle* style = p != nullptr ? p->get_style() : nullptr;
    if (end > position && style != nullptr && doc != nullptr) {
      int index = -1;
      if (doc->text_state().GetStyle(style->get_name(), &index) != nullptr) style_name = style->get_name();
    }
    int left = p != nullptr ? p->get_left() : -1;
    const int spec = p != nullptr ? p->get_spec() : -1;
    const int spec_by = p != nullptr ? p->get_specBy() : -1;
    if (spec == 2) left = (left < 0 ? 0 : left) + (spec_by < 0 ? 0 : spec_by);
    w.begin_paragraph(style_name, left, p != nullptr ? p->get_right() : -1, spec, spec_by,
                      p != nullptr ? p->get_just() : -1, bullet, style);

    bool link_open = false;
    while (position < end) {
      const auto* l = dynamic_cast<LinkData*>(link.at(position));
      const int32_t link_end = link.end_at(position);
      if (!link_open && l != nullptr && l->number != -1) link_open = export_hyperlink_to_html(writer, l->number);
      if (chars[static_cast<size_t>(position)] == 1) {
        // An embedded region is written in place; a placeholder without one writes nothing.
        EmbedData* e = embedded_.find_at(position);
        if (e != nullptr && e->object.region() != nullptr)
          e->object.region()->export_html(writer, mathml, bitmaps, image_folder, data_folder, true, include_data);
        ++position;
        if (link_open && position >= link_end) {
          w.end_hyperlink();
          link_open = false;
        }
        continue;
      }
      int32_t run_end = std::min({chr.end_at(position), end, link_end > position ? link_end : end});
      // An embedded region's placeholder ends the run before it.
      for (int32_t k = position + 1; k < run_end; ++k) {
        if (chars[static_cast<size_t>(k)] == 1) {
          run_end = k;
          break;
        }
      }
      if (run_end <= position) run_end = position + 1;
      HtmlTextFormat f;
      if (auto* c = dynamic_cast<ChrPropData*>(chr.at(position))) {
        int uprt = 0;
        c->get_data(&f.face, &f.size, &f.color, &f.bold, &f.italic, &f.underline, &f.strike, &f.script, &uprt);
      }
      w.write_formatted_text(chars.data() + position, static_cast<size_t>(run_end - position), f);
      position = run_end;
      if (link_open && position >= link_end) {
        w.end_hyperlink();
        link_open = false;
      }
    }
    if (link_open) w.end_hyperlink();
    w.close_text_format();
    if (list != HtmlList::none) w.write_direct("</LI>\n");
    if (end <= start) break;
  }
  list_markup(w, list, 0);
  if (own_link) w.end_hyperlink();
  w.end_layer();
  w.end_div();
}

void TextRegion::export_html(HTMLWriter* writer, ITsxComponent* mathml, IWriteBitmap* bitmaps,
                             const char* image_folder, const char* data_folder, bool in_place, bool include_data) {
  export_html_with_bounds(writer, mathml, bitmaps, image_folder, data_folder, 0, get_size(), in_place, include_data);
}

bool TextRegion::export_hyperlink_to_html(HTMLWriter* writer, int index) {
  if (RegionAttribute(index) == nullptr && index == 1) index = 0;
  return docRegion::export_hyperlink_to_html(writer, index);
}
