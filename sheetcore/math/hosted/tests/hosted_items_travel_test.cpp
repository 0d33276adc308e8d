// A component's item travels with its equation: saved and opened with the worksheet in every
// generation, released when its node is freed, copied (never shared) with a copied tree; and
// what the item offers the context menu, the palette, ambient changes and messages.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "cursor_fixture.h"
#include "sheet_testing/worksheet_regions.h"
#include "sheetcore/archive_file.h"
#include "sheetcore/class_catalogue.h"
#include "sheetcore/document.h"
#include "sheetcore/framework_document.h"
#include "sheetcore/region_obj.h"
#include "sheetcore/serial_exception.h"
#include "sheetmath/component_item.h"
#include "sheetmath/component_ports.h"
#include "sheetmath/eq_item.h"
#include "sheetmath/tree_factory.h"
#include "sheetmath/tree_services.h"
#include "tree_text.h"
#include "treeserial/tree_serial.h"
#include "sheetcore/tessary_doc.h"

namespace {

// A control that counts the instances alive.
class CountedControl : public CLWItem {
 public:
  CountedControl() : CLWItem("Test.Counted", {33, 21}, 2, 3) { ++alive; }
  ~CountedControl() override { --alive; }
  static int alive;
};
int CountedControl::alive = 0;

// An equation `outputs := control` over its inputs, whose GUI node hosts an item with `control`.
eqRegion* component_equation(CTessaryDoc* framework, CLWItem* control, int alignment) {
  auto* eq = RegionObj<eqRegion>::create();
  eq->set_expression(tree_text::parse_tree("(LOOMWORK (MATRIX 3 1 o1 o2 o3) (BIND GUIPLACE (MATRIX 1 2 a b)))"));
  tree* gui = named(eq->expression(), "GUIPLACE");
  gui->ConvertToGUINode();
  auto* item = new CLWEqItem(eq, gui, framework, 1);
  item->create_component(control->class_name().c_str(), control);
  item->set_alignment(alignment, 1);
  item->add_ref();
  SetEqItem(gui, item);
  return eq;
}

CLWEqItem* hosted_in(const eqRegion* eq) {
  tree* top = eq != nullptr ? eq->expression() : nullptr;
  if (top == nullptr || top->kind() != nk::LOOMWORK) return nullptr;
  return dynamic_cast<CLWEqItem*>(GetEqItem(component_gui_node(top)));
}

class ItemsInWorksheets : public ::testing::Test {
 protected:
  void TearDown() override {
    doc.reset();
    EXPECT_EQ(CountedControl::alive, 0) << "a control outlived its worksheet";
  }
  std::vector<eqRegion*> equations() const { return sheet_testing::equations(*doc); }
  void save_and_open(uint16_t generation) {
    std::unique_ptr<ItsFile> file(ItsFile::NewMemoryFile());
    doc->write(*file, nullptr, generation);
    file->Rewind();
    doc = std::make_unique<docDocument>(false, &framework);
    doc->read(*file, nullptr);
  }
  CTessaryDoc framework;
  std::unique_ptr<docDocument> doc = std::make_unique<docDocument>(false, &framework);
};

TEST_F(ItemsInWorksheets, TheItemSavesAndOpensWithItsEquationInEveryGeneration) {
  for (uint16_t generation : kWriterGenerations) {
    SCOPED_TRACE(generation);
    doc = std::make_unique<docDocument>(false, &framework);
    eqRegion* eq = component_equation(&framework, new CountedControl, ALIGN_STAND_ABOVE);
    eq->setBox(shpBox(20, 40, 120, 90, 20, 60));
    doc->insert_region(eq, 1, false, false);
    save_and_open(generation);
    const std::vector<eqRegion*> read = equations();
    ASSERT_EQ(read.size(), 1u);
    CLWEqItem* item = hosted_in(read[0]);
    ASSERT_NE(item, nullptr) << "the component came back without its item";
    EXPECT_EQ(item->references(), 1);
    EXPECT_EQ(item->region(), read[0]);
    // The oldest generation stores no alignment.
    EXPECT_EQ(item->alignment(), generation == 30600 ? ALIGN_HANG : ALIGN_STAND_ABOVE);
    const CLWItem* control = item->component_item();
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->back_link, item);
    EXPECT_EQ(control->class_name(), "Test.Counted");
    EXPECT_EQ(control->size(), shpPoint(33, 21));
    // The ports come from the control.
    int inputs = 0, outputs = 0;
    EXPECT_EQ(GetNumInputsOutputs(component_gui_node(read[0]->expression()), inputs, outputs), 1);
    EXPECT_EQ(inputs, 2);
    EXPECT_EQ(outputs, 3);
    EXPECT_EQ(component_port_count(read[0]->expression(), 0), 3);
    EXPECT_EQ(component_port_count(read[0]->expression(), 1), 2);
  }
}

