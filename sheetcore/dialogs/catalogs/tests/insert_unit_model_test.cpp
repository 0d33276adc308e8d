#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <set>
#include <string>

#include "display/units_class.h"
#include "layout_fixture.h"
#include "platform/message_texts.h"
#include "sheet_testing/worksheet_fixture.h"
#include "sheetcore/document.h"
#include "sheetcore/tessary_doc.h"
#include "sheetdialogs/insert_unit_model.h"
#include "sheetdialogs/unit_catalogue.h"
#include "sheetmath/eq_region.h"
#include "tree_print.h"

namespace {

// A worksheet with its own engine in SI units; its equations are the real editor's.
class InsertUnit : public sheet_testing::WorksheetFixture<HeadlessApplicationHost, LayoutTest> {
 protected:
  void SetUp() override {
    WorksheetFixture::SetUp();
    if (HasFatalFailure()) return;
    doc->tsUNITS_CMD("4");
    doc->set_cursor({64, 96});
  }
  void TearDown() override {
    doc.reset();
    release_units_class_instance();
    WorksheetFixture::TearDown();
  }
  std::string tree_at_cursor() {
    auto* eq = dynamic_cast<eqRegion*>(doc->current_region());
    return eq != nullptr ? print_tree(eq->expression()) : "no equation";
  }

  // A catalogue read from a units file holding `xml`.
  static UnitCatalogue catalogue_of(const char* xml) {
    const std::string path = ::testing::TempDir() + "/insert_unit_EN.xml";
    FILE* f = std::fopen(path.c_str(), "w");
    EXPECT_NE(f, nullptr);
    if (f != nullptr) {
      std::fputs(xml, f);
      std::fclose(f);
    }
    UnitCatalogue read({path});
    std::remove(path.c_str());
    return read;
  }
  // Selects the dimension Length; false when the list has none.
  static bool select_length(InsertUnitModel& model) {
    const auto& dims = model.dimensions();
    const auto length = std::find(dims.begin(), dims.end(), "Length");
    if (length == dims.end()) return false;
    model.select_dimension(static_cast<int>(length - dims.begin()));
    return true;
  }

