// A control working on a buddy document, hosted in a worksheet equation: presses reach the buddy
// unless the control's style says it takes them itself, a buddy shown as an icon is drawn as one
// and opened by a double click instead of being activated, and the region's menu runs the buddy's
// verbs.
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <utility>
#include <string>
#include <vector>

#include "draw_testing/recording_context.h"
#include "lwfc/control_interfaces.h"
#include "resources/language_resources.h"
#include "sheet_testing/worksheet_regions.h"
#include "sheetcore/application_host.h"
#include "sheetcore/archive_file.h"
#include "sheetcore/class_catalogue.h"
#include "sheetcore/document.h"
#include "sheetcore/region_obj.h"
#include "sheetcore/tessary_doc.h"
#include "sheetmath/component_item.h"
#include "sheetmath/component_ports.h"
#include "sheetmath/eq_item.h"
#include "sheetmath/eq_region.h"
#include "sheetmath/node_kinds.h"
#include "sheetmath/tree.h"
#include "sheetmath/tree_services.h"
#include "test_control/scale_control.h"

namespace {

// A host whose maker of component items a test sets.
struct MakerHost final : HeadlessApplicationHost {
  ComponentItemMaker* maker = nullptr;
  ComponentItemMaker* component_items() override { return maker; }
};

class BuddyClicks : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = attach_application_host(&host_);
    doc = std::make_unique<docDocument>(true, &framework);
  }
  void TearDown() override {
    doc.reset();
    attach_application_host(previous_);
  }
  // The buddy scale control inserted as the Insert menu does, with the control's properties set
  // before its buddy is placed.
  eqRegion* insert_buddy_scale(const std::vector<std::pair<const char*, const char*>>& settings) {
    eqRegion* eq = sheet_testing::add_equation(*doc, 40, "_");
    CLWItem* control = CLWItem::host_control(PROGID_TestBuddyScale);
    if (control == nullptr) return nullptr;
    for (const auto& [name, value] : settings) EXPECT_TRUE(control->set_property(name, value)) << name;
    control->place_buddy();
    const shpPoint size = control->size();
    control->move_to(shpRect(0, 0, size.x, size.y));
    struct Maker final : ComponentItemMaker {
      CLWItem* made;
      explicit Maker(CLWItem* m) : made(m) {}
      CLWItem* make(FrameworkDocument*, const char*, shpPoint) override { return std::exchange(made, nullptr); }
    } maker(control);
    host_.maker = &maker;
    const bool made = eq->make_component_from_expression(PROGID_TestBuddyScale);
    host_.maker = nullptr;
    EXPECT_TRUE(made);
    return made ? eq : nullptr;
  }
  static CLWEqItem* eq_item(eqRegion* eq) {
    tree* top = eq != nullptr ? eq->topNode() : nullptr;
    if (top == nullptr || top->kind() != nk::LOOMWORK) return nullptr;
    return dynamic_cast<CLWEqItem*>(GetEqItem(component_gui_node(top)));
  }
  static CLWItem* hosted(eqRegion* eq) {
    CLWEqItem* item = eq_item(eq);
    return item != nullptr ? item->component_item() : nullptr;
  }
  static std::string property_of(IUnknown* object, const char* name) {
    void* found = nullptr;
    if (object == nullptr || FAILED(object->QueryInterface(ILWProperties::iid, &found))) return "<no object>";
    auto* props = static_cast<ILWProperties*>(found);
    std::string value;
    props->GetProperty(name, &value);
    props->Release();
    return value;
  }
  static bool set_property_of(IUnknown* object, const char* name, const char* value) {
    void* found = nullptr;
    if (object == nullptr || FAILED(object->QueryInterface(ILWProperties::iid, &found))) return false;
    auto* props = static_cast<ILWProperties*>(found);
    const bool done = SUCCEEDED(props->SetProperty(name, value));
    props->Release();
    return done;
  }
  static bool is_active(IUnknown* object) {
    void* found = nullptr;
    if (object == nullptr || FAILED(object->QueryInterface(ILWViewControl::iid, &found))) return false;
    auto* view = static_cast<ILWViewControl*>(found);
    const bool active = view->IsActive() == S_OK;
    view->Release();
    return active;
  }
  static std::string drawn_text(CLWItem& item) {
    RecordingContext screen;
    item.draw(&screen, shpRect(0, 0, 120, 60));
    std::string all;
    for (const RecordedOp& op : screen.ops)
      if (!op.text.empty()) all += op.text + "|";
    return all;
  }
  void save_and_open(uint16_t generation) {
    std::unique_ptr<ItsFile> file(ItsFile::NewMemoryFile());
    doc->write(*file, nullptr, generation);
    file->Rewind();
    doc = std::make_unique<docDocument>(true, &framework);
    doc->read(*file, nullptr);
  }
  eqRegion* component_equation() {
    for (docRegion* r = doc->first_region(); r != nullptr; r = docDocument::next_region(r))
      if (eqRegion* eq = r->castToEq(); eq_item(eq) != nullptr) return eq;
    return nullptr;
  }
  static std::vector<uint32_t> commands_of(const std::vector<ContextMenuItem>& items) {
    std::vector<uint32_t> ids;
    for (const ContextMenuItem& item : items) {
      if (item.is_popup()) {
        const std::vector<uint32_t> inner = commands_of(item.popup);
        ids.insert(ids.end(), inner.begin(), inner.end());
      } else if (!item.is_separator()) {
        ids.push_back(item.command);
      }
    }
    return ids;
  }
  // A document point over the control, with the region laid out.
  static shpPoint over_control(eqRegion* eq) {
    RecordingContext gc;
    eq->pack(&gc);
    const tree* gui = component_gui_node(eq->topNode());
    const shpPoint centre{(gui->box.left() + gui->box.right()) / 2, (gui->box.top() + gui->box.bottom()) / 2};
    return centre + eq->getBox().UL();
  }

  MakerHost host_;
  CTessaryDoc framework;
  std::unique_ptr<docDocument> doc;

 private:
  ApplicationHost* previous_ = nullptr;
};

