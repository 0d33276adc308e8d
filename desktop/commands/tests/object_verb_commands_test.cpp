// Edit > Object lists the verbs of the selected component's buddy: greyed without a component or
// without verbs, one entry for one verb, a submenu for several; each runs its verb on the buddy.
// A greyed entry a region puts in a context menu stays greyed through the menu's update. An
// embedded object offers "&Open" where a program opens it, in Edit > Object and its own menu.
#include <QAction>
#include <QMenu>

#include <functional>
#include <string>
#include <utility>

#include "command_fixture.h"
#include "desktop/command_ui.h"
#include "desktop/object_verb_commands.h"
#include "desktop/test_app.h"
#include "lwfc/control_interfaces.h"
#include "sheetcore/program_services.h"
#include "sheetmath/component_item.h"
#include "sheetmath/doc_item.h"
#include "sheetmath/eq_item.h"
#include "sheetmath/eq_region.h"
#include "test_control/scale_control.h"

namespace desk::testing {
namespace {

class ObjectVerbCommands : public CommandFixture {
 protected:
  void SetUp() override {
    CommandFixture::SetUp();
    actions.set_update_interval(0);
  }
  // A component equation hosting `prog_id`, current unless `only_selected` (then it is the one
  // selected region).
  eqRegion* add_component(const char* prog_id, bool only_selected = false) {
    auto* eq = RegionObj<eqRegion>::create();
    eq->setBox(shpBox(40, 40, 200, 120, 40, 40));
    core().insert_region(eq, 1, false, false);
    EXPECT_TRUE(eq->make_component_from_expression(prog_id)) << prog_id;
    if (only_selected) {
      core().go_into_limbo();
      core().set_marked_run(eq, eq);
    } else {
      core().set_current_region(eq);
    }
    return eq;
  }
  static CLWItem* hosted(eqRegion* eq) {
    auto* item = eq != nullptr ? dynamic_cast<CLWEqItem*>(eq->component_control_item()) : nullptr;
    return item != nullptr ? item->component_item() : nullptr;
  }
  static std::string property(IUnknown* object, const char* name) {
    ts::ComPtr<ILWProperties> props;
    if (object == nullptr ||
        FAILED(object->QueryInterface(ILWProperties::iid, reinterpret_cast<void**>(props.ReleaseAndGetAddressOf()))))
      return "<none>";
    std::string value;
    props->GetProperty(name, &value);
    return value;
  }
  static void set_verbs(eqRegion* eq, const char* names) {
    ts::ComPtr<ILWProperties> props;
    IUnknown* buddy = hosted(eq) != nullptr ? hosted(eq)->buddy() : nullptr;
    ASSERT_NE(buddy, nullptr) << "the buddy scale control has no notebook";
    ASSERT_EQ(buddy->QueryInterface(ILWProperties::iid, reinterpret_cast<void**>(props.ReleaseAndGetAddressOf())), S_OK);
    ASSERT_EQ(props->SetProperty("VerbNames", names), S_OK);
  }
  static std::string verbs_run(eqRegion* eq) { return property(hosted(eq)->buddy(), "Verbs"); }

