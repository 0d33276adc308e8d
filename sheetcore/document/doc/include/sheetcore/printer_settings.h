// The printer as the page model sees it: a settings record of our own (paper code,
// orientation, source, output file) in place of the system's device records, the printer
// device's capabilities, and the process's default printer record. The printer is a PDF
// writer at 600 dots per inch; a "no printer" system has no default printer at all.
#pragma once

#include <optional>
#include <string>

class tsPageModel;

// The screen's pixels per inch: one logical unit of a worksheet.
inline constexpr int SCREEN_PIXELS_PER_INCH = 96;
// The PDF printer's device resolution.
inline constexpr int PDF_PRINTER_DPI = 600;

// Paper codes of the device mode.
enum PaperCode : short {
  PAPER_LETTER = 1,
  PAPER_LEGAL = 5,
  PAPER_A3 = 8,
  PAPER_A4 = 9,
  PAPER_A5 = 11,
};

// The device mode fields the page model exchanges: orientation 1 portrait, 2 landscape.
struct DevMode {
  short orientation = 1;
  short paper_size = PAPER_LETTER;
  short default_source = 0;
  short truetype_option = 0;
};

// The device names: the printer and the file its output goes to.
struct DevNames {
  std::string device = "PDF";
  std::string output_file;
};

struct printer_settings {
  std::optional<DevNames> names;
  std::optional<DevMode> mode;
  int has_own_settings = 0;
};

// A printer device's capabilities in device units (the eight device-capability integers).
struct PrinterDevice {
  int ppi_x = 0, ppi_y = 0;
  int offset_x = 0, offset_y = 0;      // unprintable left and top strip
  int physical_w = 0, physical_h = 0;  // the paper
  int printable_w = 0, printable_h = 0;
};

// A paper's size in points (1/72 inch), portrait; an unknown code gives Letter.
struct PaperPoints {
  int width = 612;
  int height = 792;
};
PaperPoints paper_points(int paper_code);

// The PDF printer's device for the settings (paper turned for landscape, no unprintable
// strips); none without a device mode or when the system has no printer.
std::optional<PrinterDevice> create_printer_device(const printer_settings& settings);

// The process's default printer record (empty until filled).
printer_settings& default_printer_record();
// Queries the system's default printer silently and copies it into the default record;
// with no printer the record stays empty.
void init_default_printer_record();
// Empties the default record.
void free_default_printer_record();

// The settings the application prints with: the current page model's, else the default
// record's.
const printer_settings* application_printer();
void select_application_printer(const printer_settings* settings);
tsPageModel* current_page_model();
void set_current_page_model(tsPageModel* model);

// The system's printer: a "no printer" system makes every printer query fail.
void set_no_printer(bool none);
bool no_printer();

// Tests: the default record emptied, no current model, a printer present again.
void reset_printer_state();
