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

namespace {

// Runs `work` on the target; false without one.
template <class Work>
bool on_target(CommandContext& c, Work work) {
  if (c.target == nullptr) return false;
  work(*c.target);
  return true;
}

// Runs `work` on the target with the active document; false without either.
template <class Work>
bool on_document(CommandContext& c, Work work) {
  if (c.target == nullptr || c.document == nullptr) return false;
  work(*c.target, *c.document);
  return true;
}

}  // namespace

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

CommandState rule_bar(const CommandContext& c, int command) {
  return {c.target != nullptr, c.target != nullptr && c.target->bar_visible(command) ? 1 : 0, {}};
}

// The one command a running calculation leaves enabled.
CommandState rule_interrupt(const CommandContext&) { return enabled_if(busy()); }

bool run_new(CommandContext& c) { return on_target(c, [](CommandTarget& t) { t.file_new(); }); }
bool run_new_from_template(CommandContext& c) {
  return on_target(c, [](CommandTarget& t) { t.file_new_from_template(); });
}
bool run_open(CommandContext& c) { return on_target(c, [](CommandTarget& t) { t.file_open(); }); }
bool run_open_url(CommandContext& c) { return on_target(c, [](CommandTarget& t) { t.open_url(); }); }
bool run_close(CommandContext& c) {
  return on_document(c, [](CommandTarget& t, CTessaryDoc& d) { t.file_close(d); });
}
bool run_save(CommandContext& c) {
  return on_document(c, [](CommandTarget& t, CTessaryDoc& d) { t.file_save(d); });
}
bool run_save_as(CommandContext& c) {
  return on_document(c, [](CommandTarget& t, CTessaryDoc& d) { t.file_save_as(d); });
}
bool run_export_web_page(CommandContext& c) {
  return on_document(c, [](CommandTarget& t, CTessaryDoc& d) { t.export_web_page(d); });
}
bool run_export_pdf(CommandContext& c) {
  return on_document(c, [](CommandTarget& t, CTessaryDoc& d) { t.export_pdf(d); });
}
bool run_print_preview(CommandContext& c) {
  return on_document(c, [](CommandTarget& t, CTessaryDoc& d) { t.file_print_preview(d); });
}
bool run_print(CommandContext& c) {
  return on_document(c, [](CommandTarget& t, CTessaryDoc& d) { t.file_print(d); });
}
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

bool run_exit(CommandContext& c) { return on_target(c, [](CommandTarget& t) { t.exit_application(); }); }
bool run_bar(CommandContext& c, int command) {
  return on_target(c, [command](CommandTarget& t) { t.toggle_bar(command); });
}
bool run_preferences(CommandContext& c) { return on_target(c, [](CommandTarget& t) { t.preferences(); }); }
bool run_cascade(CommandContext& c) { return on_target(c, [](CommandTarget& t) { t.window_cascade(); }); }
bool run_tile_horizontal(CommandContext& c) {
  return on_target(c, [](CommandTarget& t) { t.window_tile_horizontal(); });
}
bool run_tile_vertical(CommandContext& c) {
  return on_target(c, [](CommandTarget& t) { t.window_tile_vertical(); });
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
  return on_target(c, [](CommandTarget& t) { t.help_contents(); });
}
bool run_tip(CommandContext& c) { return on_target(c, [](CommandTarget& t) { t.tip_of_the_day(); }); }
bool run_about(CommandContext& c) { return on_target(c, [](CommandTarget& t) { t.about(); }); }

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