TEST_F(ItemsInWorksheets, TwoComponentsKeepTheirOwnItems) {
  eqRegion* first = component_equation(&framework, new CLWItem("Test.First", {10, 12}, 2, 3), ALIGN_CENTRED);
  eqRegion* second = component_equation(&framework, new CLWItem("Test.Second", {30, 14}, 2, 3), ALIGN_STAND);
  first->setBox(shpBox(20, 40, 120, 90, 20, 60));
  second->setBox(shpBox(20, 140, 120, 190, 20, 160));
  doc->insert_region(first, 1, false, false);
  doc->insert_region(second, 1, false, false);
  save_and_open(31100);
  const std::vector<eqRegion*> read = equations();
  ASSERT_EQ(read.size(), 2u);
  CLWEqItem* a = hosted_in(read[0]);
  CLWEqItem* b = hosted_in(read[1]);
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(a->component_item()->class_name(), "Test.First");
  EXPECT_EQ(b->component_item()->class_name(), "Test.Second");
  EXPECT_EQ(a->region(), read[0]);
  EXPECT_EQ(b->region(), read[1]);
  EXPECT_EQ(a->alignment(), ALIGN_CENTRED);
  EXPECT_EQ(b->alignment(), ALIGN_STAND);
}

class ItemLifetime : public ::testing::Test {
 protected:
  void TearDown() override { EXPECT_EQ(CountedControl::alive, 0); }
  struct RegionReleased {
    void operator()(eqRegion* r) const { r->Release(); }
  };
};

TEST_F(ItemLifetime, FreeingTheNodeReleasesItsItem) {
  // A node freed alone, a tree freed, and a region destroyed with its tree.
  tree* gui = buynode(nw::GUI);
  auto* item = new CLWEqItem(nullptr, gui, nullptr, 0);
  item->create_component("Test.Counted", new CountedControl);
  item->component_item()->open();
  item->add_ref();
  SetEqItem(gui, item);
  EXPECT_EQ(CountedControl::alive, 1);
  sellnode(gui);
  EXPECT_EQ(CountedControl::alive, 0);

  std::unique_ptr<eqRegion, RegionReleased> eq(component_equation(nullptr, new CountedControl, ALIGN_HANG));
  selltree(copytree(eq->expression()));
  EXPECT_EQ(CountedControl::alive, 1) << "freeing a copy released the original's control";
  eq.reset();
  EXPECT_EQ(CountedControl::alive, 0);
}

TEST_F(ItemLifetime, ACopiedTreeHostsAnItemOfItsOwn) {
  std::unique_ptr<eqRegion, RegionReleased> eq(component_equation(nullptr, new CountedControl, ALIGN_STAND));
  CLWEqItem* original = hosted_in(eq.get());
  ASSERT_NE(original, nullptr);
  original->component_item()->open();
  tree* copy = copytree(eq->expression());
  copy->parent = nullptr;
  auto* copied = dynamic_cast<CLWEqItem*>(GetEqItem(component_gui_node(copy)));
  ASSERT_NE(copied, nullptr);
  EXPECT_NE(copied, original);
  EXPECT_EQ(copied->references(), 1);
  EXPECT_EQ(original->references(), 1);
  EXPECT_EQ(copied->region(), nullptr);
  EXPECT_EQ(copied->alignment(), ALIGN_STAND);
  const CLWItem* control = copied->component_item();
  ASSERT_NE(control, nullptr);
  EXPECT_NE(control, original->component_item());
  EXPECT_EQ(control->back_link, copied);
  EXPECT_EQ(control->class_name(), "Test.Counted");
  EXPECT_EQ(control->size(), shpPoint(33, 21));
  EXPECT_EQ(control->inputs(), 2);
  EXPECT_FALSE(control->is_open()) << "a copy starts closed";
  // Freeing the copy leaves the original whole.
  selltree(copy);
  EXPECT_EQ(CountedControl::alive, 1);
  EXPECT_TRUE(original->component_item()->is_open());
  EXPECT_EQ(hosted_in(eq.get()), original);
}

