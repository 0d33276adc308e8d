// The frame's side of Find and Replace and of the symbolic commands' number dialogs: the modeless
// Find or Replace dialog follows the frame's active worksheet.
#include "desktop/main_frame.h"
#include "desktop/series_digits_dialogs.h"
#include "desktop/worksheet_find_dialog.h"
#include "sheetcore/tessary_doc.h"

void CMainFrame::find_replace_dialog(CTessaryDoc& doc, bool find_only) {
  (void)doc;
  desk::show_find_replace(
      this,
      [this]() -> docDocument* {
        CTessaryDoc* active = active_document();
        return active != nullptr ? active->core() : nullptr;
      },
      find_only);
}

std::optional<std::string> CMainFrame::ask_symbolic_number(bool digits) {
  return digits ? desk::run_evalf_digits_dialog(this) : desk::run_taylor_order_dialog(this);
}
