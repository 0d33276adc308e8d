// The modeless Find and Replace dialogs of a worksheet under the offscreen platform: one dialog
// at a time, buttons that follow the find text, the buttons acting on the worksheet, closing
// when another worksheet becomes active; the digits and go-to-page dialogs over their models.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "desktop/modal_runner.h"
#include "desktop/test_app.h"
#include "desktop/worksheet_find_dialog.h"
#include "platform/message_texts.h"
#include "sheetcore/application_host.h"
#include "sheetcore/document.h"
#include "sheetcore/region_obj.h"
#include "sheetcore/tessary_doc.h"
#include "sheetdialogs/find_replace.h"
#include "sheetdialogs/view_dialogs.h"
#include "sheetmath/eq_region.h"
#include "sheetmath/node_kinds.h"
#include "sheetmath/tree.h"
#include "sheetmath/tree_factory.h"

namespace desk {
namespace {

class NoteHost : public HeadlessApplicationHost {
 public:
  MessageAnswer show_message(const MessageBoxRequest& box) override {
    shown.push_back(box.text);
    return headless_answer(box.kind);
  }
  std::vector<std::string> shown;
};

class FindReplaceView : public ::testing::Test {
 protected:
  void SetUp() override {
    test_app();
    findrep::reset_edit_state();
  }
  void TearDown() override {
    if (CFindReplaceDlg* open = open_find_replace()) delete open;
    findrep::reset_edit_state();
  }
  // An equation a + `name` at `top`.
  eqRegion* equation(docDocument& d, const char* name, int top) {
    auto* eq = RegionObj<eqRegion>::create();
    tree* sum = buynode(nw::PLUS);
    sum->left = buytextnode(nw::NAME, "a");
    sum->right = buytextnode(nw::NAME, name);
    sum->left->parent = sum->right->parent = sum;
    eq->set_expression(sum);
    eq->setBox(shpBox(20, top, 80, top + 16, 20, top + 12));
    d.insert_region(eq, 1, false, false);
    return eq;
  }
  ActiveWorksheet active() {
    return [this]() -> docDocument* { return current; };
  }

  NoteHost notes;
  ScopedApplicationHost attached{notes};
  CTessaryDoc first{true, false};
  CTessaryDoc second{true, false};
  docDocument* current = first.core();
};

TEST_F(FindReplaceView, OneDialogAtATime) {
  CFindReplaceDlg* find = show_find_replace(nullptr, active(), true);
  ASSERT_NE(find, nullptr);
  EXPECT_TRUE(find->find_only());
  EXPECT_EQ(find->replace_all, nullptr);
  EXPECT_EQ(show_find_replace(nullptr, active(), true), find) << "Find again only brings it forward";
  QPointer<CFindReplaceDlg> gone(find);
  CFindReplaceDlg* replace = show_find_replace(nullptr, active(), false);
  ASSERT_NE(replace, nullptr);
  EXPECT_TRUE(gone.isNull()) << "Replace closes Find";
  EXPECT_FALSE(replace->find_only());
  EXPECT_NE(replace->replace_all, nullptr);
  current = nullptr;
  delete replace;
  EXPECT_EQ(show_find_replace(nullptr, active(), true), nullptr) << "no worksheet, no dialog";
}

TEST_F(FindReplaceView, ButtonsFollowTheFindText) {
  CFindReplaceDlg* box = show_find_replace(nullptr, active(), false);
  ASSERT_NE(box, nullptr);
  box->find_text->clear();
  for (QPushButton* b : {box->find_next, box->replace, box->replace_all}) EXPECT_FALSE(b->isEnabled());
  EXPECT_TRUE(box->cancel->isDefault());
  QTest::keyClicks(box->find_text, "x");
  for (QPushButton* b : {box->find_next, box->replace, box->replace_all}) EXPECT_TRUE(b->isEnabled());
  EXPECT_TRUE(box->find_next->isDefault());
}

TEST_F(FindReplaceView, ButtonsActOnTheWorksheetWithTheChecks) {
  eqRegion* eq = equation(*first.core(), "speed", 40);
  CFindReplaceDlg* box = show_find_replace(nullptr, active(), false);
  ASSERT_NE(box, nullptr);
  box->find_text->setText(QStringLiteral("speed"));
  box->replace_text->setText(QStringLiteral("v"));
  box->search_text->setChecked(false);
  box->search_math->setChecked(false);
  QTest::mouseClick(box->find_next, Qt::LeftButton);
  EXPECT_EQ(notes.shown, (std::vector<std::string>{Msg("FindContinueFromStart"), Msg("NotFound")}))
      << "neither kind searched";
  box->search_math->setChecked(true);
  QTest::mouseClick(box->find_next, Qt::LeftButton);
  EXPECT_EQ(first.core()->current_region(), eq);
  QTest::mouseClick(box->replace_all, Qt::LeftButton);
  EXPECT_STREQ(eq->expression()->right->text, "v");
  EXPECT_EQ(findrep::edit_state().replace_text, "v");
}

TEST_F(FindReplaceView, ClosesWhenAnotherWorksheetIsActive) {
  QPointer<CFindReplaceDlg> box = show_find_replace(nullptr, active(), true);
  ASSERT_FALSE(box.isNull());
  box->check_worksheet();
  EXPECT_TRUE(box->isVisible());
  current = second.core();
  EXPECT_TRUE(QTest::qWaitFor([&] { return box.isNull() || !box->isVisible(); }, 3000));
}

}  // namespace
}  // namespace desk
