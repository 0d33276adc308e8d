#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "catalogue_files_fixture.h"
#include "layout_fixture.h"
#include "sheetcore/document.h"
#include "sheetcore/tessary_doc.h"
#include "sheetdialogs/function_catalogue.h"
#include "sheetdialogs/insert_function_model.h"
#include "sheetmath/eq_region.h"
#include "tree_print.h"

namespace {

// A worksheet whose equations are the real editor's, and a catalogue of three functions.
class InsertFunction : public LayoutTest {
 protected:
  void SetUp() override {
    LayoutTest::SetUp();
    InsertFunctionModel::reset_remembered_positions();
    const std::string file = files.write("f_EN.xml", R"(<FUNCTIONS>
      <F><NAME>sin</NAME><PARAMS>z</PARAMS><CATEGORY>Trigonometric</CATEGORY><DESCRIPTION>Sine of z.</DESCRIPTION>
         <HELP_TOPIC>sin.html</HELP_TOPIC></F>
      <F><NAME>atan2</NAME><LOCAL_NAME>angle2</LOCAL_NAME><PARAMS>x, y</PARAMS><CATEGORY>Trigonometric</CATEGORY></F>
      <F><NAME>if</NAME><PARAMS>c, a, b</PARAMS><CATEGORY>Program</CATEGORY><KEYSTROKES>50,43,51</KEYSTROKES></F>
    </FUNCTIONS>)");
    catalogue = std::make_unique<FunctionCatalogue>(files.functions(), std::vector<std::string>{file});
    doc->set_cursor({64, 96});
  }
  void TearDown() override {
    catalogue.reset();
    LayoutTest::TearDown();
  }
  std::string tree_at_cursor() {
    auto* eq = dynamic_cast<eqRegion*>(doc->current_region());
    return eq != nullptr ? print_tree(eq->expression()) : "no equation";
  }
  int position(const std::vector<std::string>& list, const std::string& text) {
    const auto it = std::find(list.begin(), list.end(), text);
    EXPECT_NE(it, list.end()) << text;
    return static_cast<int>(it - list.begin());
  }

  CatalogueFolder files;
  std::unique_ptr<FunctionCatalogue> catalogue;
  CTessaryDoc framework;
  std::unique_ptr<docDocument> doc = std::make_unique<docDocument>(false, &framework);
};

TEST_F(InsertFunction, ListsCategoriesAndShowsTheSelectedFunction) {
  InsertFunctionModel model(*catalogue);
  EXPECT_EQ(model.categories().front(), kAllFunctionsCategory);
  EXPECT_EQ(model.category(), 0);
  EXPECT_EQ(model.function(), 0);
  model.select_category(position(model.categories(), "Trigonometric"));
  EXPECT_EQ(model.functions(), (std::vector<std::string>{"angle2", "sin"}));
  EXPECT_EQ(model.prototype(), "angle2(x, y)");
  // Without a topic of its own a function has the page the build makes from its row.
  EXPECT_TRUE(model.help_enabled());
  EXPECT_EQ(model.selected()->help_topic, "functions/atan2.html");
  model.select_function(1);
  EXPECT_EQ(model.prototype(), "sin(z)");
  EXPECT_EQ(model.description(), "Sine of z.");
  EXPECT_TRUE(model.help_enabled());
  EXPECT_EQ(model.selected()->help_topic, "sin.html");
}

// Inserting goes through the worksheet's insert commands into a real equation at the cursor.
TEST_F(InsertFunction, InsertPutsTheFunctionWithItsPlaceholdersAtTheCursor) {
  const struct {
    const char* category;
    const char* function;
    const char* tree;
  } cases[] = {
      {"Trigonometric", "sin", "(PAIR sin (PARENS - _))"},
      {"Trigonometric", "angle2", "(PAIR angle2 (PARENS - (SEQUENCE _ _)))"},
      {"Program", "if", "(PLUS 2 3)"},  // replayed keystrokes
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.function);
    doc = std::make_unique<docDocument>(false, &framework);
    doc->set_cursor({64, 96});
    InsertFunctionModel model(*catalogue);
    model.select_category(position(model.categories(), c.category));
    model.select_function(position(model.functions(), c.function));
    EXPECT_TRUE(model.update_enabling(doc.get()));
    EXPECT_TRUE(model.insert(*doc));
    EXPECT_TRUE(model.inserted_once());
    EXPECT_EQ(tree_at_cursor(), c.tree);
  }
}

TEST_F(InsertFunction, OkAndCancelRememberThePositionsForTheNextDialog) {
  {
    InsertFunctionModel model(*catalogue);
    model.select_category(position(model.categories(), "Trigonometric"));
    model.select_function(1);
    EXPECT_TRUE(model.ok(doc.get()));
  }
  InsertFunctionModel next(*catalogue);
  EXPECT_EQ(next.categories()[next.category()], "Trigonometric");
  EXPECT_EQ(next.function(), 1);
  next.select_category(0);
  next.cancel();
  InsertFunctionModel third(*catalogue);
  EXPECT_EQ(third.category(), 0);
  EXPECT_EQ(third.function(), 0);
}

TEST_F(InsertFunction, NothingGoesInWithoutAWorksheetOrInALockedArea) {
  InsertFunctionModel model(*catalogue);
  EXPECT_FALSE(model.update_enabling(nullptr));
  EXPECT_FALSE(model.ok(nullptr));  // the dialog stays open
  doc->locked_areas().lock(doc->locked_areas().add_area({0, 80}, {8000, 120}), "pw", 0);
  EXPECT_FALSE(model.update_enabling(doc.get()));
  EXPECT_FALSE(model.insert(*doc));
  EXPECT_TRUE(doc->empty());
}

}  // namespace
