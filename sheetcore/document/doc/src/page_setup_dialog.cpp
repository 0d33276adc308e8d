#include "sheetcore/page_setup_dialog.h"

int run_page_setup_dialog(PageSetupDialog& dialog) {
  if ((dialog.flags & PSD_RETURNDEFAULT) != 0) {
    if (no_printer()) return ID_CANCEL;
    DevMode mode;
    dialog.settings.mode = mode;
    dialog.settings.names = DevNames{};
    return ID_OK;
  }
  return application_host().run_page_setup(dialog);
}

int inches_to_dialog_units(float inches, unsigned flags) {
  if ((flags & PSD_INTHOUSANDTHSOFINCHES) != 0) return static_cast<int>(inches * 1000.0f);
  if ((flags & PSD_INHUNDREDTHSOFMILLIMETERS) != 0) return static_cast<int>(inches * 2540.0f);
  return 0;
}

float dialog_units_to_inches(int units, unsigned flags) {
  if ((flags & PSD_INTHOUSANDTHSOFINCHES) != 0) return static_cast<float>(units) * 0.001f;
  if ((flags & PSD_INHUNDREDTHSOFMILLIMETERS) != 0) return static_cast<float>(units) / 2540.0f;
  return 0.0f;
}
