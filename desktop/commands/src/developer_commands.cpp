// The developer commands: the debug text of the current equation, the walk through every region
// and the editing-tree cases written into the worksheet.
#include <QEventLoop>
#include <QTimer>

#include <string>
#include <vector>

#include "app/busy_section.h"
#include "command_conditions.h"
#include "command_parts.h"
#include "sheetcore/document.h"
#include "sheetcore/document_view.h"
#include "sheetcore/message_boxes.h"
#include "sheetmath/eq_region.h"
#include "sheetmath/node_kinds.h"
#include "sheetmath/region_commands.h"
#include "sheetmath/tree.h"
#include "sheetmath/tree_enumerator.h"
#include "sheetmath/tree_factory.h"

namespace desk::parts {

namespace {

// How long the walk stays on each region.
constexpr int kWalkStepMs = 500;

// Waits while the window goes on drawing; true when the user asked to stop.
bool pause_interruptibly(int ms) {
  QEventLoop loop;
  QTimer::singleShot(ms, &loop, &QEventLoop::quit);
  loop.exec();
  return poll_user_interrupt() != 0;
}

// b + c!, the first region the editing-tree cases follow.
tree* first_editing_tree() {
  tree* plus = buynode(nw::PLUS);
  tree* b = buyname("b");
  tree* factorial = buynode(nw::FACTORIAL);
  tree* c = buyname("c");
  if (plus == nullptr || b == nullptr || factorial == nullptr || c == nullptr) {
    for (tree* t : {plus, b, factorial, c})
      if (t != nullptr) selltree(t);
    return nullptr;
  }
  factorial->hangLeft(c);
  plus->hangLeft(b);
  plus->hangRight(factorial);
  return plus;
}

}  // namespace

CommandState rule_equation_debug_view(const CommandContext& c) {
  return rules::enabled_if(c.target != nullptr && rules::current_math(c) != nullptr);
}

bool run_equation_debug_view(CommandContext& c) {
  eqRegion* eq = rules::current_math(c);
  return eq != nullptr && c.target != nullptr && c.target->equation_debug_view(*eq);
}

// Each region in turn becomes current and is scrolled into sight for a moment; then the cursor
// goes to free space. The user may stop the walk as a calculation is stopped.
bool run_region_walk(CommandContext& c) {
  docDocument* d = rules::core(c);
  if (d == nullptr || c.view == nullptr) return false;
  std::vector<unsigned long> tags;
  for (docRegion* r = d->first_region(); r != nullptr; r = docDocument::next_region(r)) tags.push_back(r->get_region_tag());
  begin_busy();
  for (const unsigned long tag : tags) {
    // A region removed meanwhile is passed over.
    docRegion* region = d->find_region_for_tag(tag);
    if (region == nullptr) continue;
    d->enter_region(region);
    shpBox box = region->getBox();
    c.view->ensure_visible(box);
    d->UpdateAllViews(HINT_REDRAW);
    if (pause_interruptibly(kWalkStepMs)) break;
  }
  d->go_into_limbo();
  d->UpdateAllViews(HINT_REDRAW);
  end_busy();
  return true;
}

// One equation region for each editing-tree case, the cases logged to a file the user names;
// the user may stop it as a calculation is stopped.
bool run_editing_trees(CommandContext& c) {
  docDocument* d = rules::core(c);
  if (d == nullptr || c.target == nullptr) return false;
  const std::optional<std::string> log = c.target->ask_save_text_file("Editing Trees Log");
  if (!log || log->empty()) return false;
  TreeEnumerator cases(d, {20, 20}, [](TreeEnumerator& self, tree* top) {
    insert_expression_region(*self.document(), top, self.insertion_point());
  });
  if (tree* first = first_editing_tree()) cases.insert_case_region(first);
  begin_busy();
  const long written = cases.enum_editing_trees_write_file(*log);
  end_busy();
  d->UpdateAllViews(HINT_REDRAW);
  if (written < 0) {
    show_error(("The editing trees could not be logged to " + *log + ".").c_str());
    return false;
  }
  return true;
}

}  // namespace desk::parts
