// The worksheet's pages as PNG pictures at 96 dpi (one pixel a worksheet unit): the page
// division and the print job of printing, each page's part of the worksheet drawn into an
// image of the paper's size. Headers and footers are not drawn.
#pragma once

#include <string>

class docDocument;

namespace tsrysheet {

// Writes DIR/page-1.png ... (DIR is made when missing; files are renamed into place only once
// every page is drawn). Answers the number of pages, or -1 with `problem`.
int write_page_pictures(docDocument& doc, const std::string& folder, std::string& problem);

}  // namespace tsrysheet
