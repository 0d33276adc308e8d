#include "sheetmath/pasted_values.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "display/numerical_format.h"
#include "display/units_class.h"
#include "sheet_testing/recording_host.h"
#include "sheetcore/application_host.h"
#include "sheetcore/message_boxes.h"
#include "sheetmath/answer_display.h"
#include "sheetmath/tree.h"
#include "sheetmath/tree_factory.h"
#include "sheetmath/tree_text_form.h"
#include "testsupport/collector_test.h"
#include "tree_print.h"
#include "values/embedded.h"

namespace {

class PastedValues : public ts::testing::CollectorTest {
 protected:
  void SetUp() override {
    CollectorTest::SetUp();
    previous_sink_ = attach_application_host(&sink_);
  }
  void TearDown() override {
    attach_application_host(previous_sink_);
    release_units_class_instance();
  }

  // The element at (r, c) of the real plane (column-major).
  static double re(const aMatrix* m, int r, int c) { return m->data.rvp[r + c * m->rows()]; }
  static double im(const aMatrix* m, int r, int c) {
    return m->data.ivp ? m->data.ivp[r + c * m->rows()] : 0.0;
  }
  static const char* string_at(const aMatrix* m, int r, int c) {
    const sAnyval* v = embedded_value(re(m, r, c));
    return v && v->type == Str ? reinterpret_cast<const aString*>(v)->text() : nullptr;
  }

  std::string pasted_tree(const char* text) {
    AnswerDocument doc;
    doc.allocator = gc_;
    tree* t = paste_text_as_value_tree(text, doc, &format_);
    if (!t) return "<null>";
    std::string s = print_tree(t);
    selltree(t);
    return s;
  }

