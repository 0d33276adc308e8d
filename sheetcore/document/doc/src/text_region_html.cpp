// A text region on a web page.
#include "htmlexport/html_writer.h"
#include "sheetcore/text_region.h"

void TextRegion::export_html_with_bounds(HTMLWriter*, ITsxComponent*, IWriteBitmap*, const char*, const char*,
                                         int32_t, int32_t, bool, bool) {}

void TextRegion::export_html(HTMLWriter* writer, ITsxComponent* mathml, IWriteBitmap* bitmaps,
                             const char* image_folder, const char* data_folder, bool in_place, bool include_data) {
  export_html_with_bounds(writer, mathml, bitmaps, image_folder, data_folder, 0, get_size(), in_place, include_data);
}

bool TextRegion::export_hyperlink_to_html(HTMLWriter* writer, int index) {
  return docRegion::export_hyperlink_to_html(writer, index);
}
