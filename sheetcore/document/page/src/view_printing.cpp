#include "sheetcore/view_printing.h"

#include "bitmaps/dibitmap.h"
#include "draw/graphics_context.h"
#include "draw/polyline.h"
#include "qtdraw/qt_context.h"
#include "sheetcore/document.h"
#include "sheetcore/message_boxes.h"
#include "sheetcore/page_bound.h"
#include "sheetcore/page_model.h"
#include "sheetcore/print_services.h"
#include "sheetcore/rich_edit.h"

namespace {

// The printer's paper in worksheet units (points times 4/3, rounded).
shpPoint paper_logical(const tsPageModel& model) {
  const PaperPoints p = paper_points(model.paper_size());
  int w = (p.width * SCREEN_PIXELS_PER_INCH + 36) / 72, h = (p.height * SCREEN_PIXELS_PER_INCH + 36) / 72;
  if (model.landscape() != 0) std::swap(w, h);
  return {w, h};
}

// The job's device: the model's printer settings.
std::optional<PrinterDevice> job_device(const tsPageModel& model) { return create_printer_device(model.settings()); }

bool first_page_case(const tsPageModel& model, int page) { return page == 1 && model.different_first_page() != 0; }

}  // namespace

ViewPrinting::ViewPrinting(docDocument& document) : document_(document) {}

ViewPrinting::~ViewPrinting() {
  if (started_) OnEndPrinting();
}

int ViewPrinting::page_count() const { return static_cast<int>(document_.page_list().size()); }

bool ViewPrinting::OnPreparePrinting(PrintRequest& request) {
  document_.create_page_model();
  document_.recalc_for_printing();
  document_.initialize_vert_boundary_array(true);
  document_.divide_into_pages(0);
  set_print_preview_active(request.preview);
  if (request.selection_only && !request.preview) document_.divide_into_pages(1);
  const int count = page_count();
  if (request.to <= 0 || request.to > count) request.to = count;
  if (request.from < 1) request.from = 1;
  return request.from <= request.to;
}

void ViewPrinting::start_job() {
  job_ = std::make_unique<print_job>();
  set_printing_active(true);
  started_ = true;
}

int ViewPrinting::begin_pages(const PrintRequest& request) {
  return job_->begin(&document_, request.from, request.to, request.selection_only ? 1 : 0);
}

void ViewPrinting::prepare_headers_footers() {
  rich_edit_ = std::make_unique<RichEditControl>();
  document_.page_model()->prepare_headers_footers(&document_, rich_edit_.get());
}

bool ViewPrinting::OnBeginPrinting(const PrintRequest& request) {
  tsPageModel* model = document_.page_model();
  const std::optional<PrinterDevice> device = job_device(*model);
  start_job();
  if (!device) {
    begin_pages(request);
    return false;
  }
  // The file of the request, else the printer's own output file.
  const printer_settings& settings = model->settings();
  const std::string output =
      !request.pdf_path.empty() ? request.pdf_path : settings.names ? settings.names->output_file : std::string();
  if (output.empty()) return false;
  model->use_print_dc(&*device);
  const shpPoint paper = paper_logical(*model);
  gc_.reset(winGraphicsContext::create_pdf_gc(output, paper.x, paper.y));
  if (!gc_ || begin_pages(request) == 0) {
    model->restore_dc();
    return false;
  }
  prepare_headers_footers();
  model->restore_dc();
  return true;
}

bool ViewPrinting::OnBeginPrintingPictures(const PrintRequest& request) {
  tsPageModel* model = document_.page_model();
  const std::optional<PrinterDevice> device = job_device(*model);
  start_job();
  pictures_ = true;
  model->use_print_dc(device ? &*device : nullptr);
  const bool begun = begin_pages(request) != 0;
  if (begun) prepare_headers_footers();
  model->restore_dc();
  return begun;
}