// Writes itself as an item (its class) whose stream names another item's control.
class TwinItem : public CLWEqItem {
 public:
  void write(tsArchive& ar, uint16_t) const override {
    ar << static_cast<const tsObject*>(nullptr) << static_cast<const tsObject*>(nullptr)
       << static_cast<const tsObject*>(shared) << int32_t{0};
  }
  const CLWItem* shared = nullptr;
};

TEST_F(ItemLifetime, AStreamNamingOneControlForTwoItemsIsRefused) {
  // Two items over one control would delete it twice.
  CLWEqItem first;
  first.create_component("Test.Counted", new CountedControl);
  TwinItem twin;
  twin.shared = first.component_item();
  std::unique_ptr<ItsFile> file(ItsFile::NewMemoryFile());
  {
    tsArchive ar(file.get());
    ar.Write_Header(31100);
    ar << static_cast<const tsObject*>(&first);
    ar << static_cast<const tsObject*>(&twin);
  }
  file->Rewind();
  tsArchive ar(file.get());
  ASSERT_TRUE(ar.Read_Header());
  std::unique_ptr<tsObject> read(ar.ReadObject(&CLWEqItem::tsclassCLWEqItem));
  ASSERT_NE(read, nullptr);
  const CLWItem* control = static_cast<CLWEqItem*>(read.get())->component_item();
  ASSERT_NE(control, nullptr);
  try {
    delete ar.ReadObject(&CLWEqItem::tsclassCLWEqItem);
    ADD_FAILURE() << "the second item took the first one's control";
  } catch (const tsSerialException& e) {
    EXPECT_EQ(e.code(), tsSerialException::WRONG_REFERENCE);
  }
  EXPECT_EQ(control->back_link, read.get()) << "the control stays with the first item";
}

// Writes itself as an item (its class) whose stream holds a region or a node of its own.
class ItemWithObjectsOfItsOwn : public CLWEqItem {
 public:
  void write(tsArchive& ar, uint16_t) const override {
    ar << static_cast<const tsObject*>(static_cast<const docRegion*>(region)) << static_cast<const tsObject*>(gui)
       << static_cast<const tsObject*>(nullptr) << int32_t{0};
  }
  eqRegion* region = nullptr;
  tree* gui = nullptr;
};

TEST_F(ItemLifetime, AnItemNamesOnlyTheRegionWrittenAroundIt) {
  struct RegionReleased {
    void operator()(eqRegion* r) const { r->Release(); }
  };
  // A tree written alone (as the clipboard does) carries its control but no region.
  std::unique_ptr<eqRegion, RegionReleased> eq(component_equation(nullptr, new CountedControl, ALIGN_CENTRED));
  std::unique_ptr<ItsFile> file(ItsFile::NewMemoryFile());
  {
    tsArchive ar(file.get());
    ar.Write_Header(31100);
    write_tree(ar, eq->get_eqn());
  }
  file->Rewind();
  {
    tsArchive ar(file.get());
    ASSERT_TRUE(ar.Read_Header());
    tree* root = read_tree(ar);
    ASSERT_NE(root, nullptr);
    auto* item = dynamic_cast<CLWEqItem*>(GetEqItem(component_gui_node(root->right)));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->region(), nullptr);
    EXPECT_EQ(item->alignment(), ALIGN_CENTRED);
    ASSERT_NE(item->component_item(), nullptr);
    EXPECT_EQ(item->component_item()->class_name(), "Test.Counted");
    selltree(root);
  }
  // A stream that makes a region or a node inside the item is refused before either is made.
  std::unique_ptr<tree, void (*)(tree*)> node(buynode(nw::GUI), [](tree* t) { selltree(t); });
  for (int odd_part = 0; odd_part < 2; ++odd_part) {
    SCOPED_TRACE(odd_part);
    ItemWithObjectsOfItsOwn odd;
    if (odd_part == 0) odd.region = eq.get();
    else odd.gui = node.get();
    std::unique_ptr<ItsFile> bad(ItsFile::NewMemoryFile());
    {
      tsArchive ar(bad.get());
      ar.Write_Header(31100);
      ar << static_cast<const tsObject*>(&odd);
    }
    bad->Rewind();
    tsArchive ar(bad.get());
    ASSERT_TRUE(ar.Read_Header());
    try {
      delete ar.ReadObject(&CLWEqItem::tsclassCLWEqItem);
      ADD_FAILURE() << "an item took an object of its own";
    } catch (const tsSerialException& e) {
      EXPECT_EQ(e.code(), tsSerialException::WRONG_REFERENCE);
    }
  }
}

