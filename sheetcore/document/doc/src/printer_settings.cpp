#include "sheetcore/printer_settings.h"

#include <utility>

#include "sheetcore/page_setup_dialog.h"

namespace {

struct PrinterState {
  printer_settings default_record;
  bool initialised = false;
  const printer_settings* application = nullptr;
  tsPageModel* current_model = nullptr;
  bool no_printer = false;
};

PrinterState& state() {
  static PrinterState s;
  return s;
}

int points_to_device(int points) { return static_cast<int>(static_cast<long>(points) * PDF_PRINTER_DPI / 72); }

}  // namespace

std::optional<PrinterDevice> create_printer_device(const printer_settings& settings) {
  if (state().no_printer || !settings.mode) return std::nullopt;
  const PaperPoints paper = paper_points(settings.mode->paper_size);
  int w = points_to_device(paper.width), h = points_to_device(paper.height);
  if (settings.mode->orientation == 2) std::swap(w, h);
  PrinterDevice d;
  d.ppi_x = d.ppi_y = PDF_PRINTER_DPI;
  d.physical_w = d.printable_w = w;
  d.physical_h = d.printable_h = h;
  return d;
}

// The record is filled on first use when start-up has not filled it.
printer_settings& default_printer_record() {
  if (!state().initialised) init_default_printer_record();
  return state().default_record;
}

void init_default_printer_record() {
  state().initialised = true;
  PageSetupDialog dialog;
  dialog.flags = PSD_RETURNDEFAULT | PSD_NOWARNING | PSD_MARGINS;
  if (run_page_setup_dialog(dialog) != ID_OK) return;
  printer_settings& record = state().default_record;
  dialog.settings.mode->truetype_option = 1;
  record.mode = dialog.settings.mode;
  record.names = dialog.settings.names;
  record.has_own_settings = 1;
}

void free_default_printer_record() {
  state().default_record = printer_settings{};
  state().initialised = true;
}

const printer_settings* application_printer() {
  return state().application != nullptr ? state().application : &default_printer_record();
}

void select_application_printer(const printer_settings* settings) { state().application = settings; }

tsPageModel* current_page_model() { return state().current_model; }
void set_current_page_model(tsPageModel* model) { state().current_model = model; }

void set_no_printer(bool none) { state().no_printer = none; }
bool no_printer() { return state().no_printer; }

void reset_printer_state() {
  state() = PrinterState{};
}