std::string ViewPrinting::OnPrintPicture(int page) {
  if (!pictures_ || !job_) return {};
  const shpPoint paper = paper_logical(*document_.page_model());
  gc_.reset(winGraphicsContext::create_image_gc(paper.x, paper.y));
  if (!gc_) return {};
  OnPrint(page);
  std::string png = gc_->png_bytes();
  gc_.reset();
  return png;
}

void ViewPrinting::OnPrint(int page) {
  if (!gc_ || !job_) return;
  if (pages_printed_++ > 0 && !pictures_) gc_->new_page();
  tsPageModel* model = document_.page_model();
  const std::optional<PrinterDevice> device = job_device(*model);
  const bool first = first_page_case(*model, page);
  const int header = first ? 2 : 0, footer = first ? 3 : 1;
  PrintHeaderFooter(header, page);
  model->use_print_dc(device ? &*device : nullptr);
  PrintHdrFtrImages(gc_.get(), header);
  job_->print_page(gc_.get(), page);
  model->restore_dc();
  PrintHeaderFooter(footer, page);
  model->use_print_dc(device ? &*device : nullptr);
  PrintHdrFtrImages(gc_.get(), footer);
  model->restore_dc();
}

void ViewPrinting::PrintHeaderFooter(int record, int page) {
  if (!gc_ || !rich_edit_) return;
  tsPageModel* model = document_.page_model();
  const std::optional<PrinterDevice> device = job_device(*model);
  model->use_print_dc(device ? &*device : nullptr);
  const shpPoint saved_origin = gc_->dspSetWindowOrg(0, 0);
  const int saved_mode = gc_->dspSetBkMode(BK_TRANSPARENT);
  FormatRange range;
  range.target = gc_.get();
  range.page = model->paper_size_twips();
  PageNumbers numbers{page, page_count()};
  if (model->first_page_number() > 1) {
    numbers.page += model->first_page_number() - 1;
    numbers.count += model->first_page_number() - 1;
  }
  range.model = model;
  model->record(record).print_parts(&document_, *rich_edit_, range, numbers);
  gc_->dspSetBkMode(static_cast<eBkModes>(saved_mode));
  gc_->dspSetWindowOrg(saved_origin.x, saved_origin.y);
  model->restore_dc();
}

void ViewPrinting::PrintHdrFtrImages(dspGraphicsContext* ctx, int record) {
  if (ctx == nullptr) return;
  tsPageModel* model = document_.page_model();
  ctx->dspSetWindowOrg(0, 0);
  const shpRect area = record == 0 || record == 2 ? model->header_rect() : model->footer_rect();
  const CHeaderFooter& hf = model->record(record);
  for (int part = 0; part < 3; ++part) {
    shpRect part_rect, picture_rect;
    if (hf.image_rect(part, area, &part_rect, &picture_rect) == 0) continue;
    ctx->dClipBox(part_rect);
    ctx->draw_dibitmap(picture_rect.left(), picture_rect.top(), hf.picture(part));
    ctx->dUnclipBox();
  }
}

void ViewPrinting::OnEndPrinting() {
  rich_edit_.reset();
  if (job_) job_->end();
  job_.reset();
  if (gc_ && !gc_->finish(&output_problem_) && output_problem_.empty()) output_problem_ = "not written";
  gc_.reset();
  set_printing_active(false);
  set_print_preview_active(false);
  started_ = false;
  pictures_ = false;
}

int print_document_to_pdf(docDocument& document, PrintRequest request, std::string* problem) {
  ViewPrinting printing(document);
  const bool any = printing.OnPreparePrinting(request);
  if (pages_cut_short(document)) {
    show_error_message_fmt(nullptr, "PrintTooManyPages", static_cast<int>(kMaxPages - 1));
    return -1;
  }
  if (!any) return 0;
  if (!printing.OnBeginPrinting(request)) {
    printing.OnEndPrinting();
    return -1;
  }
  int printed = 0;
  for (int page = request.from; page <= request.to; ++page) {
    printing.OnPrint(page);
    ++printed;
  }
  printing.OnEndPrinting();
  if (!printing.output_problem().empty()) {
    if (problem != nullptr) *problem = printing.output_problem();
    return -1;
  }
  return printed;
}
