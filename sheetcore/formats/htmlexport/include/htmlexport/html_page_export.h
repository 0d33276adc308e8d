// A worksheet's whole web page through a writer: the skeleton (or the page template around
// the content), then every region at its place or in the layout table.
#pragma once

#include <string>

#include "htmlexport/html_table_layout.h"

class docDocument;
class HTMLWriter;

// `#rrggbb` of a colour.
std::string html_color_text(uint8_t red, uint8_t green, uint8_t blue);

// Writes the page. With table layout (no-template flag clear), regions that overlap in the
// grid give the "HTMLRegionOverlap" warning and the regions are written at their positions.
void write_worksheet_page(docDocument* doc, HTMLWriter& writer, const HtmlRegionContext& ctx,
                          const std::string& file_title);

// Every top-level region written at its place (its own export).
void write_positioned_regions(docDocument* doc, HTMLWriter& writer, const HtmlRegionContext& ctx);