class ItemMenus : public CursorTest {
 protected:
  void TearDown() override {
    if (gui != nullptr) release_node_item(gui);
    CursorTest::TearDown();
  }
  CLWEqItem* hosted(int offers) {
    make("(LOOMWORK _ (BIND GUIPLACE x))");
    gui = named(top(), "GUIPLACE");
    gui->ConvertToGUINode();
    auto* item = new CLWEqItem(region.get(), gui, nullptr, offers);
    item->add_ref();
    SetEqItem(gui, item);
    return item;
  }
  tree* gui = nullptr;
};

TEST_F(ItemMenus, AlignmentPopupWithTheCurrentKindCheckedThenTheControlsEntries) {
  CLWEqItem* item = hosted(1);
  ContextMenu none;
  item->add_to_context_menu(none);
  EXPECT_TRUE(none.items.empty()) << "an item without a control offers nothing";
  ASSERT_EQ(item->create_component("Test.Control"), 1);
  item->component_item()->menu_entries = {{700, "Refresh"}};
  for (int kind = ALIGN_HANG; kind <= ALIGN_STAND_ABOVE; ++kind) {
    item->set_alignment(kind, 1);
    ContextMenu menu;
    item->add_to_context_menu(menu);
    ASSERT_EQ(menu.items.size(), 2u);
    const ContextMenuItem& popup = menu.items[0];
    EXPECT_EQ(popup.text, "Alignment");
    ASSERT_EQ(popup.popup.size(), 5u);
    for (size_t i = 0; i < 5; ++i) {
      EXPECT_EQ(popup.popup[i].command, 132u + i);
      EXPECT_EQ(popup.popup[i].checked, static_cast<int>(i) == kind) << kind << " " << i;
    }
    EXPECT_EQ(menu.items[1].command, 700u);
    EXPECT_EQ(menu.items[1].text, "Refresh");
  }
  // Without the offer only the control's entries.
  item->set_alignment(-1, 0);
  ContextMenu plain;
  item->add_to_context_menu(plain);
  ASSERT_EQ(plain.items.size(), 1u);
  EXPECT_EQ(plain.items[0].command, 700u);
}

TEST_F(ItemMenus, TheControlHandlesItsOwnCommandsFirst) {
  CLWEqItem* item = hosted(1);
  ASSERT_EQ(item->create_component("Test.Control"), 1);
  item->component_item()->menu_entries = {{133, "Control's own"}, {700, "Refresh"}};
  EXPECT_EQ(item->context_command(700), 1);
  EXPECT_EQ(item->context_command(133), 1);
  EXPECT_EQ(item->component_item()->commands, (std::vector<uint32_t>{700, 133}));
  EXPECT_EQ(item->alignment(), ALIGN_HANG) << "the control took command 133";
  EXPECT_EQ(item->context_command(134), 1);
  EXPECT_EQ(item->alignment(), ALIGN_STAND);
}

TEST_F(ItemMenus, PaletteAmbientChangeAndMessagesReachTheControl) {
  CLWEqItem* item = hosted(0);
  const ItemMessage press{0x0201, 1, 0x00140010};
  EXPECT_EQ(item->palette(), nullptr);
  EXPECT_FALSE(item->message(press));
  item->ambient_change();
  ASSERT_EQ(item->create_component("Test.Control"), 1);
  CLWItem* control = item->component_item();
  EXPECT_EQ(item->palette(), nullptr);
  auto* palette = reinterpret_cast<ts_pal*>(uintptr_t{0x1000});
  control->palette = palette;
  EXPECT_EQ(item->palette(), palette);
  control->has_client = false;
  EXPECT_EQ(item->palette(), nullptr) << "no client item, no palette";
  item->ambient_change();
  EXPECT_EQ(control->ambient_changes, (std::vector<int32_t>{-501}));
  EXPECT_FALSE(item->message(press));
  control->handles_messages = true;
  EXPECT_TRUE(item->message(press));
  ASSERT_EQ(control->messages.size(), 2u);
  EXPECT_EQ(control->messages[1].message, 0x0201u);
  EXPECT_EQ(control->messages[1].lparam, 0x00140010);
}

}  // namespace
