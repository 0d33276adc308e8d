// Equations rebuilt from their MathML through the real translator and the worksheet's engine.
#include "import_fixture.h"
#include "sheetcore/framework_document.h"
#include "sheetcore/text_region.h"
#include "textdata/text_maps.h"
#include "sheetmath/eq_region.h"
#include "sheetcore/tessary_doc.h"

namespace htmlimport_test {
namespace {

class EquationImport : public ImportTest {
 protected:
  void SetUp() override {
    ImportTest::SetUp();
    ts::unregister_class(kNoTranslation);  // the registered translator reads the MathML
    doc = std::make_unique<docDocument>(true, &framework);
  }
  CTessaryDoc framework;
};

const std::string mml =
    "&lt;math xmlns=&quot;http://www.w3.org/1998/Math/MathML&quot;&gt;&lt;apply&gt;&lt;plus/&gt;"
    "&lt;cn&gt;1&lt;/cn&gt;&lt;cn&gt;2&lt;/cn&gt;&lt;/apply&gt;&lt;/math&gt;";

TEST_F(EquationImport, MathMLBecomesAnEquationAtItsBox) {
  ASSERT_EQ(import_page(page("<div tsd:region=\"EQN\" class=\"equation\" tsd:eqproperties=\"disable:true\" "
                             "tsd:alignx=\"40\" tsd:aligny=\"60\" style=\"position:absolute;top:50;left:30;width:80\">"
                             "<comment tsd:mmldata=\"" + mml + "\"></comment></div>")),
            S_OK)
      << (report.empty() ? "" : report[0]);
  ASSERT_EQ(regions().size(), 1u) << (report.empty() ? "" : report[0]);
  auto* eq = dynamic_cast<eqRegion*>(regions()[0]);
  ASSERT_NE(eq, nullptr);
  EXPECT_NE(eq->expression(), nullptr);
  EXPECT_EQ(eq->get_inhibit(), 1);
  // Placed at its box, snapped to the worksheet's grid.
  EXPECT_NEAR(eq->getBox().left(), 30, doc->grid().x);
  EXPECT_NEAR(eq->getBox().top(), 50, doc->grid().y);
}

TEST_F(EquationImport, ACarrierWithMathMLAndParagraphPropertiesGivesOnlyTheEquation) {
  ASSERT_EQ(import_page(page("<div tsd:region=\"TXT\" style=\"position:absolute;top:10;left:10\">a"
                             "<comment tsd:mmldata=\"" + mml + "\" tsd:parprop=\"left:77\"></comment>b</div>")),
            S_OK);
  ASSERT_EQ(regions().size(), 1u);
  auto* text = dynamic_cast<TextRegion*>(regions()[0]);
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->text(), std::string("a\x01" "b", 3));
  auto* par = dynamic_cast<ParPropData*>(text->parprops().data_at(0, 1));
  EXPECT_TRUE(par == nullptr || par->get_left() != 77);
}

}  // namespace
}  // namespace htmlimport_test
