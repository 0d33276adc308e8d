// The document palette commands of Format > Color: the palette made from the worksheet's
// pictures, and the choice between the document palette and a picture's own.
#include "app/busy_section.h"
#include "app/tsry_app.h"
#include "command_conditions.h"
#include "command_parts.h"
#include "sheetcore/document.h"
#include "sheetcore/generated_palette.h"

namespace desk::parts {

// Only a display that shows colours through a palette has a palette to choose.
CommandState rule_doc_palette(const CommandContext& c) {
  const docDocument* d = rules::core(c);
  const bool on = d != nullptr && TsryApp::Instance().is_paletted_display() != 0;
  return rules::checked_if(!rules::busy() && on, on && d->DocHasDefPalette());
}

bool run_doc_palette(CommandContext& c) {
  docDocument* d = rules::core(c);
  if (d == nullptr) return false;
  toggle_default_palette(*d);
  return true;
}

CommandState rule_generate_palette(const CommandContext& c) {
  return rules::idle_and(rules::core(c) != nullptr && rules::level(c) <= 1);
}

bool run_generate_palette(CommandContext& c) {
  docDocument* d = rules::core(c);
  if (d == nullptr) return false;
  begin_busy();
  generate_document_palette(*d);
  end_busy();
  d->UpdateAllViews(HINT_REDRAW);
  return d->DocHasGeneratedPalette();
}

}  // namespace desk::parts
