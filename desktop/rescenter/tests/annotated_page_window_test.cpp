// An e-book page that calculates, annotated in its window: the change turns Save Annotations on
// at once, and every page shown, the changed one again too, gets its answers.
#include <gtest/gtest.h>

#include <QAction>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "desktop/resource_center_frame.h"
#include "desktop/tessary_view.h"
#include "desktop/test_app.h"
#include "rescenter/rescenter_strings.h"
#include "rescenter/resource_center_doc.h"
#include "sheetcore/document.h"
#include "sheetcore/framework_files.h"
#include "sheetcore/region_obj.h"
#include "sheetcore/tessary_doc.h"
#include "sheetmath/eq_region.h"
#include "testsupport/scoped_env.h"
#include "testsupport/scoped_home.h"
#include "tree_print.h"
#include "tree_text.h"

namespace {

constexpr int kBack = 2916;  // Go > Back
constexpr int kNext = 2772;  // Go > Next Page

void add_math(docDocument& doc, int y, const char* text, bool compute = false) {
  auto* eq = RegionObj<eqRegion>::create();
  eq->set_expression(tree_text::parse_tree(text));
  eq->setBox(shpBox(20, y, 120, y + 10, 20, y));
  doc.insert_region(eq, 1, compute, false);
}

// A page defining x as `x` with "x + 1 =" below it, calculated before it is saved as the
// program saves it.
void write_page(const std::string& path, const char* x) {
  CTessaryDoc doc(true, true);
  doc.set_unlisted(true);
  ASSERT_TRUE(doc.OnNewDocument());
  add_math(*doc.core(), 20, (std::string("(DEFINE x ") + x + ")").c_str(), true);
  add_math(*doc.core(), 80, "(COMPUTE (PLUS x 1) _)", true);
  doc.core()->Recalculate();
  PosixFile file;
  ASSERT_TRUE(file.Open(path, PosixFile::modeReadWrite | PosixFile::modeCreate));
  FrameworkArchive ar(&file, FrameworkArchive::store);
  doc.Serialize(ar);
  ar.Close();
}

// The answers the page shows, from the top ("(none)" for an evaluation without one).
std::vector<std::string> answers(const rc::CResourceCenterDoc& doc) {
  std::vector<std::string> found;
  for (docRegion* r = doc.page_doc()->core()->first_region(); r != nullptr; r = docDocument::next_region(r)) {
    const eqRegion* eq = r->castToEq();
    if (eq == nullptr || eq->topNode() == nullptr || print_tree(eq->topNode()).rfind("(COMPUTE", 0) != 0) continue;
    const tree* top = eq->topNode();
    const tree* display = top->right != nullptr && top->right->NTYPE() == nw::OVALUE ? top->right->left : nullptr;
    found.push_back(display != nullptr && display->NTYPE() == nw::ODISP ? print_tree(display->left) : "(none)");
  }
  return found;
}

QAction* action_of(desk::ResourceCenterFrame& frame, int id) {
  for (QAction* a : frame.actions())
    if (a->data().toInt() == id) return a;
  return nullptr;
}

class AnnotatedPageWindow : public testing::Test {
 protected:
  void SetUp() override {
    desk::test_app();
    root = home.path() + "/books";
    std::filesystem::create_directories(root + "/guide");
    std::ofstream(root + "/guide.hbk") << ".version 3\n.title Guide\nTOC first.tsd : First\nsecond second.tsd : Second\n";
    write_page(root + "/guide/first.tsd", "3");
    write_page(root + "/guide/second.tsd", "10");
  }
  // The build's settings name the engine's modules.
  ts::testing::ScopedHome home{TS_BUILD_HOME};
  ts::testing::ScopedEnv data_home{"XDG_DATA_HOME", home.path() + "/data"};
  std::string root;
};

TEST_F(AnnotatedPageWindow, AChangeTurnsSavingOnAndEveryPageShownIsCalculated) {
  // A window made and closed before: the engine's notices for the page find no view of its own.
  { desk::ResourceCenterFrame earlier(nullptr, false); }
  desk::ResourceCenterFrame frame(nullptr, true);
  ASSERT_TRUE(frame.open(root + "/guide.hbk"));
  frame.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
  rc::CResourceCenterDoc& doc = frame.document();
  ASSERT_NE(doc.page_doc()->core()->engine(), nullptr);
  EXPECT_TRUE(QTest::qWaitFor([&] { return answers(doc) == std::vector<std::string>{"4"}; }, 5000));

  ASSERT_TRUE(frame.run_command(rc::ID_ANNOTATE));
  QAction* save = action_of(frame, rc::ID_SAVE_ANNOTATIONS);
  ASSERT_NE(save, nullptr);
  EXPECT_FALSE(save->isEnabled());
  // The reader adds "x := 5" between the two, as the editor does.
  add_math(*doc.page_doc()->core(), 50, "(DEFINE x 5)", true);
  doc.page_doc()->core()->document_changed(1);
  EXPECT_TRUE(save->isEnabled());
  EXPECT_NE(frame.windowTitle().toStdString().find("First*"), std::string::npos) << frame.windowTitle().toStdString();

  ASSERT_TRUE(frame.run_command(kNext));
  EXPECT_EQ(doc.page_name(), "second");
  EXPECT_TRUE(QTest::qWaitFor([&] { return answers(doc) == std::vector<std::string>{"11"}; }, 5000))
      << answers(doc).front();
  ASSERT_TRUE(frame.run_command(kBack));
  EXPECT_TRUE(doc.IsPageCached());
  EXPECT_TRUE(QTest::qWaitFor([&] { return answers(doc) == std::vector<std::string>{"6"}; }, 5000))
      << answers(doc).front();
  EXPECT_TRUE(save->isEnabled());
  ASSERT_TRUE(frame.run_command(rc::ID_SAVE_ANNOTATIONS));
  EXPECT_FALSE(doc.IsPageCached());
}

}  // namespace
