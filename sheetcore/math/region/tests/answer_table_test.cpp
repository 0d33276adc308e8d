// Matrix answers shown as a scrolling table: the output table control in the answer's table
// slot, numbering rows and columns from the worksheet's ORIGIN at the region.
#include <gtest/gtest.h>

#include <string>

#include "engine_fixture.h"
#include "sheetcore/archive_file.h"
#include "lwfc/control_interfaces.h"
#include "sheetmath/component_item.h"
#include "sheetmath/eq_item.h"
#include "sheetmath/eq_region.h"
#include "sheetmath/hosted_item.h"
#include "sheetmath/node_kinds.h"
#include "sheetmath/tree.h"
#include "core/core_units.h"
#include "tree_print.h"
#include "tree_text.h"

namespace {

class AnswerTable : public EngineDocTest {
 protected:
  eqRegion* math(int y, const char* text) {
    auto* eq = RegionObj<eqRegion>::create();
    eq->set_expression(tree_text::parse_tree(text));
    eq->setBox(shpBox(0, y, 100, y + 10, 0, y));
    doc->insert_region(eq, 1, true, false);
    return eq;
  }
  // The answer display's table slot: OPHOLDER(control leaf, units); null when there is none.
  static ::tree* table_slot(eqRegion* eq) {
    const ::tree* top = eq->topNode();
    if (top == nullptr || top->right == nullptr || top->right->NTYPE() != nw::OVALUE) return nullptr;
    ::tree* display = top->right->left;
    if (display == nullptr || display->NTYPE() != nw::ODISP) return nullptr;
    ::tree* slot = display->right;
    return slot != nullptr && slot->NTYPE() == nw::OPHOLDER ? slot : nullptr;
  }
  static CLWItem* control_of(eqRegion* eq) {
    ::tree* slot = table_slot(eq);
    if (slot == nullptr || slot->left == nullptr) return nullptr;
    auto* item = dynamic_cast<CLWEqItem*>(GetEqItem(slot->left));
    return item != nullptr ? item->component_item() : nullptr;
  }
  void set_unit_system(int32_t system) {
    void* made = nullptr;
    ASSERT_EQ(doc->engine()->QueryInterface(IBuiltIn::iid, &made), S_OK);
    auto* b = static_cast<IBuiltIn*>(made);
    b->put_UnitSystem(system);
    b->Release();
  }
  // A property as the control itself holds it.
  static std::string control_property(CLWItem* item, const char* name) {
    std::string value;
    void* made = nullptr;
    if (item == nullptr || item->control() == nullptr ||
        FAILED(item->control()->QueryInterface(ILWProperties::iid, &made)))
      return "(none)";
    auto* props = static_cast<ILWProperties*>(made);
    if (FAILED(props->GetProperty(name, &value))) value = "(refused)";
    props->Release();
    return value;
  }
};

constexpr char kTwelveRows[] = "(DEFINE M (MATRIX 12 1 1 2 3 4 5 6 7 8 9 10 11 12))";
constexpr char kTwentyRows[] = "(DEFINE M (MATRIX 20 1 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20))";
constexpr char kTwoRows[] = "(DEFINE M (MATRIX 2 2 1 3 2 4))";

// Twelve rows: a table under the automatic style, its numbers counted from ORIGIN; two rows
// stay a matrix, and a range (which carries the table flag) is a table however short.
TEST_F(AnswerTable, LargeMatricesShowAsATableFromTheirOrigin) {
  for (int origin : {0, 1}) {
    SCOPED_TRACE(origin);
    doc = std::make_unique<docDocument>(true, &framework);
    ASSERT_NE(doc->engine(), nullptr);
    math(20, origin == 0 ? "(DEFINE ORIGIN 0)" : "(DEFINE ORIGIN 1)");
    math(40, kTwelveRows);
    eqRegion* large = math(60, "(COMPUTE (PLUS M 0) _)");
    eqRegion* small = math(80, "(COMPUTE (TIMES (MATRIX 2 2 1 3 2 4) 1) _)");
    math(100, "(DEFINE j (RANGE 1 3))");
    eqRegion* range = math(120, "(COMPUTE (PLUS j 0) _)");
    doc->Recalculate();
    ASSERT_FALSE(large->erron());
    EXPECT_TRUE(large->view_as_table());
    EXPECT_EQ(large->answer_origin(), origin);
    CLWItem* control = control_of(large);
    ASSERT_NE(control, nullptr) << "no table control";
    EXPECT_EQ(control->class_name(), "Loomwork.Inspector2.OCX");
    ASSERT_TRUE(control->hosts_control());
    EXPECT_EQ(control_property(control, "Origin"), std::to_string(origin));
    // The value operand is hidden behind the table.
    const ::tree* display = large->topNode()->right->left;
    ASSERT_NE(display->left, nullptr);
    EXPECT_EQ(display->left->NTYPE(), nw::NULLO);

    EXPECT_FALSE(small->view_as_table());
    EXPECT_EQ(table_slot(small), nullptr);
    EXPECT_TRUE(range->view_as_table());
    EXPECT_NE(control_of(range), nullptr);
  }
}

// A new answer keeps the table's control; an answer that is no longer large goes back to the
// matrix display.
TEST_F(AnswerTable, RecalculationKeepsTheControlUntilTheAnswerShrinks) {
  eqRegion* definition = math(20, kTwelveRows);
  eqRegion* shown = math(40, "(COMPUTE (PLUS M 0) _)");
  doc->Recalculate();
  CLWItem* first = control_of(shown);
  ASSERT_NE(first, nullptr);
  definition->set_expression(tree_text::parse_tree(kTwentyRows));
  definition->UpdateToComputeEngine(doc->engine());
  doc->Recalculate();
  EXPECT_EQ(control_of(shown), first);
  definition->set_expression(tree_text::parse_tree(kTwoRows));
  definition->UpdateToComputeEngine(doc->engine());
  doc->Recalculate();
  EXPECT_FALSE(shown->view_as_table());
  EXPECT_EQ(table_slot(shown), nullptr);
}

// The answer's units stand beside the table in the worksheet's unit system; a unitless table
// keeps a hidden placeholder there, and the units go when the answer loses them.
TEST_F(AnswerTable, UnitsStandBesideTheTableInTheUnitSystem) {
  struct Case {
    int32_t system;
    const char* length;    // 12 rows times ft
    const char* velocity;  // 12 rows times m/s
  };
  const Case cases[] = {{MKS_SYSTEM, "m", "(TIMES m (POWER sec -1))"},
                        {CGS_SYSTEM, "cm", "(TIMES cm (POWER sec -1))"},
                        {USCUST_SYSTEM, "ft", "(TIMES ft (POWER sec -1))"}};
  eqRegion* definition = math(20, kTwelveRows);
  eqRegion* length = math(40, "(COMPUTE (TIMES M ft) _)");
  eqRegion* velocity = math(60, "(COMPUTE (DIVIDE (TIMES M m) sec) _)");
  eqRegion* plain = math(80, "(COMPUTE (PLUS M 0) _)");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.length);
    set_unit_system(c.system);
    doc->Recalculate();
    for (auto [eq, unit] : {std::pair{length, c.length}, std::pair{velocity, c.velocity}}) {
      SCOPED_TRACE(unit);
      ASSERT_FALSE(eq->erron()) << text_of(eq);
      ASSERT_TRUE(eq->view_as_table());
      const ::tree* slot = table_slot(eq);
      ASSERT_NE(slot, nullptr);
      ASSERT_NE(slot->right, nullptr);
      EXPECT_EQ(print_tree(slot->right), unit);
      EXPECT_FALSE(slot->right->tstAttr(nattr::HIDDEN)) << "units hidden beside the table";
      EXPECT_NE(control_of(eq), nullptr);
    }
    const ::tree* unitless = table_slot(plain);
    ASSERT_NE(unitless, nullptr);
    ASSERT_NE(unitless->right, nullptr);
    EXPECT_EQ(unitless->right->NTYPE(), nw::NULLO);
    EXPECT_TRUE(unitless->right->tstAttr(nattr::HIDDEN));
  }
  // The answer loses its units: the placeholder comes back, hidden.
  length->set_expression(tree_text::parse_tree("(COMPUTE (TIMES M 2) _)"));
  length->UpdateToComputeEngine(doc->engine());
  definition->Update();
  doc->Recalculate();
  const ::tree* slot = table_slot(length);
  ASSERT_NE(slot, nullptr);
  EXPECT_EQ(slot->right->NTYPE(), nw::NULLO);
  EXPECT_TRUE(slot->right->tstAttr(nattr::HIDDEN));
}

