// The page model of a worksheet: margins, orientation, paper, the header and footer records,
// the first page number, its own printer settings and the printer device it measures with,
// and every page measure in inches, printer pixels, worksheet units and twips.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>

#include "sheetcore/geometry.h"
#include "sheetcore/archive.h"
#include "sheetcore/header_footer.h"
#include "sheetcore/printer_settings.h"

class docDocument;
class RichEditControl;

class tsPageModel : public tsObject {
  TS_DECLARE_SERIAL(tsPageModel)
 public:
  tsPageModel();
  explicit tsPageModel(docDocument* document);
  // A model measuring on a device whose printable body is exactly this many worksheet units
  // (no margins): layouts that need no printer.
  tsPageModel(int32_t body_width, int32_t body_height);
  ~tsPageModel() override;
  tsPageModel(const tsPageModel&) = delete;
  tsPageModel& operator=(const tsPageModel&) = delete;

  void release_printer();

  // ---- margins (inches from the paper's edges)
  float left_margin() const { return margins_[0]; }
  float right_margin() const { return margins_[1]; }
  float top_margin() const { return margins_[2]; }
  float bottom_margin() const { return margins_[3]; }
  // Each stores the value, or the side's minimum when the value is below it.
  void set_left_margin(float inches);
  void set_right_margin(float inches);
  void set_top_margin(float inches);
  void set_bottom_margin(float inches);
  float min_left_margin() const;
  float min_right_margin() const;
  float min_top_margin() const;
  float min_bottom_margin() const;
  // From the printable area's edge, device units.
  int left_margin_device() const;
  int right_margin_device() const;
  int top_margin_device() const;
  int bottom_margin_device() const;
  int left_margin_logical() const;
  int right_margin_logical() const;
  int top_margin_logical() const;
  int bottom_margin_logical() const;

  // ---- page measures
  int ppi_x() const;
  int ppi_y() const;
  shpPoint physical_offset() const;
  shpPoint far_unprintable() const;
  shpPoint physical_size() const;
  shpPoint printable_size_device() const;
  shpPoint printable_size() const;
  int body_width_device() const;
  int body_height_device() const;
  int body_width() const;
  int body_height() const;
  int printable_width(int* out) const;
  int32_t printable_width() const { return body_width(); }
  int32_t printable_height() const { return body_height(); }
  int width_from_left_margin() const;
  float page_height_inches() const;
  shpRect header_rect_device() const;
  shpRect footer_rect_device() const;
  shpRect header_rect() const;
  shpRect footer_rect() const;
  shpPoint physical_size_twips() const;
  shpRect margins_twips() const;
  shpRect paper_size_twips() const;
  // A column span of the header (kinds 0, 2) or footer rectangle, twips.
  shpRect part_rect(int kind, int first, int last) const;
  // The twips rectangles that prepare_headers_footers stored.
  const shpRect& header_rect_twips() const { return header_twips_; }
  const shpRect& footer_rect_twips() const { return footer_twips_; }

  // Device and logical units through the print mapping (screen pixels per inch over the
  // device's); unchanged without a device.
  int to_logical_x(int device) const;
  int to_logical_y(int device) const;
  int to_device_x(int logical) const;
  int to_device_y(int logical) const;

  // ---- settings and flags
  int first_column_only() const { return first_column_only_; }
  void set_first_column_only(int on) { first_column_only_ = on != 0 ? 1 : 0; }
  int landscape() const { return landscape_; }
  void set_landscape(int on) { landscape_ = on != 0 ? 1 : 0; }
  short paper_size() const { return paper_size_; }
  void set_paper_size(short code) { paper_size_ = code; }
  short paper_source() const { return paper_source_; }
  tsHeaderFooter& header() { return header_; }
  tsHeaderFooter& footer() { return footer_; }
  const tsHeaderFooter& header() const { return header_; }
  const tsHeaderFooter& footer() const { return footer_; }
  CHeaderFooter& record(int kind) { return records_.at(static_cast<size_t>(kind)); }
  const CHeaderFooter& record(int kind) const { return records_.at(static_cast<size_t>(kind)); }
  void clear_header_footer_texts();
  int different_first_page() const { return different_first_page_; }
  void set_different_first_page(int on) { different_first_page_ = on != 0 ? 1 : 0; }
  int frame_body() const { return frame_body_; }
  int frame_header() const { return frame_header_; }
  int frame_footer() const { return frame_footer_; }
  void set_frames(int body, int header, int footer);
  int first_page_number() const { return first_page_number_; }
  void set_first_page_number(int n) { first_page_number_ = n; }
  docDocument* document() const { return document_; }

  // ---- printer and devices
  int page_setup(int show_dialog, void* parent);
  void select_printer();
  void recreate_dc();
  void read_device_caps();
  bool has_device() const { return device_.has_value(); }
  const std::optional<PrinterDevice>& device() const { return device_; }
  const printer_settings& settings() const { return settings_; }
  // Measures with the print job's device until restore_dc (one level).
  void use_print_dc(const PrinterDevice* job_device);
  void restore_dc();
  void apply_to_devmode(DevMode* mode) const;
  void take_from_devmode(const DevMode* mode);
  void prepare_headers_footers(docDocument* document, RichEditControl* control);
  void convert_legacy_codes();

  // Layout hook of page division.
  void recompute_layout() { ++layouts_; }
  int layouts() const { return layouts_; }
  // Replaces the device by one of this body size (see the sized constructor).
  void set_printable(int32_t body_width, int32_t body_height);

  void read(tsArchive& ar, uint16_t version) override;
  void write(tsArchive& ar, uint16_t version) const override;
  // Generation 30600 carries the paper values in a block in front of the class record.
  void readPost(tsArchive& ar, uint16_t version) override;
  void writePost(tsArchive& ar, uint16_t version) const override;

 private:
  void init_records();
  void set_margin(int side, float inches, float minimum);
  float min_margin_for_lines(const tsHeaderFooter& record, int font_style, bool half_line,
                             int strip) const;
  shpRect to_logical(const shpRect& device) const;

  std::optional<PrinterDevice> saved_device_;
  bool saved_ = false;
  std::optional<PrinterDevice> device_;
  printer_settings settings_;
  shpRect header_twips_, footer_twips_;
  PrinterDevice caps_;
  std::array<float, 4> margins_{1.0f, 1.0f, 1.0f, 1.0f};
  int first_column_only_ = 0;
  int landscape_ = 0;
  short paper_size_ = PAPER_LETTER;
  short paper_source_ = 0;
  docDocument* document_ = nullptr;
  tsHeaderFooter header_;
  tsHeaderFooter footer_;
  std::array<CHeaderFooter, 4> records_;
  int different_first_page_ = 0;
  int frame_body_ = 0, frame_header_ = 0, frame_footer_ = 0;
  int first_page_number_ = 1;
  int layouts_ = 0;
};
TS_SERIAL_READ_OPERATORS(tsPageModel)