struct ClickCase {
  const char* style;
  bool buddy_takes;
};

TEST_F(BuddyClicks, APressReachesTheBuddyUnlessTheControlsStyleKeepsItForTheControl) {
  for (const ClickCase& c : {ClickCase{"0", true}, ClickCase{"8", true}, ClickCase{"4", false}, ClickCase{"12", false}}) {
    SCOPED_TRACE(c.style);
    doc = std::make_unique<docDocument>(true, &framework);
    eqRegion* eq = insert_buddy_scale({{"Style", c.style}});
    ASSERT_NE(eq, nullptr);
    CLWItem* item = hosted(eq);
    ASSERT_NE(item->buddy(), nullptr);
    EXPECT_EQ(item->clicks_reach_buddy(), c.buddy_takes);
    const shpPoint inside = eq_item(eq)->getBox().UL() + shpPoint(3, 3);
    eq_item(eq)->on_mouse_down(inside);
    // The object that takes the clicks is activated and given the press; the other is not.
    IUnknown* taker = c.buddy_takes ? item->buddy() : item->control();
    IUnknown* other = c.buddy_takes ? item->control() : item->buddy();
    EXPECT_TRUE(is_active(taker));
    EXPECT_FALSE(is_active(other));
    EXPECT_EQ(property_of(taker, "Clicks"), "1");
    EXPECT_EQ(property_of(other, "Clicks"), "0");
    EXPECT_TRUE(item->control_active());
    // Leaving the component deactivates whichever took the press.
    eq_item(eq)->on_leave();
    EXPECT_FALSE(is_active(taker));
    EXPECT_FALSE(item->control_active());
  }
}

TEST_F(BuddyClicks, AControlWithoutItsBuddyTakesThePressItself) {
  CLWItem* control = CLWItem::host_control(PROGID_TestBuddyScale);
  ASSERT_NE(control, nullptr);
  std::unique_ptr<CLWItem> owned(control);
  ASSERT_EQ(control->buddy(), nullptr);
  EXPECT_FALSE(control->clicks_reach_buddy());
  control->activate_control();
  EXPECT_TRUE(is_active(control->control()));
  ASSERT_TRUE(control->on_message({LWM_LBUTTONDOWN, 0, 0}));
  EXPECT_EQ(property_of(control->control(), "Clicks"), "1");
}

