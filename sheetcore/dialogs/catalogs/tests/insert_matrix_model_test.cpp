#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "layout_fixture.h"
#include "platform/message_texts.h"
#include "sheetcore/document.h"
#include "sheetcore/tessary_doc.h"
#include "sheetdialogs/insert_matrix_model.h"
#include "sheetmath/eq_insert.h"
#include "sheetmath/eq_region.h"

namespace {

// A worksheet whose equations are the real editor's, the cursor in free space.
class InsertMatrix : public LayoutTest {
 protected:
  void SetUp() override {
    LayoutTest::SetUp();
    InsertMatrixModel::reset_remembered_size();
    doc->set_cursor({64, 96});
  }
  eqRegion* equation() { return doc->current_region() != nullptr ? doc->current_region()->castToEq() : nullptr; }
  // Rows and columns of the matrix at the cursor; {0, 0} outside one.
  std::pair<int, int> size_at_cursor() {
    eqRegion* eq = equation();
    if (eq == nullptr || eq->currently_in_matrix() == 0) return {0, 0};
    int rows = 1, columns = 1;
    // The largest deletion the matrix allows tells its size from the first element.
    for (int r = 1; r <= 100; ++r)
      if (matrix_delete_allowed(eq->getCurrentNode(), -r, 0)) rows = r + 1;
    for (int c = 1; c <= 100; ++c)
      if (matrix_delete_allowed(eq->getCurrentNode(), 0, -c)) columns = c + 1;
    return {rows, columns};
  }

  CTessaryDoc framework;
  std::unique_ptr<docDocument> doc = std::make_unique<docDocument>(false, &framework);
};

TEST_F(InsertMatrix, NewMatricesOfAllowedSizesOnly) {
  const struct {
    int rows, columns;
    const char* status;
    bool made;
  } cases[] = {{1, 1, "DlgZeroMat", false}, {10, 11, "DlgMatExceed", false}, {1, 2, "", true}, {10, 10, "", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.rows) + "x" + std::to_string(c.columns));
    doc = std::make_unique<docDocument>(false, &framework);
    doc->set_cursor({64, 96});
    InsertMatrixModel m;
    m.rows = c.rows;
    m.columns = c.columns;
    EXPECT_EQ(m.ok(doc.get()), c.made);  // OK closes only after an insertion
    EXPECT_EQ(m.status_key(), c.status);
    EXPECT_EQ(m.beeped(), !c.made);
    if (*c.status != 0) {
      EXPECT_TRUE(InTable(c.status));
    }
    EXPECT_EQ(equation() != nullptr, c.made);
  }
  // The next dialog starts with the last size made.
  EXPECT_EQ(InsertMatrixModel().rows, 10);
  EXPECT_EQ(InsertMatrixModel().columns, 10);
}

TEST_F(InsertMatrix, RowsAndColumnsGoInAndOutAtTheCursor) {
  InsertMatrixModel m;
  m.rows = 2;
  m.columns = 2;
  ASSERT_TRUE(m.insert(doc.get()));
  ASSERT_EQ(size_at_cursor(), std::make_pair(2, 2));
  EXPECT_TRUE(InsertMatrixModel::buttons_enabled(doc.get()));
  m.rows = 0;
  m.columns = 5;
  EXPECT_TRUE(m.insert(doc.get()));
  EXPECT_EQ(size_at_cursor(), std::make_pair(2, 7));
  m.rows = 13;
  m.columns = 0;
  EXPECT_TRUE(m.insert(doc.get()));  // a refused resize does not count as failed
  EXPECT_EQ(m.status_key(), "DlgMatAdd");
  EXPECT_FALSE(m.beeped());
  EXPECT_EQ(size_at_cursor(), std::make_pair(2, 7));
  m.rows = 0;
  m.columns = 3;
  EXPECT_TRUE(m.remove(doc.get()));
  EXPECT_EQ(size_at_cursor(), std::make_pair(2, 4));
  m.rows = 2;
  m.columns = 0;
  EXPECT_FALSE(m.remove(doc.get()));  // no row would be left
  EXPECT_EQ(m.status_key(), "DlgMatDelete");
  EXPECT_TRUE(m.beeped());
  EXPECT_EQ(size_at_cursor(), std::make_pair(2, 4));
}

TEST_F(InsertMatrix, FieldsOutOfRangeAndLockedSpaceChangeNothing) {
  InsertMatrixModel m;
  m.rows = 101;
  EXPECT_EQ(m.validate(), "Please enter an integer between 0 and 100.");
  EXPECT_FALSE(m.insert(doc.get()));
  EXPECT_FALSE(m.acted_once());
  EXPECT_TRUE(doc->empty());
  doc->locked_areas().lock(doc->locked_areas().add_area({0, 80}, {8000, 120}), "pw", 0);
  EXPECT_FALSE(InsertMatrixModel::buttons_enabled(doc.get()));
  EXPECT_FALSE(InsertMatrixModel::buttons_enabled(nullptr));
}

TEST(LineCount, TheCountStaysWithinTheCappedMaximum) {
  const struct {
    int count, maximum;
    const char* prompt;
  } cases[] = {{1, 100000, ""}, {32767, 100000, ""}, {32768, 100000, "Please enter an integer between 1 and 32767."},
               {0, 10, "Please enter an integer between 1 and 10."}, {10, 10, ""}};
  for (const auto& c : cases) EXPECT_EQ((LineCountModel{c.count, c.maximum}.validate()), c.prompt) << c.count;
}

}  // namespace