  UnitCatalogue catalogue{{}};
};

// The lists together hold every unit the engine numbers in the worksheet's unit system.
TEST_F(InsertUnit, ListsEveryUnitOfTheWorksheetsUnitSystem) {
  units_class& units = *units_class_instance();
  InsertUnitModel model(units, catalogue);
  model.sync(doc.get());
  EXPECT_EQ(model.shown_system(), 4);
  EXPECT_EQ(model.caption(), "Unit_SI");
  ASSERT_GT(model.dimensions().size(), 10u);
  std::set<std::string> listed;
  for (int d = 0; d < static_cast<int>(model.dimensions().size()); ++d) {
    model.select_dimension(d);
    listed.insert(model.units().begin(), model.units().end());
  }
  std::set<std::string> engine;
  units.set_unit_system(4);
  for (int n = 0; n < 100000; ++n) {
    const std::string name = units.get_unit_string_from_number(n);
    if (name.empty() && n > 0) break;
    if (!name.empty()) engine.insert(name);
  }
  ASSERT_GT(engine.size(), 20u);
  EXPECT_EQ(listed, engine);
}

TEST_F(InsertUnit, AWorksheetWithoutUnitsOffersNothing) {
  doc->tsUNITS_CMD("0");
  InsertUnitModel model(*units_class_instance(), catalogue);
  model.sync(doc.get());
  EXPECT_EQ(model.caption(), "Unit_None");
  EXPECT_TRUE(model.dimensions().empty());
  EXPECT_TRUE(model.units().empty());
  EXPECT_FALSE(model.lists_enabled());
  EXPECT_FALSE(model.insert_enabled());
  EXPECT_FALSE(model.ok_is_default());
  // Switching the worksheet to SI refills both lists at the next synchronisation.
  doc->tsUNITS_CMD("4");
  model.sync(doc.get());
  EXPECT_EQ(model.caption(), "Unit_SI");
  EXPECT_FALSE(model.dimensions().empty());
  model.sync(nullptr);
  EXPECT_EQ(model.caption(), "Unit_None");
  EXPECT_TRUE(model.dimensions().empty());
  EXPECT_FALSE(model.lists_enabled());
}

// Choosing a dimension selects its default unit; Insert puts that unit into a new equation
// at the cursor through the real editor, and the button then offers to replace it.
TEST_F(InsertUnit, ChoosingADimensionAndInsertingItsDefaultUnit) {
  units_class& units = *units_class_instance();
  InsertUnitModel model(units, catalogue);
  model.sync(doc.get());
  ASSERT_TRUE(model.lists_enabled());
  const int energy = 10;
  model.select_dimension(position_of_dimension(energy, "EN"));
  ASSERT_GE(model.unit(), 0);
  const std::string chosen = model.units()[model.unit()];
  // The engine's default unit of the dimension; none (0) selects the first entry.
  const int fallback = units.get_default_unit_dim(energy, 0);
  if (fallback == 0) EXPECT_EQ(model.unit(), 0);
  else EXPECT_EQ(model.selected_unit_number(), fallback);
  EXPECT_TRUE(model.insert_enabled());
  EXPECT_TRUE(model.ok_is_default());
  EXPECT_STREQ(model.insert_text_key(), "InsButton");
  EXPECT_TRUE(model.insert());
  EXPECT_EQ(tree_at_cursor(), chosen);
  // The cursor now stands on that unit: its dimension and the unit are selected.
  EXPECT_EQ(model.selected_dimension_number(), energy);
  EXPECT_EQ(model.units()[model.unit()], chosen);
  EXPECT_STREQ(model.insert_text_key(), "RepButton");
}

// A unit the catalogue describes is listed by its description, which still stands for it.
TEST_F(InsertUnit, DescribedUnitsAreListedByTheirDescription) {
  const UnitCatalogue described = catalogue_of("<UNITS><U><NAME>m</NAME><DESCRIPTION>metre: length</DESCRIPTION></U></UNITS>");
  units_class& units = *units_class_instance();
  InsertUnitModel model(units, described);
  model.sync(doc.get());
  ASSERT_TRUE(select_length(model));
  const auto& texts = model.units();
  const auto at = std::find(texts.begin(), texts.end(), "metre: length");
  ASSERT_NE(at, texts.end());
  EXPECT_EQ(std::find(texts.begin(), texts.end(), "m"), texts.end());
  model.select_unit(static_cast<int>(at - texts.begin()));
  EXPECT_EQ(model.selected_unit_number(), units.get_unit_number_of_string("m"));
  EXPECT_TRUE(model.insert());
  EXPECT_EQ(tree_at_cursor(), "m");
}

// The details name the unit, its description, what it measures and that dimension's own unit in
// the worksheet's unit system, for described units and undescribed ones alike.
TEST_F(InsertUnit, DetailsTellWhatTheSelectedUnitMeasures) {
  const UnitCatalogue described = catalogue_of("<UNITS><U><NAME>ft</NAME><DESCRIPTION>foot: length</DESCRIPTION></U></UNITS>");
  units_class& units = *units_class_instance();
  InsertUnitModel model(units, described);
  model.sync(doc.get());
  EXPECT_FALSE(model.selected_unit_details()) << "nothing selected yet";
  ASSERT_TRUE(select_length(model));
  const struct {
    const char* listed;
    const char* name;
    const char* description;
  } cases[] = {{"foot: length", "ft", "foot: length"}, {"mm", "mm", ""}};
  for (const auto& c : cases) {
    const auto& texts = model.units();
    const auto at = std::find(texts.begin(), texts.end(), c.listed);
    ASSERT_NE(at, texts.end()) << c.listed;
    model.select_unit(static_cast<int>(at - texts.begin()));
    const std::optional<UnitDetails> details = model.selected_unit_details();
    ASSERT_TRUE(details) << c.listed;
    EXPECT_EQ(details->name, c.name);
    EXPECT_EQ(details->description, c.description);
    EXPECT_EQ(details->dimension, "Length");
    EXPECT_EQ(details->system_unit, "m") << "SI measures length in metres";
  }
}

TEST_F(InsertUnit, NoInsertionInALockedArea) {
  doc->locked_areas().lock(doc->locked_areas().add_area({0, 80}, {8000, 120}), "pw", 0);
  InsertUnitModel model(*units_class_instance(), catalogue);
  model.sync(doc.get());
  model.select_dimension(1);
  EXPECT_TRUE(model.lists_enabled());
  EXPECT_FALSE(model.insert_enabled());
  EXPECT_FALSE(model.ok_is_default());
}

TEST(InsertUnitDimensions, PositionsOfTheSortedLists) {
  const struct {
    const char* language;
    int position, dimension;
  } cases[] = {{"FR", 4, 5}, {"FR", 25, 4}, {"DE", 1, 2}, {"DE", 30, 3}, {"EN", 7, 7}, {"de", 1, 1}};
  for (const auto& c : cases) {
    EXPECT_EQ(dimension_of_position(c.position, c.language), c.dimension) << c.language << c.position;
    EXPECT_EQ(position_of_dimension(c.dimension, c.language), c.position) << c.language << c.dimension;
  }
  for (int d = 0; d < 32; ++d) EXPECT_EQ(dimension_of_position(position_of_dimension(d, "DE"), "DE"), d);
}

TEST(InsertUnitCaptions, KeysOfTheUnitSystems) {
  const char* keys[] = {"Unit_None", "Unit_MKS", "Unit_CGS", "Unit_US", "Unit_SI", "Unit_None"};
  for (int s = 0; s <= 5; ++s) {
    EXPECT_STREQ(unit_system_caption_key(s), keys[s]);
    EXPECT_TRUE(InTable(keys[s])) << keys[s];
  }
}

}  // namespace