TEST_F(BuddyClicks, ABuddyShownAsAnIconIsDrawnAsOneOpenedByADoubleClickAndStaysAnIcon) {
  eqRegion* eq = insert_buddy_scale({{"BuddyFlags", "1"}});
  ASSERT_NE(eq, nullptr);
  CLWItem* item = hosted(eq);
  ASSERT_NE(item->buddy(), nullptr);
  EXPECT_TRUE(item->buddy_iconic());
  // The icon's label names the buddy's class; the buddy's content is not drawn.
  std::string drawn = drawn_text(*item);
  EXPECT_NE(drawn.find(PROGID_TestNotebook), std::string::npos) << drawn;
  EXPECT_EQ(drawn.find("Notebook x"), std::string::npos) << drawn;
  // A press does not activate the icon in place, nor reach the control.
  eq_item(eq)->on_mouse_down(eq_item(eq)->getBox().UL() + shpPoint(3, 3));
  EXPECT_FALSE(item->control_active());
  EXPECT_EQ(property_of(item->buddy(), "Clicks"), "0");
  EXPECT_EQ(property_of(item->control(), "Clicks"), "0");
  // A double click opens the buddy.
  eq_item(eq)->double_click();
  EXPECT_EQ(property_of(item->buddy(), "Verbs"), std::to_string(LWVERB_OPEN) + ";");
  EXPECT_TRUE(item->is_open());
  // The control tells again, after reading, that its buddy shows as an icon.
  for (uint16_t generation : kWriterGenerations) {
    SCOPED_TRACE(generation);
    save_and_open(generation);
    CLWItem* reopened = hosted(component_equation());
    ASSERT_NE(reopened, nullptr);
    ASSERT_NE(reopened->buddy(), nullptr);
    EXPECT_TRUE(reopened->buddy_iconic());
    drawn = drawn_text(*reopened);
    EXPECT_NE(drawn.find(PROGID_TestNotebook), std::string::npos) << drawn;
  }
}

TEST_F(BuddyClicks, ADoubleClickOnABuddyShownAsContentOpensIt) {
  eqRegion* eq = insert_buddy_scale({});
  ASSERT_NE(eq, nullptr);
  CLWItem* item = hosted(eq);
  ASSERT_NE(item->buddy(), nullptr);
  EXPECT_FALSE(item->buddy_iconic());
  EXPECT_NE(drawn_text(*item).find("Notebook x1"), std::string::npos);
  eq_item(eq)->double_click();
  EXPECT_EQ(property_of(item->buddy(), "Verbs"), std::to_string(LWVERB_OPEN) + ";");
}

TEST_F(BuddyClicks, TheRegionMenuOffersTheBuddysVerbsAndRunsThemOnTheBuddy) {
  eqRegion* eq = insert_buddy_scale({});
  ASSERT_NE(eq, nullptr);
  CLWItem* item = hosted(eq);
  ASSERT_NE(item->buddy(), nullptr);
  const shpPoint at = over_control(eq);
  ContextMenu menu;
  ASSERT_NE(eq->AddToContextMenu(menu, at), 0);
  const std::vector<uint32_t> ids = commands_of(menu.items);
  EXPECT_NE(std::find(ids.begin(), ids.end(), kNotebookEditVerb), ids.end());
  EXPECT_NE(std::find(ids.begin(), ids.end(), kNotebookEditVerb + 1), ids.end());
  // Each verb command runs its verb (command - first verb command) on the buddy.
  EXPECT_EQ(eq->DoContextMenuAction(static_cast<uint16_t>(kNotebookEditVerb + 1), at), 1);
  EXPECT_EQ(eq->DoContextMenuAction(static_cast<uint16_t>(kNotebookEditVerb), at), 1);
  EXPECT_EQ(property_of(item->buddy(), "Verbs"), "1;0;");
  // The primary verb activates the buddy.
  EXPECT_TRUE(is_active(item->buddy()));
}

TEST_F(BuddyClicks, VerbCommandsAreOnlyForControlsWithBuddies) {
  // A control without the buddy interface takes no verb command.
  std::unique_ptr<CLWItem> plain(CLWItem::host_control(PROGID_TestScaleControl));
  ASSERT_NE(plain, nullptr);
  EXPECT_FALSE(plain->handle_command(kNotebookEditVerb));
  // A buddy control without its buddy runs the verb on itself; commands beside the range are not
  // verbs.
  std::unique_ptr<CLWItem> alone(CLWItem::host_control(PROGID_TestBuddyScale));
  ASSERT_NE(alone, nullptr);
  EXPECT_FALSE(alone->run_verb_command(kNotebookEditVerb - 1));
  EXPECT_FALSE(alone->run_verb_command(kNotebookEditVerb + 16));
  EXPECT_TRUE(alone->run_verb_command(kNotebookEditVerb + 15));
  EXPECT_TRUE(alone->run_verb_command(kNotebookEditVerb));
  EXPECT_TRUE(is_active(alone->control()));
}

