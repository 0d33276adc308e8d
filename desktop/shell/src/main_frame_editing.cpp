// The frame's side of Find and Replace and of the view's small number dialogs: the modeless
// Find or Replace dialog follows the frame's active worksheet.
#include "desktop/main_frame.h"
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
  return desk::run_symbolic_number_dialog(this, digits);
}

int CMainFrame::ask_goto_page(int page_count, int current_page) {
  return desk::run_goto_page_dialog(this, page_count, current_page);
}

int CMainFrame::ask_line_count(bool insert, int most) { return desk::run_line_count_dialog(this, insert, most); }
