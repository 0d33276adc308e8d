// Smaller commands of the worksheet view: the region attributes dialog, the complete value of a
// scalar answer, SmartMath, the annotation colour, sub- and superscript in text, the debugger
// entry and the message table dump.
#include <cstdio>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "command_conditions.h"
#include "command_parts.h"
#include "platform/message_texts.h"
#include "sheetcore/document.h"
#include "sheetcore/message_boxes.h"
#include "sheetcore/tessary_app.h"
#include "sheetcore/tessary_doc.h"
#include "sheetmath/eq_region.h"
#include "sheetmath/region_commands.h"

namespace desk::parts {

namespace view_core_commands {

std::string full_number(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%.16g", value);
  return text;
}

}  // namespace view_core_commands

std::string message_table_text() {
  std::string out = "Short Name" + std::string(25, ' ') + "Long Name\n";
  out += "----------" + std::string(25, ' ') + "---------\n";
  const char* key = nullptr;
  const char* text = nullptr;
  for (unsigned long i = 0; MessageAt(i, &key, &text); ++i) {
    const size_t length = std::string_view(key).size();
    out += key;
    out += std::string(length < 35 ? 35 - length : 1, ' ');
    out += text;
    out += '\n';
  }
  return out;
}

CommandState rule_view_document(const CommandContext& c) { return rules::idle_and(rules::core(c) != nullptr); }

// Without a current region the user is told to choose one.
bool run_region_attributes(CommandContext& c) {
  docRegion* r = rules::current(c);
  if (rules::core(c) == nullptr || c.target == nullptr) return false;
  if (r == nullptr) {
    show_error(Msg("DlgNoRegion"));
    return false;
  }
  return c.target->region_attributes_dialog(*r);
}

bool run_smart_math(CommandContext&) {
  show_error(Msg("NotImplemented"));
  return true;
}

// The current math region's number in full precision as the status text.
bool run_complete_scalar_result(CommandContext& c) {
  if (c.target == nullptr) return false;
  eqRegion* eq = rules::current_math(c);
  double real = 0;
  double imaginary = 0;
  if (eq == nullptr || !scalar_answer(*eq, real, imaginary)) {
    c.target->show_status_text(Msg("MenuNumeric"));
    return false;
  }
  std::string text = real == 0 ? "0.0" : view_core_commands::full_number(real);
  if (imaginary != 0) text += " + " + view_core_commands::full_number(imaginary) + "*i";
  c.target->show_status_text(text);
  return true;
}

// The default choice of the colour dialog gives dark green.
bool run_annotation_color(CommandContext& c) {
  docDocument* d = rules::core(c);
  if (d == nullptr || c.target == nullptr) return false;
  const std::optional<long> chosen = c.target->choose_color_of_kind(CTessaryApp::annotation_color(), 3);
  if (!chosen) return false;
  CTessaryApp::set_annotation_color(*chosen < 0 ? 0x008000 : *chosen);
  c.document->UpdateAllViews(HINT_REDRAW);
  return true;
}

CommandState rule_text_script(const CommandContext& c) {
  return rules::idle_and(rules::current(c) != nullptr && rules::kind(c) == RK_TEXT);
}

// Sub- or superscript (1 or 2) toggled on the current text region's selection.
bool run_text_script(CommandContext& c, int script) {
  docDocument* d = rules::core(c);
  if (d == nullptr || rules::current(c) == nullptr || rules::kind(c) != RK_TEXT) return false;
  return run_format(c, script == 1 ? FMT_SUBSCRIPT : FMT_SUPERSCRIPT);
}

// Every equation's operators back to their standard display.
bool run_clear_display_bits(CommandContext& c) {
  docDocument* d = rules::core(c);
  if (d == nullptr) return false;
  std::vector<docRegion*> regions;
  d->deep_regions(regions);
  for (docRegion* r : regions)
    if (eqRegion* eq = r->castToEq()) clear_custom_operator_bits(*eq);
  c.document->UpdateAllViews(HINT_REDRAW);
  return true;
}

bool run_debugger(CommandContext&) {
  CTessaryApp::instance().set_debugger(true);
  return true;
}

// Every message of the program with its key, into a text file the user names.
bool run_dump_message_table(CommandContext& c) {
  if (c.target == nullptr) return false;
  const std::optional<std::string> path = c.target->ask_save_text_file("Dump Message Table");
  if (!path || path->empty()) return false;
  std::ofstream file(*path, std::ios::binary | std::ios::trunc);
  file << message_table_text();
  file.close();
  if (!file) {
    show_error(("The message table could not be written to " + *path + ".").c_str());
    return false;
  }
  return true;
}

}  // namespace desk::parts