struct BuddyVerbCase {
  const char* verb_names;
  std::string text;
  uint32_t command;  // 0: a popup
  bool greyed;
  std::vector<uint32_t> popup;
};

// The component's entries in the region's menu end with the entry of the buddy's verbs, as the
// buddy lists them now.
TEST_F(BuddyClicks, TheMenusVerbEntryFollowsTheBuddysVerbs) {
  eqRegion* eq = insert_buddy_scale({});
  ASSERT_NE(eq, nullptr);
  CLWItem* item = hosted(eq);
  ASSERT_NE(item->buddy(), nullptr);
  const shpPoint at = over_control(eq);
  const BuddyVerbCase cases[] = {
      {"", "Notebook &Object", kNotebookEditVerb, true, {}},
      {"&Edit", "Edit Notebook &Object", kNotebookEditVerb, false, {}},
      {"-&Edit;&Open", "Open Notebook &Object", kNotebookEditVerb + 1, false, {}},
      {"&Edit;&Open;&Print", "Notebook &Object", 0, false, {kNotebookEditVerb, kNotebookEditVerb + 1, kNotebookEditVerb + 2}},
  };
  for (const BuddyVerbCase& c : cases) {
    SCOPED_TRACE(c.verb_names);
    ASSERT_TRUE(set_property_of(item->buddy(), "VerbNames", c.verb_names));
    ContextMenu menu;
    ASSERT_NE(eq->AddToContextMenu(menu, at), 0);
    // The control's entries end with a separator and the verb entry.
    const auto found = std::find_if(menu.items.begin(), menu.items.end(), [](const ContextMenuItem& item) {
      return item.text.ends_with("&Object");
    });
    ASSERT_NE(found, menu.items.end());
    ASSERT_NE(found, menu.items.begin());
    EXPECT_TRUE(std::prev(found)->is_separator());
    const ContextMenuItem& entry = *found;
    EXPECT_EQ(entry.text, c.text);
    EXPECT_EQ(entry.greyed, c.greyed);
    EXPECT_EQ(entry.is_popup() ? commands_of(entry.popup) : std::vector<uint32_t>{entry.command},
              entry.is_popup() ? c.popup : std::vector<uint32_t>{c.command});
  }
  // The third verb of the popup runs on the buddy.
  EXPECT_EQ(eq->DoContextMenuAction(static_cast<uint16_t>(kNotebookEditVerb + 2), at), 1);
  EXPECT_EQ(property_of(item->buddy(), "Verbs"), "2;");
}

TEST_F(BuddyClicks, WithoutItsBuddyTheControlIsAskedForVerbsAndAPlainControlGetsNoEntry) {
  // The buddy control alone lists no verbs of its own: the greyed entry.
  std::unique_ptr<CLWItem> alone(CLWItem::host_control(PROGID_TestBuddyScale));
  ASSERT_NE(alone, nullptr);
  ASSERT_EQ(alone->buddy(), nullptr);
  ContextMenu menu;
  alone->add_menu_entries(menu);
  ASSERT_FALSE(menu.items.empty());
  EXPECT_EQ(menu.items.back().text, "&Object");
  EXPECT_EQ(menu.items.back().command, kNotebookEditVerb);
  EXPECT_TRUE(menu.items.back().greyed);
  ObjectVerbs verbs;
  ASSERT_TRUE(alone->object_verbs(verbs));
  EXPECT_TRUE(verbs.verbs.empty());
  EXPECT_TRUE(verbs.type.empty());
  // A control without the buddy interface gets no verb entry.
  std::unique_ptr<CLWItem> plain(CLWItem::host_control(PROGID_TestScaleControl));
  ASSERT_NE(plain, nullptr);
  ContextMenu plain_menu;
  plain->add_menu_entries(plain_menu);
  const std::vector<uint32_t> plain_ids = commands_of(plain_menu.items);
  EXPECT_EQ(std::find(plain_ids.begin(), plain_ids.end(), kNotebookEditVerb), plain_ids.end());
  // A stand-in has no object to ask.
  CLWItem stand_in("Not.Installed.1", {64, 48}, 1, 1);
  EXPECT_FALSE(stand_in.object_verbs(verbs));
  EXPECT_FALSE(stand_in.run_object_verb(0));
}

}  // namespace
