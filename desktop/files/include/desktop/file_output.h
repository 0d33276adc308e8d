// Printing, print preview pages and exports of a worksheet through the document's own print and
// export paths. Each answers false with the reason in `problem` and leaves the document as it
// was; the document manager's commands show that reason.
#pragma once

#include <QImage>
#include <QString>

#include <string>
#include <vector>

class CTessaryDoc;
class QPrinter;
struct htmlExportOptions;

namespace desk {

// The worksheet's pages after layout for printing; 0 when there is nothing to print.
int printed_page_count(CTessaryDoc& doc);
// The pages `from` to `to` (from 1; 0: the last) as pictures of the paper with their headers
// and footers, at the worksheet's 96 units per inch; with `selection` the pages of the marked
// regions alone. Empty with `problem` when they cannot be drawn.
std::vector<QImage> page_images(CTessaryDoc& doc, int from, int to, std::string& problem, bool selection = false);
// Prints onto a printer set up by the caller (the print dialog's or the preview's), its page
// range respected. A printer that writes a PDF file gets exactly the document's PDF.
bool print_to_printer(CTessaryDoc& doc, QPrinter& printer, std::string& problem);
// Writes the worksheet's pages as a PDF file, whole or not at all.
bool export_pdf_file(CTessaryDoc& doc, const QString& path, std::string& problem);
// Writes the worksheet as a web page carrying its data (pictures and data in folders beside it).
bool export_web_page_file(CTessaryDoc& doc, const QString& path, const htmlExportOptions& options,
                          std::string& problem);
// A printer set to print the current page prints page `current_page` (1-based) alone.
void use_current_page(QPrinter& printer, int current_page);

}  // namespace desk
