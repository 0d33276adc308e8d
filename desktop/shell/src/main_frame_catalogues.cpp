// The frame's side of the catalogue and format dialogs: the modeless ones follow the active
// worksheet of this frame.
#include "desktop/document_manager.h"
#include "desktop/equation_debug_view.h"
#include "desktop/header_footer_dialog.h"
#include "desktop/hyperlink_dialog.h"
#include "desktop/insert_function_dialog.h"
#include "desktop/insert_matrix_dialog.h"
#include "desktop/insert_unit_dialog.h"
#include "desktop/main_frame.h"
#include "desktop/math_options_dialog.h"
#include "desktop/math_styles_dialog.h"
#include "desktop/paragraph_dialog.h"
#include "desktop/reference_dialog.h"
#include "desktop/region_attributes_dialog.h"
#include "desktop/result_format_dialog.h"
#include "desktop/solver_dialogs_view.h"
#include "desktop/text_format_dialogs.h"
#include "desktop/text_style_dialogs.h"
#include "sheetcore/tessary_doc.h"

namespace main_frame_catalogues {

desk::ActiveWorksheet active_worksheet_of(const CMainFrame* frame) {
  return [frame]() -> docDocument* {
    CTessaryDoc* doc = frame->active_document();
    return doc != nullptr ? doc->core() : nullptr;
  };
}

}  // namespace main_frame_catalogues

void CMainFrame::insert_function_dialog() {
  desk::show_insert_function(this, main_frame_catalogues::active_worksheet_of(this));
}

void CMainFrame::insert_unit_dialog() {
  desk::show_insert_unit(this, main_frame_catalogues::active_worksheet_of(this));
}

void CMainFrame::insert_matrix_dialog() {
  desk::show_insert_matrix(this, main_frame_catalogues::active_worksheet_of(this));
}

bool CMainFrame::result_format_dialog(CTessaryDoc& doc) { return worksheet_dialog(doc, desk::run_result_format); }

bool CMainFrame::math_options_dialog(CTessaryDoc& doc) { return worksheet_dialog(doc, desk::run_math_options); }

bool CMainFrame::eval_style_dialog(CTessaryDoc& doc) { return worksheet_dialog(doc, desk::run_eval_style_dialog); }

bool CMainFrame::text_font_dialog(CTessaryDoc& doc) { return worksheet_dialog(doc, desk::run_text_font_dialog); }

bool CMainFrame::text_styles_dialog(CTessaryDoc& doc) {
  if (doc.core() == nullptr) return false;
  desk::run_text_styles_dialog(this, doc.core());
  return true;
}

bool CMainFrame::paragraph_dialog(CTessaryDoc& doc) {
  return worksheet_dialog(doc, desk::run_paragraph_command_dialog);
}

bool CMainFrame::equation_debug_view(eqRegion& equation) {
  desk::open_equation_debug_view(this, main_frame_catalogues::active_worksheet_of(this), equation);
  return true;
}

bool CMainFrame::region_attributes_dialog(docRegion& region) { return desk::run_region_attributes_dialog(this, region); }

std::optional<std::string> CMainFrame::ask_save_text_file(const std::string& title) {
  const QString path =
      docs_.prompts().choose_export_path(this, QString::fromStdString(title), tr("Text files (*.txt)"), QString());
  if (path.isEmpty()) return std::nullopt;
  return path.toStdString();
}

bool CMainFrame::solver_options_dialog(uint32_t words[2]) { return desk::run_solver_options(this, words); }

void CMainFrame::solver_report_dialog(const char* report) { desk::show_solver_report(this, report); }

bool CMainFrame::hyperlink_dialog(CTessaryDoc& doc) {
  return doc.core() != nullptr && desk::run_hyperlink_dialog(this, *doc.core());
}

std::optional<desk::CommandTarget::IncludeChoice> CMainFrame::ask_include(bool relative_allowed) {
  const std::optional<ReferenceModel> chosen = desk::run_reference_dialog(this, relative_allowed);
  if (!chosen) return std::nullopt;
  return IncludeChoice{chosen->path, chosen->relative_reference()};
}

bool CMainFrame::math_styles_dialog(CTessaryDoc& doc) { return worksheet_dialog(doc, desk::run_math_styles); }

bool CMainFrame::header_footer_dialog(CTessaryDoc& doc) {
  return worksheet_dialog(doc, desk::run_header_footer_dialog, true);
}
