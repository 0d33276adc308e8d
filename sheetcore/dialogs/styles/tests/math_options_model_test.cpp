#include <gtest/gtest.h>

#include <memory>

#include "display/dim_format.h"
#include "docfile/document_body.h"
#include "sheetcore/application_host.h"
#include "sheetcore/document.h"
#include "sheetcore/tessary_doc.h"
#include "sheetdialogs/insert_unit_model.h"
#include "sheetdialogs/math_options_model.h"

namespace {

class MathOptions : public ::testing::Test {
 protected:
  void SetUp() override {
    doc = std::make_unique<docDocument>(true, &framework);
    ASSERT_NE(doc->engine(), nullptr);
  }
  HeadlessApplicationHost host;
  ScopedApplicationHost attached{host};
  CTessaryDoc framework;
  std::unique_ptr<docDocument> doc;
};

TEST_F(MathOptions, ReadsTheEngineAndWritesEveryPageOnOk) {
  doc->tsUNITS_CMD("4");
  MathOptionsModel m(*doc);
  ASSERT_TRUE(m.has_engine_values());
  EXPECT_DOUBLE_EQ(m.variables.tol, 0.001);
  EXPECT_EQ(m.unit_system, 0);  // SI
  EXPECT_TRUE(m.si_dimension_page());
  EXPECT_TRUE(m.automatic);
  m.variables.tol = 0.25;
  m.variables.origin = 1;
  m.variables.seed = 7;
  m.unit_system = 2;  // CGS
  m.automatic = false;
  m.display.multiplication = 1;
  m.display.define_is_equals = true;
  m.display_dimensions = true;
  m.dimension_names[0] = "  heavy stuff ";
  m.dimension_names[1] = "   ";
  const std::string old_length = doc->settings().dims.get_dimension_name(1);
  EXPECT_FALSE(m.si_dimension_page());
  EXPECT_EQ(m.ok(), "");

  MathOptionsModel again(*doc);
  EXPECT_DOUBLE_EQ(again.variables.tol, 0.25);
  EXPECT_EQ(again.variables.origin, 1);
  EXPECT_EQ(again.variables.seed, 7);
  EXPECT_EQ(worksheet_unit_system(*doc), 2);
  EXPECT_EQ(again.unit_system, 2);
  EXPECT_FALSE(again.automatic);
  EXPECT_TRUE(doc->get_inhibit());
  EXPECT_EQ(doc->MultStyle(), 4);
  EXPECT_TRUE(doc->DefineIsEquals());
  EXPECT_EQ(doc->settings().dims.get_display_dim(), 1);
  EXPECT_STREQ(doc->settings().dims.get_dimension_name(0), "heavystuff");
  EXPECT_EQ(doc->settings().dims.get_dimension_name(1), old_length);  // a blank name changes nothing
}

TEST_F(MathOptions, ExactEqualityReachesTheEngineAndIsReadBack) {
  MathOptionsModel m(*doc);
  EXPECT_FALSE(m.exact_equality);
  EXPECT_EQ(m.ok(), "");
  EXPECT_FALSE(exact_equality(*doc)) << "unchanged";
  m.exact_equality = true;
  EXPECT_EQ(m.ok(), "");
  EXPECT_TRUE(exact_equality(*doc));
  EXPECT_TRUE(MathOptionsModel(*doc).exact_equality) << "read back from the engine";
  MathOptionsModel off(*doc);
  off.exact_equality = false;
  EXPECT_EQ(off.ok(), "");
  EXPECT_FALSE(exact_equality(*doc));
}

TEST_F(MathOptions, ARefusedValueWritesNothingAndDefaultsOnlyChangeTheFields) {
  const struct {
    void (*set)(BuiltInVariables&);
    const char* prompt;
  } cases[] = {
      {[](BuiltInVariables& v) { v.tol = 1.5; }, "Please enter a number between 0 and 1."},
      {[](BuiltInVariables& v) { v.ctol = -0.1; }, "Please enter a number between 0 and 1."},
      {[](BuiltInVariables& v) { v.origin = 16000001; }, "Please enter an integer between -16000000 and 16000000."},
      {[](BuiltInVariables& v) { v.prn_col_width = 0; }, "Please enter an integer between 1 and 132."},
      {[](BuiltInVariables& v) { v.prn_precision = 17; }, "Please enter an integer between 1 and 16."},
      {[](BuiltInVariables& v) { v.seed = 0; }, "Please enter an integer between 1 and 2147483647."},
  };
  for (const auto& c : cases) {
    MathOptionsModel m(*doc);
    m.display.define_is_equals = true;
    c.set(m.variables);
    EXPECT_EQ(m.ok(), c.prompt);
    EXPECT_FALSE(doc->DefineIsEquals());
  }
  MathOptionsModel m(*doc);
  m.variables.tol = 0.5;
  m.restore_variable_defaults();
  EXPECT_DOUBLE_EQ(m.variables.tol, 0.001);
  EXPECT_EQ(m.variables.prn_col_width, 8);
}

TEST(MathOptionsLists, MultiplicationCodesAndUnitSystems) {
  const struct {
    int position;
    long code;
  } codes[] = {{0, 1}, {1, 4}, {2, 7}, {3, 6}, {4, 5}, {5, 3}, {6, 2}};
  for (const auto& c : codes) {
    EXPECT_EQ(multiplication_code(c.position), c.code);
    if (c.code != 1) {
      EXPECT_EQ(multiplication_position(c.code), c.position);
    }
  }
  EXPECT_EQ(multiplication_position(1), 0);
  EXPECT_EQ(multiplication_position(9), 0);
  const int32_t systems[] = {4, 1, 2, 3, 0};
  for (int p = 0; p < 5; ++p) {
    EXPECT_EQ(unit_system_of_position(p), systems[p]);
    EXPECT_EQ(unit_system_position(systems[p]), p);
  }
  EXPECT_EQ(unit_system_position(17), 4);
  EXPECT_EQ(cleaned_dimension_name(" a b\tc "), "abc");
  EXPECT_EQ(cleaned_dimension_name(" \t "), "");
}

}  // namespace
