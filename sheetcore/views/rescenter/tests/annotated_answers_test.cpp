// A book page calculated by the page's engine: a changed value keeps its answers when the reader
// leaves the page and comes back to the changed copy.
#include <filesystem>
#include <string>

#include "ebook_fixture.h"
#include "sheetcore/application_host.h"
#include "sheetmath/eq_region.h"
#include "tree_print.h"
#include "tree_text.h"

namespace {

eqRegion* add_math(CTessaryDoc& doc, int y, const char* text) {
  auto* eq = RegionObj<eqRegion>::create();
  eq->set_expression(tree_text::parse_tree(text));
  eq->setBox(shpBox(0, y, 100, y + 10, 0, y));
  doc.core()->insert_region(eq, 1, false, false);
  return eq;
}

std::string shown(const eqRegion* eq) {
  const tree* top = eq->topNode();
  if (top == nullptr || top->right == nullptr || top->right->NTYPE() != nw::OVALUE) return "(none)";
  const tree* display = top->right->left;
  if (display == nullptr || display->NTYPE() != nw::ODISP) return "(none)";
  return print_tree(display->left);
}

// The page's regions from the top: the definition and the evaluation.
std::vector<eqRegion*> page_math(const rc::CResourceCenterDoc& doc) {
  std::vector<eqRegion*> found;
  for (docRegion* r = doc.page_doc()->core()->first_region(); r != nullptr; r = docDocument::next_region(r))
    if (eqRegion* eq = r->castToEq()) found.push_back(eq);
  return found;
}

class AnnotatedAnswers : public EbookTest {
 protected:
  void SetUp() override {
    EbookTest::SetUp();
    previous_ = attach_application_host(&app_host_);
    CTessaryDoc page(true, false);
    page.set_unlisted(true);
    ASSERT_TRUE(page.OnNewDocument());
    add_math(page, 0, "(DEFINE x 3)");
    add_math(page, 40, "(COMPUTE (PLUS x 1) _)");
    PosixFile file;
    ASSERT_TRUE(file.Open(folder + "intro.tsd", PosixFile::modeReadWrite | PosixFile::modeCreate));
    FrameworkArchive ar(&file, FrameworkArchive::store);
    page.Serialize(ar);
    ar.Close();
  }
  void TearDown() override { attach_application_host(previous_); }

  HeadlessApplicationHost app_host_;
  ApplicationHost* previous_ = nullptr;
};

TEST_F(AnnotatedAnswers, AChangedValueKeepsItsAnswersAfterLeavingThePage) {
  rc::CResourceCenterDoc doc(&host, true);
  open_book(doc);
  ASSERT_NE(doc.page_doc()->core()->engine(), nullptr);
  ASSERT_EQ(doc.OpenPage("intro", rc::kFindKind), rc::kWorksheetPage);
  doc.page_doc()->core()->Recalculate();
  std::vector<eqRegion*> math = page_math(doc);
  ASSERT_EQ(math.size(), 2u);
  EXPECT_EQ(shown(math[1]), "4");

  doc.ToggleAnnotating();
  math[0]->set_expression(tree_text::parse_tree("(DEFINE x 5)"));
  math[0]->Update();
  doc.page_doc()->core()->document_changed(1);
  doc.page_doc()->core()->Recalculate();
  EXPECT_EQ(shown(math[1]), "6");
  EXPECT_TRUE(doc.IsCommandEnabled(rc::ID_SAVE_ANNOTATIONS));

  ASSERT_EQ(doc.GoToNextPage(), rc::kWebPage);
  ASSERT_EQ(doc.GoToPreviousPage(), rc::kWorksheetPage);
  EXPECT_TRUE(doc.IsPageCached());
  doc.page_doc()->core()->Recalculate();
  math = page_math(doc);
  ASSERT_EQ(math.size(), 2u);
  EXPECT_EQ(shown(math[1]), "6");
  EXPECT_TRUE(doc.IsCommandEnabled(rc::ID_SAVE_ANNOTATIONS));
}

}  // namespace