// The bytes of a file from a place on: 32-bit integers, 16-bit schemas and class names as the
// record notation stores them (a count whose first byte's top bits give the bytes that follow).
struct RecordWalk {
  const std::string& bytes;
  size_t at;
  uint32_t take(int n) {
    uint32_t v = 0;
    for (int k = 0; k < n; ++k) v |= static_cast<uint32_t>(static_cast<uint8_t>(bytes.at(at++))) << (8 * k);
    return v;
  }
  std::string name() {
    const auto first = static_cast<uint8_t>(bytes.at(at++));
    uint32_t length = first & 0x3F;
    for (int k = 0; k < first >> 6; ++k) length = length << 8 | static_cast<uint8_t>(bytes.at(at++));
    at += length;
    return bytes.substr(at - length, length);
  }
  // A class record: name, schema, reserved word, index.
  std::string class_record() {
    std::string n = name();
    take(2);
    take(4);
    take(4);
    return n;
  }
};

// The table's control is stored as the file format stores a component's item: a
// "CLWComboItem" record (its base "CLWItem" described after it) whose body is one block, a
// 32-bit length and that many bytes that begin with the item's x, y, width and height; the
// equation item's alignment follows the block. The worksheet reads back and shows its table.
TEST_F(AnswerTable, TheTablesControlIsStoredAsOneBlockOfItsItemRecord) {
  math(20, "(DEFINE j (RANGE 1 3))");
  eqRegion* range = math(40, "(COMPUTE (PLUS j 0) _)");
  doc->Recalculate();
  CLWItem* control = control_of(range);
  ASSERT_NE(control, nullptr);
  std::unique_ptr<ItsFile> file(ItsFile::NewMemoryFile());
  doc->write(*file, nullptr, 31000);  // not enciphered
  std::string bytes(file->Length(), '\0');
  file->Rewind();
  ASSERT_EQ(file->Read(bytes.data(), static_cast<uint32_t>(bytes.size()), "test"), bytes.size());
  const std::string name = "CLWComboItem";
  const size_t at = bytes.find(std::string(1, static_cast<char>(name.size())) + name);
  ASSERT_NE(at, std::string::npos);
  RecordWalk walk{bytes, at};
  EXPECT_EQ(walk.class_record(), "CLWComboItem");
  EXPECT_EQ(walk.class_record(), "CLWItem");
  const uint32_t length = walk.take(4);
  const size_t block = walk.at;
  ASSERT_LE(block + length + 4, bytes.size());
  walk.take(4);
  walk.take(4);
  EXPECT_EQ(static_cast<int32_t>(walk.take(4)), control->size().x);
  EXPECT_EQ(static_cast<int32_t>(walk.take(4)), control->size().y);
  walk.at = block + length;
  EXPECT_EQ(static_cast<int32_t>(walk.take(4)), 3) << "the alignment of a table below its expression";

  file->Rewind();
  doc = std::make_unique<docDocument>(true, &framework);
  doc->read(*file, nullptr);
  eqRegion* read = nullptr;
  for (docRegion* r = doc->first_region(); r != nullptr; r = docDocument::next_region(r))
    if (eqRegion* eq = r->castToEq(); eq != nullptr && eq->topNode()->NTYPE() == nw::COMPUTE) read = eq;
  ASSERT_NE(read, nullptr);
  doc->Recalculate();
  CLWItem* read_control = control_of(read);
  ASSERT_NE(read_control, nullptr);
  EXPECT_EQ(read_control->class_name(), "Loomwork.Inspector2.OCX");
  EXPECT_TRUE(read_control->hosts_control());
}

}  // namespace
