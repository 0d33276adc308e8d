// The worksheet's pages as PNG pictures at 96 dpi (one pixel a worksheet unit): the print
// sequence of printing, each page drawn with its headers and footers into an image of the
// paper's size.
#pragma once

#include <functional>
#include <string>

class docDocument;

namespace tsrysheet {

// Writes DIR/page-1.png ... (DIR is made when missing) once every page is drawn, each file
// whole through the safe write. Answers the number of pages, -1 with `problem` (naming the
// file) when a page cannot be drawn or written, or kPicturesStopped when `stop` answers true
// after the drawing (nothing is written then).
inline constexpr int kPicturesStopped = -2;
int write_page_pictures(docDocument& doc, const std::string& folder, std::string& problem,
                        const std::function<bool()>& stop);

}  // namespace tsrysheet