  QApplication& app = desk::test_app();
  CommandActions actions{[this] { return with_document(); }};
};

TEST_F(ObjectVerbCommands, WithoutAComponentTheEntryIsTheGreyedObject) {
  add(200);
  for (const CommandContext& c : {with_document(), without_document()}) {
    const CommandState state = command_state(kObjectVerbCommand, c);
    EXPECT_FALSE(state.enabled);
    EXPECT_EQ(state.text, "&Object");
  }
  CommandContext c = with_document();
  EXPECT_FALSE(run_command(kObjectVerbCommand, c));
  EXPECT_FALSE(run_object_verb_command(c, kObjectVerbCommand));
  // A control without the buddy interface and without verbs of its own: greyed too.
  add_component(PROGID_TestScaleControl);
  EXPECT_FALSE(command_state(kObjectVerbCommand, with_document()).enabled);
}

struct EditObjectCase {
  const char* verb_names;
  bool enabled;
  std::string text;
  int submenu_items;  // 0: no submenu
  int command_verb;   // the verb the entry's own command runs; -1 none
};

TEST_F(ObjectVerbCommands, TheEntryFollowsTheBuddysVerbsAndRunsThem) {
  eqRegion* eq = add_component(PROGID_TestBuddyScale);
  ASSERT_NE(hosted(eq), nullptr);
  const EditObjectCase cases[] = {
      {"", false, "Notebook &Object", 0, -1},
      {"&Edit", true, "Edit Notebook &Object", 0, 0},
      {"-&Edit;&Open", true, "Open Notebook &Object", 0, 1},
      {"&Edit;&Open", true, "Notebook &Object", 2, 0},
      {"&Edit;~&Open;&Print", true, "Notebook &Object", 3, 0},
  };
  QAction* object = actions.action(kObjectVerbCommand);
  ASSERT_NE(object, nullptr);
  for (const EditObjectCase& c : cases) {
    SCOPED_TRACE(c.verb_names);
    set_verbs(eq, c.verb_names);
    actions.update_states();
    EXPECT_EQ(object->isEnabled(), c.enabled);
    EXPECT_EQ(object->text().toStdString(), c.text);
    ASSERT_EQ(object->menu() != nullptr, c.submenu_items > 0);
    if (object->menu() != nullptr) EXPECT_EQ(object->menu()->actions().size(), c.submenu_items);
    const std::string before = verbs_run(eq);
    CommandContext run = with_document();
    EXPECT_EQ(run_command(kObjectVerbCommand, run), c.command_verb >= 0);
    EXPECT_EQ(verbs_run(eq), c.command_verb >= 0 ? before + std::to_string(c.command_verb) + ";" : before);
  }
  // The submenu's items run their own verbs; a greyed verb is shown greyed.
  QMenu* verbs = object->menu();
  ASSERT_NE(verbs, nullptr);
  ASSERT_EQ(verbs->actions().size(), 3);
  EXPECT_EQ(verbs->actions()[1]->text(), "&Open");
  EXPECT_FALSE(verbs->actions()[1]->isEnabled());
  const std::string before = verbs_run(eq);
  verbs->actions()[2]->trigger();
  EXPECT_EQ(verbs_run(eq), before + "2;");
  // The same verbs keep the same submenu; other verbs make a new one, one verb none.
  actions.update_states();
  EXPECT_EQ(object->menu(), verbs);
  set_verbs(eq, "&Edit");
  actions.update_states();
  EXPECT_EQ(object->menu(), nullptr);
}

TEST_F(ObjectVerbCommands, TheOnlySelectedComponentCountsAsWell) {
  eqRegion* eq = add_component(PROGID_TestBuddyScale, true);
  ASSERT_NE(hosted(eq), nullptr);
  ASSERT_EQ(core().current_region(), nullptr);
  set_verbs(eq, "&Edit;&Open");
  CommandContext c = with_document();
  EXPECT_TRUE(command_state(kObjectVerbCommand, c).enabled);
  EXPECT_TRUE(run_object_verb_command(c, kObjectVerbCommand + 1));
  EXPECT_EQ(verbs_run(eq), "1;");
  EXPECT_FALSE(run_object_verb_command(c, kObjectVerbCommand + 16)) << "beyond the verbs";
  EXPECT_EQ(verbs_run(eq), "1;");
}

// A region that adds a greyed object entry and two verbs to its menu.
class VerbRegion : public docRegion {
 public:
  int AddToContextMenu(ContextMenu& menu, const shpPoint&) override {
    ContextMenuItem greyed;
    greyed.command = kObjectVerbCommand;
    greyed.text = "&Object";
    greyed.greyed = true;
    menu.items.push_back(greyed);
    ContextMenu verbs;
    verbs.append(kObjectVerbCommand, "&Edit");
    verbs.append(kObjectVerbCommand + 1, "&Open");
    menu.append_popup("Notebook &Object", std::move(verbs));
    return 1;
  }
};

TEST_F(ObjectVerbCommands, AContextMenuShowsItsRegionsGreyedEntryGreyedThroughTheRulesWalk) {
  auto* region = RegionObj<VerbRegion>::create();
  region->setBox(shpBox(10, 40, 60, 60, 10, 50));
  core().insert_region(region, 1, false, false);
  QMenu menu;
  ASSERT_TRUE(add_region_entries(&menu, &core(), region, 20, 50, [](const std::function<void()>& work) { work(); }));
  ASSERT_GE(menu.actions().size(), 2);
  QAction* greyed = menu.actions()[0];
  QAction* popup = menu.actions()[1];
  ASSERT_NE(popup->menu(), nullptr);
  EXPECT_EQ(greyed->text(), "&Object");
  EXPECT_FALSE(greyed->isEnabled());
  // The walk never greys a verb, nor enables one its region greyed.
  for (QAction* verb : popup->menu()->actions()) verb->setEnabled(false);
  update_context_menu(&menu, with_document());
  EXPECT_FALSE(greyed->isEnabled());
  for (QAction* verb : popup->menu()->actions()) EXPECT_TRUE(verb->isEnabled()) << verb->text().toStdString();
}

class EmbeddedObjectVerbCommands : public ObjectVerbCommands {
 protected:
  static inline bool can_open = false;
  static inline int opened = 0;
  void SetUp() override {
    ObjectVerbCommands::SetUp();
    can_open = false;
    opened = 0;
    program_services_of(host)->embedded_objects = {[](COleDocItem&) { ++opened; },
                                                 [](const COleDocItem&) { return can_open; }};
  }
  COleDocItem* add_embedded(bool only_selected) {
    COleDocItem* item = new_ole_doc_item();
    item->setBox(shpBox(10, 40, 60, 60, 10, 50));
    core().insert_region(item, 1, false, false);
    if (only_selected) {
      core().go_into_limbo();
      core().set_marked_run(item, item);
    } else {
      core().set_current_region(item);
    }
    return item;
  }
};

TEST_F(EmbeddedObjectVerbCommands, EditObjectOpensTheSelectedObjectWhereAProgramCan) {
  for (const bool only_selected : {false, true}) {
    SCOPED_TRACE(only_selected ? "only selected" : "current");
    add_embedded(only_selected);
    QAction* object = actions.action(kObjectVerbCommand);
    ASSERT_NE(object, nullptr);
    can_open = false;
    actions.update_states();
    EXPECT_FALSE(object->isEnabled());
    EXPECT_EQ(object->text(), "&Object");
    CommandContext c = with_document();
    EXPECT_FALSE(run_command(kObjectVerbCommand, c));
    EXPECT_EQ(opened, 0);

    can_open = true;
    actions.update_states();
    EXPECT_TRUE(object->isEnabled());
    EXPECT_EQ(object->text(), "Open &Object");
    EXPECT_EQ(object->menu(), nullptr);
    EXPECT_TRUE(run_command(kObjectVerbCommand, c));
    EXPECT_EQ(opened, 1);
    EXPECT_FALSE(run_object_verb_command(c, kObjectVerbCommand + 1)) << "only the one verb";
    EXPECT_EQ(opened, 1);
    opened = 0;
  }
}

TEST_F(EmbeddedObjectVerbCommands, TheObjectsContextMenuEntryRunsWhatADoubleClickRuns) {
  COleDocItem* item = add_embedded(false);
  can_open = true;
  QMenu menu;
  ASSERT_TRUE(add_region_entries(&menu, &core(), item, 20, 50, [](const std::function<void()>& work) { work(); }));
  QAction* open = nullptr;
  for (QAction* a : menu.actions())
    if (!a->isSeparator() && a->data().toInt() == kObjectVerbCommand) open = a;
  ASSERT_NE(open, nullptr);
  EXPECT_EQ(open->text(), "Open &Object");
  update_context_menu(&menu, with_document());
  EXPECT_TRUE(open->isEnabled());
  open->trigger();
  EXPECT_EQ(opened, 1);

  // Not openable: the entry stays greyed through the rules walk.
  can_open = false;
  QMenu greyed_menu;
  ASSERT_TRUE(add_region_entries(&greyed_menu, &core(), item, 20, 50, [](const std::function<void()>& work) { work(); }));
  update_context_menu(&greyed_menu, with_document());
  bool found = false;
  for (QAction* a : greyed_menu.actions())
    if (!a->isSeparator() && a->data().toInt() == kObjectVerbCommand) {
      found = true;
      EXPECT_FALSE(a->isEnabled());
      EXPECT_EQ(a->text(), "&Object");
    }
  EXPECT_TRUE(found);
}

}  // namespace
}  // namespace desk::testing
