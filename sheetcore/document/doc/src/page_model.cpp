#include "sheetcore/page_model.h"

#include <cmath>
#include <limits>
#include <memory>

#include "display/display_format.h"
#include "draw/graphics_context.h"
#include "sheetcore/class_catalogue.h"
#include "sheetcore/document.h"
#include "sheetcore/page_setup_dialog.h"

TS_IMPLEMENT_CATALOGUED(tsPageModel, tsObject, 2);

namespace {

enum Side { LEFT = 0, RIGHT = 1, TOP = 2, BOTTOM = 3 };

// Truncation towards zero that stays inside int (NaN gives 0).
int trunc_int(double v) {
  if (std::isnan(v)) return 0;
  if (v >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  if (v <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
  return static_cast<int>(v);
}

// A margin in device units, kept well inside int so that sums and differences of a few of
// them cannot overflow (a margin read from a file may be any number of inches).
int margin_pixels(int ppi, float inches) {
  constexpr double LIMIT = 1 << 24;
  const double v = static_cast<double>(ppi) * inches;
  return trunc_int(v > LIMIT ? LIMIT : v < -LIMIT ? -LIMIT : v);
}

// a * b / c rounded half away from zero, as the system's scaling does.
int page_mul_div(int a, int b, int c) {
  if (c == 0) return a;
  const long long p = static_cast<long long>(a) * b;
  const long long q = (p >= 0 ? p + c / 2 : p - c / 2) / c;
  return trunc_int(static_cast<double>(q));
}

// The character height of a document font style on a screen-compatible context, worksheet
// units; 0 without a document or a context.
int style_char_height(docDocument* document, int style) {
  if (document == nullptr) return 0;
  std::unique_ptr<dspGraphicsContext> gc(dspGraphicsContext::NewScreenGC());
  if (!gc) return 0;
  DisplayFormat format = document->make_display_format();
  gc->set_display_format(&format, false);
  gc->dSetCurrentFont(static_cast<FontID>(style));
  const int h = gc->CharPixelsHigh();
  gc->set_display_format(nullptr, false);
  return h;
}

}  // namespace

tsPageModel::tsPageModel() : header_(nullptr, 3), footer_(nullptr, 1) {
  header_.set_lines(0);
  footer_.set_lines(0);
  init_records();
  page_setup(0, nullptr);
}

tsPageModel::tsPageModel(docDocument* document)
    : document_(document), header_(document, 3), footer_(document, 1) {
  header_.set_lines(0);
  footer_.set_lines(0);
  init_records();
  page_setup(0, nullptr);
}

tsPageModel::tsPageModel(int32_t body_width, int32_t body_height) : header_(nullptr, 3), footer_(nullptr, 1) {
  header_.set_lines(0);
  footer_.set_lines(0);
  init_records();
  set_printable(body_width, body_height);
}

tsPageModel::~tsPageModel() { release_printer(); }

void tsPageModel::init_records() {
  for (int k = 0; k < 4; ++k) records_[static_cast<size_t>(k)].kind = k;
}

void tsPageModel::set_printable(int32_t body_width, int32_t body_height) {
  PrinterDevice d;
  d.ppi_x = d.ppi_y = SCREEN_PIXELS_PER_INCH;
  d.physical_w = d.printable_w = body_width;
  d.physical_h = d.printable_h = body_height;
  device_ = d;
  margins_ = {0.0f, 0.0f, 0.0f, 0.0f};
  read_device_caps();
}

void tsPageModel::release_printer() {
  if (current_page_model() == this) {
    select_application_printer(nullptr);
    set_current_page_model(nullptr);
  }
  settings_ = printer_settings{};
  device_.reset();
  saved_device_.reset();
  saved_ = false;
  read_device_caps();
}

// ---- margins

void tsPageModel::set_margin(int side, float inches, float minimum) {
  margins_[static_cast<size_t>(side)] = std::isnan(inches) || inches < minimum ? minimum : inches;
}

void tsPageModel::set_left_margin(float v) { set_margin(LEFT, v, min_left_margin()); }
void tsPageModel::set_right_margin(float v) { set_margin(RIGHT, v, min_right_margin()); }
void tsPageModel::set_top_margin(float v) { set_margin(TOP, v, min_top_margin()); }
void tsPageModel::set_bottom_margin(float v) { set_margin(BOTTOM, v, min_bottom_margin()); }

float tsPageModel::min_left_margin() const {
  return device_ ? static_cast<float>(caps_.offset_x) / static_cast<float>(ppi_x()) : 0.0f;
}

float tsPageModel::min_right_margin() const {
  return device_ ? static_cast<float>(far_unprintable().x) / static_cast<float>(ppi_x()) : 0.0f;
}

float tsPageModel::min_margin_for_lines(const tsHeaderFooter& record, int font_style, bool half_line,
                                        int strip) const {
  if (!device_) return 0.0f;
  const int h = style_char_height(record.document(), font_style);
  const int logical = record.lines() * h + (half_line ? h / 2 : 0);
  return static_cast<float>(to_device_y(logical) + strip) / static_cast<float>(ppi_y());
}

float tsPageModel::min_top_margin() const {
  return min_margin_for_lines(header_, FONT_HEADER, false, caps_.offset_y);
}

float tsPageModel::min_bottom_margin() const {
  return min_margin_for_lines(footer_, FONT_FOOTER, true, far_unprintable().y);
}

int tsPageModel::left_margin_device() const {
  return device_ ? margin_pixels(ppi_x(), margins_[LEFT]) - caps_.offset_x : 0;
}
int tsPageModel::right_margin_device() const {
  return device_ ? margin_pixels(ppi_x(), margins_[RIGHT]) - far_unprintable().x : 0;
}
int tsPageModel::top_margin_device() const {
  return device_ ? margin_pixels(ppi_y(), margins_[TOP]) - caps_.offset_y : 0;
}
int tsPageModel::bottom_margin_device() const {
  return device_ ? margin_pixels(ppi_y(), margins_[BOTTOM]) - far_unprintable().y : 0;
}
int tsPageModel::left_margin_logical() const { return to_logical_x(left_margin_device()); }
int tsPageModel::right_margin_logical() const { return to_logical_x(right_margin_device()); }
int tsPageModel::top_margin_logical() const { return to_logical_y(top_margin_device()); }
int tsPageModel::bottom_margin_logical() const { return to_logical_y(bottom_margin_device()); }

// ---- measures

int tsPageModel::to_logical_x(int d) const { return device_ ? page_mul_div(d, SCREEN_PIXELS_PER_INCH, ppi_x()) : d; }
int tsPageModel::to_logical_y(int d) const { return device_ ? page_mul_div(d, SCREEN_PIXELS_PER_INCH, ppi_y()) : d; }
int tsPageModel::to_device_x(int l) const { return device_ ? page_mul_div(l, ppi_x(), SCREEN_PIXELS_PER_INCH) : l; }
int tsPageModel::to_device_y(int l) const { return device_ ? page_mul_div(l, ppi_y(), SCREEN_PIXELS_PER_INCH) : l; }

int tsPageModel::ppi_x() const { return caps_.ppi_x > 0 ? caps_.ppi_x : 150; }
int tsPageModel::ppi_y() const { return caps_.ppi_y > 0 ? caps_.ppi_y : 150; }
shpPoint tsPageModel::physical_offset() const { return {caps_.offset_x, caps_.offset_y}; }
shpPoint tsPageModel::far_unprintable() const {
  return {caps_.physical_w - caps_.printable_w - caps_.offset_x, caps_.physical_h - caps_.printable_h - caps_.offset_y};
}
shpPoint tsPageModel::physical_size() const { return {caps_.physical_w, caps_.physical_h}; }

shpPoint tsPageModel::printable_size_device() const {
  if (!device_) return {2400, 3150};
  return {caps_.printable_w, caps_.printable_h};
}

shpPoint tsPageModel::printable_size() const {
  if (!device_) return {600, 800};
  return {to_logical_x(caps_.printable_w), to_logical_y(caps_.printable_h)};
}

int tsPageModel::body_width_device() const {
  return printable_size_device().x - left_margin_device() - right_margin_device();
}
int tsPageModel::body_height_device() const {
  return printable_size_device().y - top_margin_device() - bottom_margin_device();
}
int tsPageModel::body_width() const { return printable_size().x - left_margin_logical() - right_margin_logical(); }
int tsPageModel::body_height() const { return printable_size().y - top_margin_logical() - bottom_margin_logical(); }

int tsPageModel::printable_width(int* out) const {
  const int w = body_width();
  if (out != nullptr) *out = w;
  return w;
}

int tsPageModel::width_from_left_margin() const {
  if (!device_) return 720;
  return to_logical_x(caps_.physical_w - margin_pixels(ppi_x(), margins_[LEFT]));
}

float tsPageModel::page_height_inches() const {
  if (!device_) return 11.0f;
  return static_cast<float>(caps_.physical_h) / static_cast<float>(ppi_y());
}

shpRect tsPageModel::header_rect_device() const {
  const int l = left_margin_device();
  int top = ppi_y() / 2 - caps_.offset_y;
  if (top < 0) top = 0;
  int bottom = top_margin_device() - ppi_y() / 10;
  if (bottom < top) bottom = top_margin_device();
  return {l, top, l + body_width_device(), bottom};
}

shpRect tsPageModel::footer_rect_device() const {
  const int l = left_margin_device();
  const int bottom = printable_size_device().y + far_unprintable().y - ppi_y() / 2;
  int top = body_height_device() + top_margin_device() + ppi_y() / 8;
  if (bottom < top) top = body_height_device() + top_margin_device() - 1;
  return {l, top, l + body_width_device(), bottom};
}

shpRect tsPageModel::to_logical(const shpRect& d) const {
  return {to_logical_x(d.left()), to_logical_y(d.top()), to_logical_x(d.right()), to_logical_y(d.bottom())};
}

shpRect tsPageModel::header_rect() const { return to_logical(header_rect_device()); }
shpRect tsPageModel::footer_rect() const { return to_logical(footer_rect_device()); }

shpPoint tsPageModel::physical_size_twips() const {
  return {trunc_int(static_cast<double>(caps_.physical_w) * 1440 / ppi_x()),
          trunc_int(static_cast<double>(caps_.physical_h) * 1440 / ppi_y())};
}

shpRect tsPageModel::margins_twips() const {
  return {trunc_int(margins_[LEFT] * 1440.0), trunc_int(margins_[TOP] * 1440.0), trunc_int(margins_[RIGHT] * 1440.0),
          trunc_int(margins_[BOTTOM] * 1440.0)};
}

shpRect tsPageModel::paper_size_twips() const {
  const shpPoint p = printable_size_device();
  return {0, 0, trunc_int(static_cast<double>(p.x) * 1440 / ppi_x()), trunc_int(static_cast<double>(p.y) * 1440 / ppi_y())};
}

shpRect tsPageModel::part_rect(int kind, int first, int last) const {
  const shpRect& r = kind == 0 || kind == 2 ? header_twips_ : footer_twips_;
  const int third = (r.right() - r.left()) / 3;
  return {r.left() + first * third, r.top(), r.left() + (last + 1) * third, r.bottom()};
}

// ---- settings

void tsPageModel::clear_header_footer_texts() {
  for (tsHeaderFooter* r : {&header_, &footer_})
    for (int p = 0; p < 3; ++p) r->set_part(p, nullptr);
}

void tsPageModel::set_frames(int body, int header, int footer) {
  frame_body_ = body != 0 ? 1 : 0;
  frame_header_ = header != 0 ? 1 : 0;
  frame_footer_ = footer != 0 ? 1 : 0;
}

// ---- printer and devices

int tsPageModel::page_setup(int show_dialog, void*) {
  if (show_dialog == 0) {
    const printer_settings& defaults = default_printer_record();
    if (defaults.names && defaults.mode) {
      settings_.names = defaults.names;
      settings_.mode = defaults.mode;
    }
    settings_.has_own_settings = 1;
    if (!settings_.mode) return 0;
    apply_to_devmode(&*settings_.mode);
    recreate_dc();
    select_printer();
    return 1;
  }
  PageSetupDialog dialog;
  dialog.flags = PSD_RETURNDEFAULT | PSD_MARGINS;
  if (run_page_setup_dialog(dialog) != ID_OK) return 0;
  dialog.flags = (dialog.flags & ~unsigned{PSD_RETURNDEFAULT}) | PSD_MARGINS | PSD_MINMARGINS | PSD_INTHOUSANDTHSOFINCHES;
  if (settings_.has_own_settings != 0 && settings_.names && settings_.mode && dialog.settings.names &&
      dialog.settings.mode) {
    dialog.settings.names = settings_.names;
    dialog.settings.mode = settings_.mode;
  }
  if (dialog.settings.mode) apply_to_devmode(&*dialog.settings.mode);
  dialog.first_column_only = first_column_only_;
  if (device_) {
    dialog.min_margins.top = inches_to_dialog_units(min_top_margin(), dialog.flags);
    dialog.min_margins.bottom = inches_to_dialog_units(min_bottom_margin(), dialog.flags);
  } else {
    dialog.flags &= ~unsigned{PSD_MINMARGINS};
  }
  auto shown = [&](float inches, int minimum) {
    const int v = inches_to_dialog_units(inches, dialog.flags);
    return v < minimum ? minimum : v;
  };
  dialog.margins.left = shown(margins_[LEFT], dialog.min_margins.left);
  dialog.margins.right = shown(margins_[RIGHT], dialog.min_margins.right);
  dialog.margins.top = shown(margins_[TOP], dialog.min_margins.top);
  dialog.margins.bottom = shown(margins_[BOTTOM], dialog.min_margins.bottom);
  if (run_page_setup_dialog(dialog) != ID_OK) return 0;
  if (dialog.settings.mode) take_from_devmode(&*dialog.settings.mode);
  first_column_only_ = dialog.first_column_only != 0 ? 1 : 0;
  settings_.names = dialog.settings.names;
  settings_.mode = dialog.settings.mode;
  settings_.has_own_settings = 1;
  recreate_dc();
  set_left_margin(dialog_units_to_inches(dialog.margins.left, dialog.flags));
  set_right_margin(dialog_units_to_inches(dialog.margins.right, dialog.flags));
  set_top_margin(dialog_units_to_inches(dialog.margins.top, dialog.flags));
  set_bottom_margin(dialog_units_to_inches(dialog.margins.bottom, dialog.flags));
  select_printer();
  return 1;
}

void tsPageModel::select_printer() {
  if (settings_.has_own_settings == 0) return;
  select_application_printer(&settings_);
  set_current_page_model(this);
}

void tsPageModel::recreate_dc() {
  device_ = create_printer_device(settings_);
  read_device_caps();
}

void tsPageModel::read_device_caps() { caps_ = device_ ? *device_ : PrinterDevice{}; }

void tsPageModel::use_print_dc(const PrinterDevice* job_device) {
  saved_device_ = device_;
  saved_ = true;
  device_.reset();
  if (job_device != nullptr) device_ = *job_device;
  read_device_caps();
  recompute_layout();
}

void tsPageModel::restore_dc() {
  if (!saved_) return;
  device_ = saved_device_;
  saved_device_.reset();
  saved_ = false;
  read_device_caps();
  recompute_layout();
}

void tsPageModel::apply_to_devmode(DevMode* mode) const {
  if (mode == nullptr) return;
  mode->orientation = static_cast<short>(landscape_ + 1);
  mode->paper_size = paper_size_;
  mode->default_source = paper_source_;
  mode->truetype_option = 1;
}

void tsPageModel::take_from_devmode(const DevMode* mode) {
  if (mode == nullptr) return;
  landscape_ = mode->orientation == 2 ? 1 : 0;
  paper_size_ = mode->paper_size;
  paper_source_ = mode->default_source;
}

void tsPageModel::prepare_headers_footers(docDocument* document, RichEditControl* control) {
  auto twips = [&](const shpRect& d) {
    return shpRect(trunc_int(static_cast<double>(d.left()) * 1440 / ppi_x()),
                   trunc_int(static_cast<double>(d.top()) * 1440 / ppi_y()),
                   trunc_int(static_cast<double>(d.right()) * 1440 / ppi_x()),
                   trunc_int(static_cast<double>(d.bottom()) * 1440 / ppi_y()));
  };
  header_twips_ = twips(header_rect_device());
  footer_twips_ = twips(footer_rect_device());
  if (control == nullptr) return;
  for (CHeaderFooter& r : records_) r.find_empty_parts(document, *control);
}

void tsPageModel::convert_legacy_codes() {
  auto convert = [](const tsHeaderFooter& legacy, CHeaderFooter& record) {
    if (!legacy.enabled()) return;
    for (int p = 0; p < 3; ++p)
      if (legacy.part(p) != nullptr) record.text[static_cast<size_t>(p)] = convert_legacy_field_codes(legacy.part(p));
    record.plain = 1;
    record.full_width = 1;
  };
  convert(header_, records_[0]);
  convert(footer_, records_[1]);
}

// ---- stored form

void tsPageModel::write(tsArchive& ar, uint16_t) const {
  ar.Write_Bits(first_column_only_, landscape_);
  for (float m : margins_) ar << m;
  ar.WriteObject(header_);
  ar.WriteObject(footer_);
  // The oldest form stops after the footer (its paper values went in front of the record).
  if (ar.GetSchema() == 0) return;
  ar << paper_size_ << paper_source_;
  if (ar.GetSchema() < 2) return;
  ar << static_cast<uint32_t>(first_page_number_);
  ar.Write_Bits(different_first_page_, frame_body_, frame_header_, frame_footer_);
  for (const CHeaderFooter& r : records_) ar.WriteObject(r);
}

// The block: the escape tag, the count 6, then i16 0 and the two paper values.
void tsPageModel::writePost(tsArchive& ar, uint16_t version) const {
  if (version != 30600) return;
  ar << tsCompressedUint32(tsArchive::FutureClassId) << tsCompressedUint32(6);
  const int16_t block[3] = {0, paper_size_, paper_source_};
  uint8_t bytes[6];
  for (int k = 0; k < 3; ++k) {
    bytes[2 * k] = static_cast<uint8_t>(block[k] & 0xFF);
    bytes[2 * k + 1] = static_cast<uint8_t>((block[k] >> 8) & 0xFF);
  }
  ar.Write(bytes, sizeof bytes, "page model block");
}

void tsPageModel::readPost(tsArchive& ar, uint16_t version) {
  if (version < 30600 || version > 30602) return;
  const tsPostData block = ar.GetPost70Data();
  if (block.data == nullptr || block.size < 6) return;
  const auto i16 = [&](int at) {
    return static_cast<int16_t>(static_cast<uint16_t>(block.data[at] | (block.data[at + 1] << 8)));
  };
  paper_size_ = i16(2);
  paper_source_ = i16(4);
  // The printer's device follows the paper read after the record.
  page_setup(0, nullptr);
}

void tsPageModel::read(tsArchive& ar, uint16_t) {
  const uint16_t schema = ar.GetSchema();
  int first_column = 0, landscape = 0;
  ar.Read_Bits(first_column, landscape);
  first_column_only_ = first_column != 0 ? 1 : 0;
  landscape_ = landscape != 0 ? 1 : 0;
  for (float& m : margins_) {
    ar >> m;
    // A margin read from a file is a length on paper: not a number or negative reads as 0.
    if (!(m >= 0.0f) || !std::isfinite(m)) m = 0.0f;
  }
  ar.ReadObject(header_);
  ar.ReadObject(footer_);
  if (schema != 0) ar >> paper_size_ >> paper_source_;
  if (schema >= 2) {
    uint32_t first_page = 1;
    ar >> first_page;
    // The dialog's range of page numbers.
    first_page_number_ = first_page >= 1 && first_page <= 999 ? static_cast<int>(first_page) : 1;
    int different = 0, body = 0, header = 0, footer = 0;
    ar.Read_Bits(different, body, header, footer);
    different_first_page_ = different != 0 ? 1 : 0;
    set_frames(body, header, footer);
    for (int k = 0; k < 4; ++k) {
      ar.ReadObject(records_[static_cast<size_t>(k)]);
      records_[static_cast<size_t>(k)].kind = k;
    }
  }
  page_setup(0, nullptr);
  if (schema < 2) convert_legacy_codes();
}
