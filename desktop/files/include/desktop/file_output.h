// Printing, print preview and exports of a worksheet through the document's own print and
// export paths. Each reports its failure once through the application host's message box and
// leaves the document as it was.
#pragma once

#include <QString>

class CTessaryDoc;
class QPrinter;
class QWidget;

namespace desk {

// Prints through the print dialog (offscreen or headless: straight to `printer` when given).
bool print_document(CTessaryDoc* doc, QWidget* parent);
// Prints the pages onto a printer set up by the caller (the dialog's or the preview's).
bool print_to_printer(CTessaryDoc* doc, QPrinter& printer, int from = 1, int to = 0);
// The print preview dialog (not modal: shown and answered).
void print_preview(CTessaryDoc* doc, QWidget* parent);
// Writes the worksheet's pages as a PDF file / as a web page with the worksheet's data. An
// empty path asks for one with the Save dialog.
bool export_pdf(CTessaryDoc* doc, QWidget* parent, QString path = {});
bool export_web_page(CTessaryDoc* doc, QWidget* parent, QString path = {});

}  // namespace desk
