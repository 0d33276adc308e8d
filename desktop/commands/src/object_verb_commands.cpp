// Edit > Object: the verbs of the selected component's buddy (its control without one), or of
// the selected embedded object, as one entry, a submenu of several, or a greyed entry when there
// are none.
#include "desktop/object_verb_commands.h"

#include <QAction>
#include <QMenu>
#include <QPointer>
#include <QString>

#include "command_conditions.h"
#include "command_parts.h"
#include "sheetcore/document.h"
#include "sheetmath/component_item.h"
#include "sheetmath/doc_item.h"
#include "sheetmath/eq_item.h"
#include "sheetmath/eq_region.h"
#include "sheetmath/object_verb_menu.h"

namespace desk {

namespace object_verb_commands {

CLWItem* hosted_item(eqRegion* eq) {
  auto* item = eq != nullptr ? dynamic_cast<CLWEqItem*>(eq->component_control_item()) : nullptr;
  return item != nullptr ? item->component_item() : nullptr;
}

// The embedded object the entry works on: the current region, else the only selected one.
COleDocItem* embedded_target(const CommandContext& c) {
  docRegion* region = rules::current(c);
  if (region == nullptr) {
    const docDocument* d = rules::core(c);
    if (d != nullptr && d->first_marked() != nullptr && d->first_marked() == d->last_marked())
      region = d->first_marked();
  }
  return ole_doc_item_of_region(region);
}

// What the action shows of an entry, to tell when its submenu must be made again.
QString entry_signature(const ContextMenuItem& entry) {
  QString signature;
  for (const ContextMenuItem& verb : entry.popup)
    signature += QString::number(verb.command) + (verb.greyed ? "-" : "+") + QString::fromStdString(verb.text) + '\n';
  return signature;
}

constexpr const char* kVerbsShown = "objectVerbsShown";

}  // namespace object_verb_commands

ContextMenuItem object_verb_menu_entry(const CommandContext& context) {
  if (const COleDocItem* embedded = object_verb_commands::embedded_target(context)) {
    const ObjectVerbs verbs = embedded->object_verbs();
    return object_verb_entry(&verbs);
  }
  CLWItem* item = object_verb_commands::hosted_item(parts::component_target(context));
  ObjectVerbs verbs;
  const bool has_object = item != nullptr && item->object_verbs(verbs);
  return object_verb_entry(has_object ? &verbs : nullptr);
}

bool run_object_verb_command(CommandContext& context, int command) {
  const int32_t verb = command > 0 ? object_verb_of(static_cast<uint32_t>(command)) : -1;
  if (verb < 0) return false;
  if (COleDocItem* embedded = object_verb_commands::embedded_target(context)) return embedded->run_object_verb(verb);
  eqRegion* eq = parts::component_target(context);
  CLWItem* item = object_verb_commands::hosted_item(eq);
  if (item == nullptr || !item->run_object_verb(verb)) return false;
  eq->pack_and_invalidate(0);
  return true;
}

void update_object_verb_action(QAction& action, const CommandContext& now,
                               const std::function<CommandContext()>& provider) {
  using namespace object_verb_commands;
  const ContextMenuItem entry = object_verb_menu_entry(now);
  const QString signature = entry_signature(entry);
  if (action.property(kVerbsShown).toString() == signature && (action.menu() != nullptr) == entry.is_popup()) return;
  action.setProperty(kVerbsShown, signature);
  QPointer<QMenu> previous = action.menu();
  action.setMenu(static_cast<QMenu*>(nullptr));
  if (previous != nullptr) previous->deleteLater();
  if (!entry.is_popup()) return;
  auto* menu = new QMenu;
  for (const ContextMenuItem& verb : entry.popup) {
    QAction* item = menu->addAction(QString::fromStdString(verb.text));
    item->setData(static_cast<int>(verb.command));
    item->setEnabled(!verb.greyed);
    QObject::connect(item, &QAction::triggered, menu, [provider, command = static_cast<int>(verb.command)] {
      CommandContext context = provider();
      run_object_verb_command(context, command);
    });
  }
  action.setMenu(menu);
  // The submenu goes with the action.
  QObject::connect(&action, &QObject::destroyed, [menu = QPointer<QMenu>(menu)] { delete menu.data(); });
}

namespace parts {

CommandState rule_object_verb(const CommandContext& c) {
  const ContextMenuItem entry = object_verb_menu_entry(c);
  return {!entry.greyed, -1, entry.text};
}

bool run_object_verb(CommandContext& c) {
  // The single verb's own command; verb 0 when the entry is a submenu.
  const ContextMenuItem entry = object_verb_menu_entry(c);
  if (entry.greyed) return false;
  return run_object_verb_command(c, entry.is_popup() ? kObjectVerbCommand : static_cast<int>(entry.command));
}

}  // namespace parts

}  // namespace desk
