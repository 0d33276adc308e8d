#include "rtf/document_rtf.h"

#include <cstdio>
#include <string>

#include "records/record_file.h"
#include "rtf/character_stream.h"
#include "rtf/rtf_writer.h"
#include "rtf/text_region_rtf.h"
#include "sheetcore/document.h"
#include "sheetcore/gui_service.h"
#include "sheetcore/region.h"
#include "sheetcore/text_region.h"
#include "sheetcore/text_state.h"

int export_rtf(docDocument& doc, CharacterStream& out, const std::vector<docRegion*>& regions, long origin_x,
               long origin_y, bool marked, int resolution_x, int resolution_y) {
  RTFWriter writer(out, doc.guiservice(), resolution_x, resolution_y);
  writer.write_header(doc.text_state().GetNormalStyle());
  int page = doc.find_v_index(origin_y);
  for (docRegion* region : regions) {
    const shpBox box = region->getBox();
    if (marked && region->region_type() == RK_PAGEBREAK) {
      writer.write_page_break();
      origin_y = box.top();
    } else if (!marked) {
      const int index = doc.find_v_index(box.top());
      if (index != page) {
        origin_y = doc.find_v_dist(index);
        writer.write_page_break();
        page = index;
      }
    }
    writer.push_frame({static_cast<int>(box.left() - origin_x), static_cast<int>(box.top() - origin_y), box.width(),
                       box.height()},
                      marked);
    if (region->region_type() == RK_TEXT) {
      auto* text = static_cast<TextRegion*>(region);
      extract_rtf(*text, 0, text->get_size(), out, &writer);
    } else if (region->region_type() != RK_PAGEBREAK) {
      // A region with a link of its own is the result of its HYPERLINK field.
      const std::string target = rtf_link_target(*region, 0);
      if (!target.empty()) writer.begin_hyperlink(target);
      writer.write_region(region, true, true);
      if (!target.empty()) writer.end_hyperlink();
    }
    writer.pop_frame();
    writer.write_text("\r", 1);
  }
  writer.finish();
  return 1;
}

int export_rtf(docDocument& doc, TSRY_FILE* file) {
  if (file == nullptr) return 0;
  std::vector<docRegion*> all, kept;
  doc.get_all_regions(all);
  for (docRegion* r : all)
    if (!r->slave_region() && r->region_type() != RK_PAGEBREAK) kept.push_back(r);
  int ok = 0;
  {
    TsryFileStream out(file);
    ok = export_rtf(doc, out, kept, 0, 0, false);
  }
  const int closed = file->close();
  return closed == EOF ? 0 : ok;
}

int export_marked_rtf(docDocument& doc, TSRY_FILE* file) {
  if (file == nullptr) return 0;
  std::vector<docRegion*> marked, kept;
  doc.get_marked_regions(marked);
  for (docRegion* r : marked)
    if (!r->slave_region()) kept.push_back(r);
  shpBox box;
  doc.get_marked_regions_box(box, 0);
  int ok = 0;
  {
    TsryFileStream out(file);
    ok = export_rtf(doc, out, kept, box.left(), box.top(), true);
  }
  const int closed = file->close();
  return closed == EOF ? 0 : ok;
}
