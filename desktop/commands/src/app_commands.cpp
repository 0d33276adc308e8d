// The application commands: their rules read the window side through the target, their work
// is the target's.
#include <string>

#include "app/busy_section.h"
#include "command_conditions.h"
#include "command_parts.h"
#include "sheetcore/document.h"
#include "sheetcore/page_model.h"
#include "sheetcore/tessary_doc.h"
#include "sheetmath/eq_region.h"

namespace desk::parts {

using rules::busy;
using rules::enabled_if;
using rules::idle_and;

CommandState rule_idle(const CommandContext&) { return enabled_if(!busy()); }
CommandState rule_always(const CommandContext&) { return enabled_if(true); }
CommandState rule_document(const CommandContext& c) { return idle_and(c.document != nullptr); }

// A file opened for reading only is saved under another name, never over itself.
CommandState rule_save(const CommandContext& c) {
  return idle_and(c.document != nullptr && !rules::read_only_file(c));
}

CommandState rule_recent(const CommandContext& c, int index) {
  const std::vector<std::string> files = c.target != nullptr ? c.target->recent_files() : std::vector<std::string>();
  if (index < 0 || static_cast<size_t>(index) >= files.size()) return {false, -1, {}, false};
  return {!busy(), -1, "&" + std::to_string(index + 1) + " " + files[static_cast<size_t>(index)], true};
}

CommandState rule_windows(const CommandContext& c) {
  return enabled_if(c.target != nullptr && c.target->window_count() > 0);
}

CommandState rule_window_entry(const CommandContext& c, int index) {
  const std::vector<std::string> titles = c.target != nullptr ? c.target->window_titles() : std::vector<std::string>();
  if (index < 0 || index >= kListedWindows || static_cast<size_t>(index) >= titles.size()) return {false, -1, {}, false};
  std::string text = "&" + std::to_string(index + 1) + " ";
  for (char ch : titles[static_cast<size_t>(index)]) text += ch == '&' ? std::string("&&") : std::string(1, ch);
  return {true, c.target->active_window() == index ? 1 : 0, text, true};
}

CommandState rule_more_windows(const CommandContext& c) {
  const bool more = c.target != nullptr && c.target->window_titles().size() > static_cast<size_t>(kListedWindows);
  return {more, -1, {}, more};
}

bool run_window_entry(CommandContext& c, int index) {
  if (c.target == nullptr || index < 0 || static_cast<size_t>(index) >= c.target->window_titles().size()) return false;
  c.target->activate_window(index);
  return true;
}

CommandState rule_bar(const CommandContext& c, int command) {
  return {c.target != nullptr, c.target != nullptr && c.target->bar_visible(command) ? 1 : 0, {}};
}

// The one command a running calculation leaves enabled.
CommandState rule_interrupt(const CommandContext&) { return enabled_if(busy()); }

bool run_send_mail(CommandContext& c) { return c.document != nullptr && c.document->OnFileSendMail(); }

// The page model's own setup dialog, through the application host.
bool run_page_setup(CommandContext& c) {
  docDocument* d = rules::core(c);
  if (d == nullptr) return false;
  if (d->page_model() == nullptr) d->create_page_model();
  return d->page_model()->page_setup(1, nullptr) != 0;
}

bool run_recent(CommandContext& c, int index) {
  if (c.target == nullptr || static_cast<size_t>(index) >= c.target->recent_files().size()) return false;
  c.target->open_recent(index);
  return true;
}

bool run_bar(CommandContext& c, int command) {
  if (c.target == nullptr) return false;
  c.target->toggle_bar(command);
  return true;
}
// Help in a math region that shows an error opens the page of its message; in one that shows
// none, the page of its current node.
bool run_help(CommandContext& c) {
  docDocument* d = c.document != nullptr ? c.document->core() : nullptr;
  docRegion* r = d != nullptr ? d->current_region() : nullptr;
  eqRegion* eq = r != nullptr ? r->castToEq() : nullptr;
  const void* owner = nullptr;
  const char* message_key = nullptr;
  int x = 0, y = 0;
  if (c.target != nullptr && eq != nullptr && eq->getErrorInfo(owner, message_key, x, y) && message_key != nullptr) {
    c.target->message_help(message_key);
    return true;
  }
  if (c.target != nullptr && eq != nullptr && eq->GetError() == nullptr && eq->getCurrentNode() != nullptr) {
    c.target->node_help(eq->getCurrentNode());
    return true;
  }
  return target_run<&CommandTarget::help_contents>(c);
}

CommandState rule_check_in(const CommandContext& c) {
  const bool applies = c.document != nullptr && c.document->can_check_in();
  return {applies && !busy(), -1, {}, applies};
}
CommandState rule_check_out(const CommandContext& c) {
  const bool applies = c.document != nullptr && c.document->can_check_out();
  return {applies && !busy(), -1, {}, applies};
}
bool run_check_in(CommandContext& c) { return c.document != nullptr && c.document->OnFileCheckin(); }
// The worksheet read again is calculated in its windows.
bool run_check_out(CommandContext& c) {
  if (c.document == nullptr || !c.document->OnFileCheckout()) return false;
  if (c.document->core() != nullptr) c.document->core()->UpdateAllViews(HINT_RESULTS);
  return true;
}

bool run_interrupt(CommandContext&) {
  if (!busy()) return false;
  request_interrupt();
  return true;
}

}  // namespace desk::parts
