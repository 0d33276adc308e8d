// Optimised definitions: the request that asks the engine for the optimised form, the
// worksheet that keeps the form handed back, and the popup channel that shows it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine_fixture.h"
#include "sheetcore/archive_file.h"
#include "sheetmath/eq_region.h"
#include "sheetmath/node_kinds.h"
#include "sheetmath/optimized_result.h"
#include "sheetmath/tree.h"
#include "tree_print.h"
#include "tree_text.h"
#include "valuehelpers/value_kinds.h"

namespace {

struct RecordingListener final : OptimizedResultListener {
  void show_optimized_result(const OptimizedResultPopup& popup) override { shown.push_back(popup); }
  void close_optimized_result() override { ++closed; }
  std::vector<OptimizedResultPopup> shown;
  int closed = 0;
};

struct ThrowingListener final : OptimizedResultListener {
  void show_optimized_result(const OptimizedResultPopup&) override { throw 1; }
  void close_optimized_result() override { throw 1; }
};

class OptimizedResult : public EngineDocTest {
 protected:
  void SetUp() override {
    EngineDocTest::SetUp();
    reset_optimized_result_popup();
    connect_optimized_result_listener(&listener);
  }
  void TearDown() override {
    reset_optimized_result_popup();
    EngineDocTest::TearDown();
  }
  eqRegion* math(int y, const char* text, bool optimise) {
    auto* eq = RegionObj<eqRegion>::create();
    eq->set_expression(tree_text::parse_tree(text));
    if (optimise) eq->set_optimization_flags(eqRegion::OPT_CAN | eqRegion::OPT_REQUESTED);
    eq->setBox(shpBox(0, y, 100, y + 10, 0, y));
    doc->insert_region(eq, 1, true, false);
    return eq;
  }
  Anyval* value(const char* text) { return anyval_format(doc->allocator(), text); }
  // The one equation of the result worksheet, printed.
  static std::string result_tree(const docDocument* sheet) {
    if (sheet == nullptr) return "(no worksheet)";
    auto* first = dynamic_cast<eqRegion*>(const_cast<docDocument*>(sheet)->first_region());
    if (first == nullptr || first != sheet->last_region()) return "(not one equation)";
    return print_tree(first->topNode());
  }
  // A worksheet read back from file bytes.
  static std::unique_ptr<docDocument> read_back(const std::vector<uint8_t>& bytes) {
    std::unique_ptr<ItsFile> file(ItsFile::NewMemoryFile());
    file->Write(bytes.data(), static_cast<uint32_t>(bytes.size()), "test");
    file->Rewind();
    auto sheet = std::make_unique<docDocument>(false, nullptr);
    sheet->read(*file, nullptr);
    return sheet;
  }
  RecordingListener listener;
};

// What goes to the engine: a definition's right side paired with the region's component and
// marked for optimisation; refused definitions go as they are with the choice kept; anything
// else goes as it is and turns the choice off.
TEST_F(OptimizedResult, DefinitionsAreSentPairedWithTheRegionsComponent) {
  struct Case {
    const char* tree;
    int kind;              // of the request sent
    bool optimised;        // marked for optimisation
    bool choice_kept;      // the region still asks for optimisation
  };
  const Case cases[] = {
      {"(DEFINE (PAIR f (PARENS - x)) (TIMES x 2))", _Define, true, true},
      {"(GLOBEQ g (PLUS 2 3))", _Eval, true, true},
      {"(DEFINE y (PLUS in0 1))", _Eval, false, true},
      {"(DEFINE y (PLUS (PAIR NotifyIntermediate (PARENS - 1)) 1))", _Eval, false, true},
      {"(DEFINE y (PAIR Find (PARENS - x)))", _Eval, false, true},
      {"(COMPUTE (PLUS 1 2) _)", _Eval, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tree);
    eqRegion* eq = math(20, c.tree, true);
    ceComputeRequest* request = eq->generate_request(doc->allocator());
    ASSERT_NE(request, nullptr);
    EXPECT_EQ(request->_compute_request_type, c.kind);
    EXPECT_EQ(request->_should_optimize != 0, c.optimised);
    EXPECT_EQ(eq->should_optimize(), c.choice_kept);
    if (!c.optimised) continue;
    const sAnyval* right = nullptr;
    if (c.kind == _Define) {
      right = request->_defn->_source_value;
      EXPECT_STREQ(identifier_name(request->_defn->_lhs), "f");
    } else {
      // (-GLOBEQ g (right . component))
      const sCons* cells = reinterpret_cast<const sList*>(request->_anyval)->_list;
      ASSERT_NE(cells, nullptr);
      EXPECT_STREQ(identifier_name(cells->_hd), "-GLOBEQ");
      right = cells->_tl->_tl->_hd;
    }
    ASSERT_NE(right, nullptr);
    ASSERT_EQ(right->type, APair);
    const sAnyval* component = reinterpret_cast<const sPair*>(right)->_second;
    ASSERT_NE(component, nullptr);
    EXPECT_EQ(component->type, Component);
    EXPECT_EQ(reinterpret_cast<const sComponent*>(component)->data, eq->component_face());
  }
}

// The form the engine hands back is kept as a definition of the left side sent, a function
// with its parameters; no form keeps nothing.
TEST_F(OptimizedResult, TheFormHandedBackIsKeptAsADefinition) {
  eqRegion* f = math(20, "(DEFINE (PAIR f (PARENS - x)) (PLUS x x))", true);
  eqRegion* a = math(60, "(DEFINE a (PLUS 2 3))", true);
  ASSERT_NE(f->generate_request(doc->allocator()), nullptr);
  ASSERT_NE(a->generate_request(doc->allocator()), nullptr);
  f->put_in_popup(value("(-lambda (x) (-mult 2 x))"));
  a->put_in_popup(value("5"));
  EXPECT_EQ(result_tree(f->optimized_result()), "(DEFINE (PAIR f (PARENS - x)) (TIMES 2 x))");
  EXPECT_EQ(result_tree(a->optimized_result()), "(DEFINE a 5)");
  EXPECT_TRUE(f->is_optimized());
  a->put_in_popup(nullptr);
  EXPECT_EQ(a->optimized_result(), nullptr);
  EXPECT_FALSE(a->is_optimized());
  // The result stands near the top-left corner of its worksheet.
  auto* shown = f->optimized_result()->first_region();
  EXPECT_EQ(shown->getBox().left(), 24);
  EXPECT_EQ(shown->getBox().top(), 24);
  EXPECT_GT(shown->getBox().width(), 0);
  // A new request drops the old form.
  f->set_expression(tree_text::parse_tree("(DEFINE (PAIR f (PARENS - x)) (PLUS x 1))"));
  ASSERT_NE(f->generate_request(doc->allocator()), nullptr);
  EXPECT_EQ(f->optimized_result(), nullptr);
  EXPECT_FALSE(f->is_optimized());
}

// The popup: the result worksheet reaches every listener as file bytes that read back as the
// same worksheet; a new form shows at once while the popup is open; closing is heard once.
TEST_F(OptimizedResult, ThePopupShowsTheResultWorksheetUntilClosed) {
  ThrowingListener throwing;
  connect_optimized_result_listener(&throwing);
  connect_optimized_result_listener(&listener);  // once only
  eqRegion* a = math(20, "(DEFINE a (PLUS 2 3))", true);
  eqRegion* b = math(60, "(DEFINE b (PLUS 2 4))", true);
  EXPECT_FALSE(a->show_popup()) << "no result yet";
  ASSERT_NE(a->generate_request(doc->allocator()), nullptr);
  a->put_in_popup(value("5"));
  EXPECT_TRUE(a->show_popup());
  ASSERT_EQ(listener.shown.size(), 1u);
  EXPECT_EQ(listener.shown[0].source, doc.get());
  EXPECT_EQ(optimized_result_popup_source(), a);
  const std::unique_ptr<docDocument> copy = read_back(listener.shown[0].worksheet);
  EXPECT_EQ(result_tree(copy.get()), "(DEFINE a 5)");
  // Open: a new form shows at once; another region's form does not.
  a->put_in_popup(value("5.0"));
  EXPECT_EQ(listener.shown.size(), 2u);
  ASSERT_NE(b->generate_request(doc->allocator()), nullptr);
  b->put_in_popup(value("6"));
  EXPECT_EQ(listener.shown.size(), 2u);
  EXPECT_FALSE(b->destroy_popup());
  EXPECT_EQ(listener.closed, 0);
  EXPECT_TRUE(a->destroy_popup());
  EXPECT_FALSE(a->destroy_popup());
  EXPECT_EQ(listener.closed, 1);
  EXPECT_EQ(optimized_result_popup_source(), nullptr);
  // The windows closed it themselves: a new form no longer opens it.
  EXPECT_TRUE(b->show_popup());
  optimized_result_popup_closed();
  b->put_in_popup(value("6"));
  EXPECT_EQ(listener.shown.size(), 3u);
  disconnect_optimized_result_listener(&throwing);
}

// Sending the equation again, or deleting the region, closes its popup.
TEST_F(OptimizedResult, AnEditOrTheRegionsEndClosesItsPopup) {
  eqRegion* a = math(20, "(DEFINE a (PLUS 2 3))", true);
  ASSERT_NE(a->generate_request(doc->allocator()), nullptr);
  a->put_in_popup(value("5"));
  ASSERT_TRUE(a->show_popup());
  a->set_expression(tree_text::parse_tree("(DEFINE a (PLUS 2 4))"));
  a->UpdateToComputeEngine(doc->engine());
  EXPECT_EQ(listener.closed, 1);
  EXPECT_EQ(optimized_result_popup_source(), nullptr);
  a->put_in_popup(value("6"));
  ASSERT_TRUE(a->show_popup());
  doc->remove_region(a);
  EXPECT_EQ(optimized_result_popup_source(), nullptr);
  EXPECT_EQ(listener.closed, 2);
}

// The context menu's entry shows the popup but counts as not handled.
TEST_F(OptimizedResult, TheMenuEntryShowsThePopup) {
  eqRegion* a = math(20, "(DEFINE a (PLUS 2 3))", true);
  ASSERT_NE(a->generate_request(doc->allocator()), nullptr);
  a->put_in_popup(value("5"));
  EXPECT_EQ(a->DoContextMenuAction(594, shpPoint{-500, -500}), 0);
  EXPECT_EQ(listener.shown.size(), 1u);
}

// The engine's own optimisation reaches the region: a definition asked to be optimised gets a
// result worksheet once calculated, whose definition calculates as the original does.
TEST_F(OptimizedResult, TheEngineHandsBackTheOptimisedForm) {
  eqRegion* f = math(20, "(DEFINE (PAIR f (PARENS - x)) (PLUS (PLUS x x) x))", true);
  eqRegion* shown = math(60, "(COMPUTE (PAIR f (PARENS - 2)) _)", false);
  doc->Recalculate();
  ASSERT_FALSE(f->erron());
  ASSERT_FALSE(shown->erron());
  EXPECT_EQ(text_of(shown), "6");
  ASSERT_NE(f->optimized_result(), nullptr) << "no optimised form came back";
  EXPECT_TRUE(f->is_optimized());
  EXPECT_EQ(result_tree(f->optimized_result()).rfind("(DEFINE (PAIR f (PARENS - x)) ", 0), 0u)
      << result_tree(f->optimized_result());
}

}  // namespace
