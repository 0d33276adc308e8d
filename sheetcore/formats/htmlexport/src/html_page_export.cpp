#include "htmlexport/html_page_export.h"

#include <cstdio>
#include <stdexcept>

#include "htmlwriter/html_writer.h"
#include "platform/message_texts.h"
#include "sheetcore/document.h"
#include "sheetcore/message_boxes.h"
#include "sheetcore/region.h"

std::string html_color_text(uint8_t red, uint8_t green, uint8_t blue) {
  char text[8];
  std::snprintf(text, sizeof text, "#%02x%02x%02x", red, green, blue);
  return text;
}

void write_positioned_regions(docDocument* doc, HTMLWriter& writer, const HtmlRegionContext& ctx) {
  writer.set_table_layout(false);
  for (docRegion* r = doc->first_region(); r != nullptr; r = docDocument::next_region(r))
    r->export_html(&writer, ctx.mathml, ctx.bitmaps, ctx.image_folder, ctx.data_folder, false, ctx.include_data);
}

namespace {

void write_regions(docDocument* doc, HTMLWriter& writer, const HtmlRegionContext& ctx) {
  if (writer.no_template()) {
    write_positioned_regions(doc, writer, ctx);
    return;
  }
  std::vector<docRegion*> regions;
  for (docRegion* r = doc->first_region(); r != nullptr; r = docDocument::next_region(r)) regions.push_back(r);
  mathml::block_alloc arena(4096);
  const htmlReg* layout = nullptr;
  try {
    layout = make_html_layout(arena, regions, writer.options().pixel_tolerance, writer.options().multiple_tables);
  } catch (const std::runtime_error&) {  // regions share a grid cell
    show_warning(Msg("HTMLRegionOverlap"));
    write_positioned_regions(doc, writer, ctx);
    return;
  }
  writer.set_table_layout(true);
  layout->write(writer, ctx);
  writer.set_table_layout(false);
}

}  // namespace

void write_worksheet_page(docDocument* doc, HTMLWriter& writer, const HtmlRegionContext& ctx,
                          const std::string& file_title) {
  if (doc == nullptr) return;
  const tsryRGBcolor bg = doc->get_local_background_color();
  const std::string background = html_color_text(bg.red(), bg.green(), bg.blue());
  const bool mathml = writer.mathml_output() != 0;
  writer.reset_format_state();
  // A template without a content region is copied whole; the regions follow it and nothing
  // comes after them.
  const bool templated = writer.copy_template_head(mathml, background);
  if (!templated) {
    writer.begin_html();
    writer.write_head_start(file_title, mathml);
    writer.write_style_start(background);
    writer.write_style_classes(&doc->text_state());
    writer.end_style();
    writer.begin_script();
    writer.end_script();
    writer.end_head();
    writer.begin_body();
  }
  writer.write_mathml_plugin_embed();
  write_regions(doc, writer, ctx);
  if (templated) {
    writer.copy_template_tail();
    writer.stream().flush_line();
    return;
  }
  writer.end_body();
  writer.end_html();
  writer.stream().flush_line();
}
