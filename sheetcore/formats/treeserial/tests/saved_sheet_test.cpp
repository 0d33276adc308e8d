// A worksheet of equations calculated by the real engine, saved region by region in every
// generation the writer offers and read into the document again: every equation calculates
// to the answer it showed before.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine_fixture.h"
#include "serial_fixture.h"
#include "sheetcore/class_catalogue.h"
#include "sheetmath/eq_region.h"
#include "tree_print.h"
#include "tree_text.h"

namespace {

const char* const kSheet[] = {
    "(DEFINE x 2)",
    "(COMPUTE (PLUS x 1) _)",
    "(DEFINE (PAIR f (PARENS - t)) (PLUS t 1))",
    "(COMPUTE (PAIR f (PARENS - 3)) _)",
    "(COMPUTE (TIMES 3 ft) m)",
    "(COMPUTE (TIMES (MATRIX 2 2 1 3 2 4) x) _)",
    "(DEFINE (PAIR g (PARENS - u)) (PROGRAM (PROGRAM (IFTHEN 1 (LTHAN u 0)) (IFTHEN 2 (LTHAN u 10))) (ELSE - 3)))",
    "(COMPUTE (PAIR g (PARENS - 5)) _)",
    "(COMPUTE (IDIVIDE 7 2) _)",
    "(COMPUTE (INTEGRAL (SEQUENCE 0 1) (TIMES t t) t) _)",
};

class SavedSheet : public EngineDocTest {
 protected:
  void SetUp() override {
    EngineDocTest::SetUp();
    if (HasFatalFailure()) return;
    int y = 40;
    for (const char* row : kSheet) {
      auto* eq = RegionObj<eqRegion>::create();
      eq->set_expression(tree_text::parse_tree(row));
      eq->setBox(shpBox(0, y, 100, y + 10, 0, y));
      doc->insert_region(eq, 1, true, false);
      y += 40;
    }
    doc->Recalculate();
  }

  std::vector<std::string> answers() const {
    std::vector<std::string> out;
    for (docRegion* r = doc->first_region(); r != nullptr; r = docDocument::next_region(r)) {
      const tree* top = r->castToEq() != nullptr ? r->castToEq()->topNode() : nullptr;
      const tree* ovalue = top != nullptr ? top->right : nullptr;
      const tree* display = ovalue != nullptr && ovalue->NTYPE() == nw::OVALUE ? ovalue->left : nullptr;
      out.push_back(display != nullptr && display->NTYPE() == nw::ODISP ? print_tree(display->left) : "-");
    }
    return out;
  }
};

TEST_F(SavedSheet, EquationsReadBackCalculateToTheSameAnswers) {
  const std::vector<std::string> before = answers();
  ASSERT_EQ(before[1], "3");
  for (uint16_t g : kWriterGenerations) {
    SCOPED_TRACE(g);
    const Bytes bytes = write_with(g, [&](tsArchive& ar) {
      for (docRegion* r = doc->first_region(); r != nullptr; r = docDocument::next_region(r))
        ar << static_cast<const tsObject*>(r);
    });
    doc->delete_regions();
    read_with(bytes, [&](tsArchive& ar) {
      for (size_t i = 0; i < std::size(kSheet); ++i)
        doc->insert_region(static_cast<docRegion*>(ar.ReadObject(&docRegion::tsclassdocRegion)), 0, true, false);
    });
    doc->Recalculate();
    EXPECT_EQ(answers(), before);
  }
}

}  // namespace
