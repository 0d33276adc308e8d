// The page set-up dialog as data: what it is opened with and what it answers. The GUI shows
// it through the application host; headless it is cancelled.
#pragma once

#include "sheetcore/application_host.h"
#include "sheetcore/printer_settings.h"

enum PageSetupFlags : unsigned {
  PSD_MINMARGINS = 0x1,
  PSD_MARGINS = 0x2,
  PSD_INTHOUSANDTHSOFINCHES = 0x4,
  PSD_INHUNDREDTHSOFMILLIMETERS = 0x8,
  PSD_NOWARNING = 0x80,
  PSD_RETURNDEFAULT = 0x400,
};

struct DialogMargins {
  int left = 0, top = 0, right = 0, bottom = 0;
};

struct PageSetupDialog {
  unsigned flags = 0;
  printer_settings settings;
  DialogMargins margins;
  DialogMargins min_margins;
  int first_column_only = 1;  // the extra check box
};

// Runs the dialog: silently (PSD_RETURNDEFAULT) it fills the default printer's settings, or
// fails on a system without a printer; shown, the application host answers.
int run_page_setup_dialog(PageSetupDialog& dialog);

// Inches to the dialog's units (thousandths of an inch or hundredths of a millimetre, else 0)
// and back.
int inches_to_dialog_units(float inches, unsigned flags);
float dialog_units_to_inches(int units, unsigned flags);
