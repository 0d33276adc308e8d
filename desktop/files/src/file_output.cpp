#include "desktop/file_output.h"

#include <QPainter>
#include <QPrinter>

#include <algorithm>
#include <memory>
#include <optional>
#include <utility>

#include "htmlwriter/html_export_options.h"
#include "platform/safe_write.h"
#include "qtdraw/qt_context.h"
#include "sheetcore/document.h"
#include "sheetcore/page_model.h"
#include "sheetcore/print_services.h"
#include "sheetcore/printer_settings.h"
#include "sheetcore/tessary_doc.h"
#include "sheetcore/view_printing.h"
#include "web/web_page_drivers.h"

namespace desk {
namespace {

void lay_out_for_printing(docDocument& doc) {
  doc.create_page_model();
  doc.recalc_for_printing();
  doc.initialize_vert_boundary_array(true);
  doc.divide_into_pages(0);
}

docDocument* core_of(CTessaryDoc& doc, std::string& problem) {
  if (doc.core() == nullptr) problem = "the worksheet has no contents";
  return doc.core();
}

// The range a printer asks for, inside the document's pages; false when it is empty.
bool printer_range(const QPrinter& printer, int count, int& from, int& to) {
  from = 1;
  to = count;
  if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
    from = printer.fromPage();
    to = printer.toPage() > 0 ? std::min(printer.toPage(), count) : count;
  }
  return from >= 1 && from <= to;
}

}  // namespace

int printed_page_count(CTessaryDoc& doc) {
  if (doc.core() == nullptr) return 0;
  lay_out_for_printing(*doc.core());
  return static_cast<int>(doc.core()->page_list().size());
}

std::vector<QImage> page_images(CTessaryDoc& doc, int from, int to, std::string& problem, bool selection) {
  std::vector<QImage> pages;
  docDocument* core = core_of(doc, problem);
  if (core == nullptr) return pages;
  ViewPrinting printing(*core);
  PrintRequest request;
  request.from = from;
  request.to = to;
  request.selection_only = selection;
  if (!printing.OnPreparePrinting(request) || printing.page_count() == 0) {
    problem = "the worksheet has no page to print";
    return pages;
  }
  if (!printing.OnBeginPrintingPictures(request)) problem = "the pages cannot be laid out for printing";
  // Each page with its header and footer, as the paper shows it.
  for (int page = request.from; page <= request.to && problem.empty(); ++page) {
    const std::string png = printing.OnPrintPicture(page);
    QImage picture;
    if (png.empty() ||
        !picture.loadFromData(reinterpret_cast<const uchar*>(png.data()), static_cast<int>(png.size()), "PNG")) {
      problem = "the page cannot be drawn";
      break;
    }
    pages.push_back(std::move(picture));
  }
  printing.OnEndPrinting();
  if (!problem.empty()) pages.clear();
  return pages;
}

bool export_pdf_file(CTessaryDoc& doc, const QString& path, std::string& problem) {
  docDocument* core = core_of(doc, problem);
  if (core == nullptr) return false;
  ts::SafeWrite pdf(path.toStdString());
  if (!pdf.ok()) {
    problem = pdf.problem();
    return false;
  }
  PrintRequest request;
  request.pdf_path = pdf.temporary_path();
  std::string why;
  const int pages = print_document_to_pdf(*core, request, &why);
  if (pages <= 0) {
    problem = !why.empty() ? why : pages == 0 ? "the worksheet has no page to print" : "the pages cannot be printed";
    return false;
  }
  if (!pdf.commit()) {
    problem = pdf.problem();
    return false;
  }
  return true;
}

bool print_to_printer(CTessaryDoc& doc, QPrinter& printer, std::string& problem) {
  docDocument* core = core_of(doc, problem);
  if (core == nullptr) return false;
  // The marked regions alone, the page of the document cursor, or the printer's range.
  const bool selection = printer.printRange() == QPrinter::Selection;
  int count = printed_page_count(doc);
  const shpPoint cursor = core->cursor_delta();
  const int cursor_page = count > 0 ? core->get_printed_page_number_of(cursor.x, cursor.y) : 0;
  if (selection) {
    core->divide_into_pages(1);
    count = core->first_marked() != nullptr ? static_cast<int>(core->page_list().size()) : 0;
  }
  int from = 1, to = count;
  if (printer.printRange() == QPrinter::CurrentPage && !selection) from = to = std::clamp(cursor_page, 1, count);
  if (count == 0 || (printer.printRange() != QPrinter::CurrentPage && !printer_range(printer, count, from, to))) {
    problem = "the worksheet has no page to print";
    return false;
  }
  if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty()) {
    ts::SafeWrite pdf(printer.outputFileName().toStdString());
    if (!pdf.ok()) {
      problem = pdf.problem();
      return false;
    }
    PrintRequest request;
    request.pdf_path = pdf.temporary_path();
    request.from = from;
    request.to = to;
    request.selection_only = selection;
    std::string why;
    if (print_document_to_pdf(*core, request, &why) <= 0) {
      problem = !why.empty() ? why : "the pages cannot be printed";
      return false;
    }
    if (!pdf.commit()) {
      problem = pdf.problem();
      return false;
    }
    return true;
  }
  const std::vector<QImage> pages = page_images(doc, from, to, problem, selection);
  if (pages.empty()) return false;
  QPainter painter;
  if (!painter.begin(&printer)) {
    problem = "the printer cannot be used";
    return false;
  }
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  for (size_t i = 0; i < pages.size(); ++i) {
    if (i > 0 && !printer.newPage()) {
      problem = "the printer took no further page";
      painter.end();
      return false;
    }
    // The picture is the whole paper: it fills the paper's rectangle.
    const QRectF paper = printer.paperRect(QPrinter::DevicePixel);
    const QRectF page = printer.pageRect(QPrinter::DevicePixel);
    painter.drawImage(QRectF(paper.topLeft() - page.topLeft(), paper.size()), pages[i]);
  }
  return painter.end();
}

bool export_web_page_file(CTessaryDoc& doc, const QString& path, const htmlExportOptions& options,
                          std::string& problem) {
  docDocument* core = core_of(doc, problem);
  if (core == nullptr) return false;
  return export_html(*core, path.toStdString(), true, options, &problem);
}

void use_current_page(QPrinter& printer, int current_page) {
  if (printer.printRange() != QPrinter::CurrentPage) return;
  printer.setPrintRange(QPrinter::PageRange);
  printer.setFromTo(std::max(current_page, 1), std::max(current_page, 1));
}

}  // namespace desk