  sheet_testing::OkRecordingHost sink_;
  ApplicationHost* previous_sink_ = nullptr;
  NumericalFormat format_;
};

TEST_F(PastedValues, NumbersInEveryForm) {
  struct Row {
    const char* text;
    double re, im;
  };
  const Row rows[] = {{"3", 3, 0},       {" -2.5e3 ", -2500, 0}, {"1+2i", 1, 2},
                      {"2 - 3*j", 2, -3}, {"3/4", 0.75, 0},       {"1 3/4", 1.75, 0},
                      {"-1 1/2", -1.5, 0}};
  for (const Row& r : rows) {
    aComplex* z = text_to_number_value(r.text, gc_);
    ASSERT_NE(z, nullptr) << r.text;
    EXPECT_EQ(z->type, Num);
    EXPECT_DOUBLE_EQ(z->data.rp, r.re) << r.text;
    EXPECT_DOUBLE_EQ(z->data.ip, r.im) << r.text;
  }
  for (const char* t : {"abc", "", "3 apples", "1\t2", "\"3\""})
    EXPECT_EQ(text_to_number_value(t, gc_), nullptr) << t;
}

TEST_F(PastedValues, StringsLoseSurroundingQuotesOnly) {
  struct Row {
    const char* text;
    const char* value;
  };
  const Row rows[] = {{"\"abc\"", "abc"}, {"abc", "abc"},      {"  \"a b\"  ", "a b"},
                      {"\"abc", "\"abc"},  {"a\"b\"", "a\"b\""}, {"", ""}};
  for (const Row& r : rows) {
    aString* s = text_to_string_value(r.text, gc_);
    ASSERT_NE(s, nullptr) << r.text;
    EXPECT_STREQ(s->text(), r.value) << r.text;
  }
}

TEST_F(PastedValues, WithoutAllocatorNothingIsRead) {
  EXPECT_EQ(text_to_number_value("3", nullptr), nullptr);
  EXPECT_EQ(text_to_string_value("abc", nullptr), nullptr);
  EXPECT_EQ(text_to_table_value("1\t2", nullptr, EmptyCell::zero), nullptr);
  EXPECT_FALSE(text_is_numeric_data("3", nullptr));
  AnswerDocument doc;
  EXPECT_EQ(paste_text_as_value_tree("3", doc, &format_), nullptr);
}

TEST_F(PastedValues, TablesOfNumbers) {
  aMatrix* m = text_to_table_value("1\t2\r\n3\t4\n", gc_, EmptyCell::zero);
  ASSERT_NE(m, nullptr);
  ASSERT_EQ(m->rows(), 2);
  ASSERT_EQ(m->cols(), 2);
  EXPECT_EQ(re(m, 0, 0), 1);
  EXPECT_EQ(re(m, 0, 1), 2);
  EXPECT_EQ(re(m, 1, 0), 3);
  EXPECT_EQ(re(m, 1, 1), 4);
  EXPECT_EQ(m->data.ivp, nullptr) << "no imaginary plane without an imaginary part";
  EXPECT_EQ(m->_flags & MATRIX_HAS_EMBEDDED, 0);

  // An empty cell reads as 0; a short line is filled.
  m = text_to_table_value("1\t\t3\n4", gc_, EmptyCell::zero);
  ASSERT_NE(m, nullptr);
  ASSERT_EQ(m->rows(), 2);
  ASSERT_EQ(m->cols(), 3);
  EXPECT_EQ(re(m, 0, 1), 0);
  EXPECT_FALSE(is_embedded(re(m, 0, 1)));
  EXPECT_EQ(re(m, 0, 2), 3);
  EXPECT_EQ(re(m, 1, 0), 4);
  EXPECT_EQ(re(m, 1, 2), 0);

  // Complex cells fill the imaginary plane, made on the first non-zero part.
  m = text_to_table_value("1\t2+3i", gc_, EmptyCell::zero);
  ASSERT_NE(m, nullptr);
  ASSERT_NE(m->data.ivp, nullptr);
  EXPECT_EQ(re(m, 0, 1), 2);
  EXPECT_EQ(im(m, 0, 1), 3);
  EXPECT_EQ(im(m, 0, 0), 0);

  // A single cell is no table.
  EXPECT_EQ(text_to_table_value("5", gc_, EmptyCell::zero), nullptr);
  EXPECT_EQ(text_to_table_value("5\n", gc_, EmptyCell::zero), nullptr);
}

TEST_F(PastedValues, TextCellsAreHeldEmbedded) {
  aMatrix* m = text_to_table_value("1\tx", gc_, EmptyCell::zero);
  ASSERT_NE(m, nullptr);
  ASSERT_EQ(m->rows(), 1);
  ASSERT_EQ(m->cols(), 2);
  EXPECT_NE(m->_flags & MATRIX_HAS_EMBEDDED, 0);
  EXPECT_EQ(re(m, 0, 0), 1);
  ASSERT_TRUE(is_embedded(re(m, 0, 1)));
  EXPECT_STREQ(string_at(m, 0, 1), "x");

  // With empty cells read as the empty text, they are embedded empty strings.
  m = text_to_table_value("1\t\t\"q\"", gc_, EmptyCell::empty_text);
  ASSERT_NE(m, nullptr);
  EXPECT_STREQ(string_at(m, 0, 1), "");
  EXPECT_STREQ(string_at(m, 0, 2), "q");
}

TEST_F(PastedValues, OutsideNaNsCannotForgeReferences) {
  // A NaN whose bits would read as a value reference.
  const char* forged = "-nan(0xfffffffffffff)";
  ASSERT_TRUE(is_embedded(std::strtod(forged, nullptr))) << "the fixture forges a reference";
  aComplex* z = text_to_number_value(forged, gc_);
  ASSERT_NE(z, nullptr);
  EXPECT_TRUE(std::isnan(z->data.rp));
  EXPECT_FALSE(is_embedded(z->data.rp));
  const std::string table = std::string("1\t") + forged + "\n" + forged + "+" + forged + "i\t2";
  aMatrix* m = text_to_table_value(table.c_str(), gc_, EmptyCell::zero);
  ASSERT_NE(m, nullptr);
  for (int r = 0; r < m->rows(); ++r)
    for (int c = 0; c < m->cols(); ++c) {
      const double e = re(m, r, c);
      EXPECT_TRUE(!is_embedded(e) || embedded_value(e)->type == Str) << r << "," << c;
    }
}

TEST_F(PastedValues, TablesPastTheArrayLimitAreRefusedBeforeAllocation) {
  // 4097 x 4097 cells from about 8 kB of text: past the engine's 16 Mi elements.
  std::string text(4096, '\t');
  text += std::string(4096, '\n');
  bool too_large = false;
  EXPECT_EQ(text_to_table_value(text.c_str(), gc_, EmptyCell::zero, &too_large), nullptr);
  EXPECT_TRUE(too_large);
  // Rows times columns past 32 bits.
  std::string huge(70000, '\t');
  huge += std::string(70000, '\n');
  huge += "x";
  EXPECT_EQ(text_to_table_value(huge.c_str(), gc_, EmptyCell::zero, &too_large), nullptr);
  EXPECT_TRUE(too_large);
  EXPECT_EQ(pasted_tree(huge.c_str()), "<null>");
  ASSERT_EQ(sink_.boxes.size(), 1u);
  EXPECT_EQ(sink_.boxes[0].text, "Matrix too large");
}

TEST_F(PastedValues, MatricesOfNumbersRoundTripThroughTheirTextForm) {
  const std::vector<std::string> tables = {"1\t2\n3\t4", "1.5\t-2\t1e-300", "7\n8\n9",
                                           "1+2i\t3\n0\t-4.25"};
  for (const std::string& text : tables) {
    aMatrix* m = text_to_table_value(text.c_str(), gc_, EmptyCell::zero);
    ASSERT_NE(m, nullptr) << text;
    AnswerDocument doc;
    doc.allocator = gc_;
    format_.SetDisplayPrecision(15);
    format_.SetZeroTol(307);
    const bovStruct shown = build_ovalue_answer(reinterpret_cast<Anyval*>(m), doc, &format_);
    ASSERT_EQ(shown.text, nullptr);
    auto form = tree_text_form(shown.node);
    selltree(shown.node);
    ASSERT_TRUE(form) << text;
    aMatrix* back = text_to_table_value(form.get(), gc_, EmptyCell::zero);
    ASSERT_NE(back, nullptr) << form.get();
    ASSERT_EQ(back->rows(), m->rows());
    ASSERT_EQ(back->cols(), m->cols());
    for (int r = 0; r < m->rows(); ++r)
      for (int c = 0; c < m->cols(); ++c) {
        EXPECT_DOUBLE_EQ(re(back, r, c), re(m, r, c)) << text << " as " << form.get();
        EXPECT_DOUBLE_EQ(im(back, r, c), im(m, r, c)) << text << " as " << form.get();
      }
  }
}

TEST_F(PastedValues, NumericDataTest) {
  EXPECT_TRUE(text_is_numeric_data("3", gc_));
  EXPECT_TRUE(text_is_numeric_data("abc\t3", gc_));
  EXPECT_TRUE(text_is_numeric_data("1\t\t", gc_));
  EXPECT_FALSE(text_is_numeric_data("abc\tdef", gc_));
  EXPECT_FALSE(text_is_numeric_data("abc", gc_));
  EXPECT_FALSE(text_is_numeric_data("\t", gc_)) << "empty cells are empty texts here";
}

TEST_F(PastedValues, PasteShowsTheValue) {
  EXPECT_EQ(pasted_tree("3"), "3");
  EXPECT_EQ(pasted_tree("\"abc\""), "\"abc\"");
  EXPECT_EQ(pasted_tree("1\t2\n3\t4"), "(PARENS - [1 3 2 4])");  // elements column by column
  EXPECT_EQ(pasted_tree("1 3/4"), "1.75");
  EXPECT_TRUE(sink_.boxes.empty());
}

TEST_F(PastedValues, TablesTooLargeToShowAreReported) {
  std::string text;
  for (int r = 0; r < 40; ++r) {
    for (int c = 0; c < 40; ++c) text += (c ? "\t" : "") + std::to_string(r * 40 + c);
    text += '\n';
  }
  EXPECT_EQ(pasted_tree(text.c_str()), "<null>");
  ASSERT_EQ(sink_.boxes.size(), 1u);
  EXPECT_EQ(sink_.boxes[0].text, "Matrix too large");
}

}  // namespace
