#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "sheetcore/area_bar.h"
#include "sheetcore/area_password.h"
#include "sheetcore/document.h"
#include "sheetcore/lock_box_list.h"
#include "sheetcore/region_kinds.h"
#include "sheetcore/tessary_doc.h"
#include "sheetdialogs/lock_dialogs.h"

namespace {

using lockdlg::LockDialog;
using lockdlg::PasswordPair;
using lockdlg::ProtectDialog;
using lockdlg::UnlockDialog;
using lockdlg::UnprotectDialog;

class LockDialogs : public ::testing::Test {
 protected:
  // An area whose start marker's top is at 96, with the free cursor inside it.
  void make_area() {
    doc->set_cursor({16, 96});
    doc->tsSETLOCK_CMD();
    doc->set_cursor({16, 120});
  }
  bool locked() { return doc->CursorInLockedArea() == 1; }
  const std::vector<UndoManager::Unit>& units() { return framework.undo_manager().units(); }

  CTessaryDoc framework;
  std::unique_ptr<docDocument> doc = std::make_unique<docDocument>(false, &framework);
};

TEST(PasswordPairs, TheConfirmationFollowsThePassword) {
  PasswordPair pair;
  EXPECT_FALSE(pair.confirmation_enabled());
  pair.set_confirmation("x");
  EXPECT_EQ(pair.confirmation(), "") << "nothing is typed into a disabled field";
  pair.set_password("secret");
  EXPECT_TRUE(pair.confirmation_enabled());
  pair.set_confirmation("secreT");
  EXPECT_FALSE(pair.matches()) << "compared byte for byte";
  pair.set_password("");
  EXPECT_FALSE(pair.confirmation_enabled());
  EXPECT_EQ(pair.confirmation(), "");
  EXPECT_TRUE(pair.matches());
}

TEST(PasswordPairs, AreaPasswordsTakeAtMost31Characters) {
  PasswordPair pair(lockdlg::kAreaPasswordLimit);
  pair.set_password(std::string(40, 'p'));
  EXPECT_EQ(pair.password().size(), 31u);
  pair.set_confirmation(std::string(32, 'p'));
  EXPECT_TRUE(pair.matches());
}

TEST(PasswordPairs, TheMessagesHaveTexts) {
  EXPECT_FALSE(lockdlg::wrong_password_text().empty());
  EXPECT_FALSE(lockdlg::mismatch_text().empty());
  EXPECT_NE(lockdlg::wrong_password_text(), lockdlg::mismatch_text());
}

TEST_F(LockDialogs, ADifferentConfirmationKeepsTheDialogOpen) {
  make_area();
  LockDialog dlg(*doc);
  dlg.pair.set_password("pw");
  dlg.pair.set_confirmation("px");
  EXPECT_EQ(dlg.confirm(), lockdlg::mismatch_text());
  EXPECT_FALSE(locked());
  EXPECT_EQ(dlg.pair.password(), "pw") << "both texts stay as typed";
  EXPECT_EQ(dlg.pair.confirmation(), "px");
}

TEST_F(LockDialogs, LockThenUnlockWithTheSamePassword) {
  make_area();
  {
    LockDialog dlg(*doc);
    EXPECT_TRUE(dlg.collapse_enabled);
    dlg.pair.set_password("pw");
    dlg.pair.set_confirmation("pw");
    EXPECT_EQ(dlg.confirm(), "");
  }
  EXPECT_TRUE(locked());
  for (const auto& u : units()) EXPECT_EQ(u.name.find("pw"), std::string::npos);
  {
    UnlockDialog dlg(*doc);
    EXPECT_FALSE(dlg.expand_enabled);
    dlg.set_password("wrong");
    EXPECT_EQ(dlg.confirm(), lockdlg::wrong_password_text());
    EXPECT_TRUE(locked());
    dlg.set_password("pw");
    EXPECT_EQ(dlg.confirm(), "");
  }
  EXPECT_FALSE(locked());
}

TEST_F(LockDialogs, AnEmptyPasswordLocksToo) {
  make_area();
  LockDialog dlg(*doc);
  EXPECT_EQ(dlg.confirm(), "");
  EXPECT_TRUE(locked());
}

TEST_F(LockDialogs, CollapsingAfterLockingAndInsideACollapsedArea) {
  make_area();
  {
    LockDialog dlg(*doc);
    dlg.collapse = true;
    dlg.show_time_stamp = true;
    ASSERT_EQ(dlg.confirm(), "");
  }
  auto* bar = dynamic_cast<AreaBar*>(doc->first_region());
  ASSERT_NE(bar, nullptr) << "the area is collapsed";
  doc->set_cursor({16, 100});
  {
    // Locking is not offered again inside the collapsed area; its stamp setting stays.
    LockDialog again(*doc);
    EXPECT_FALSE(again.collapse_enabled);
  }
  UnlockDialog elsewhere(*doc);
  EXPECT_FALSE(elsewhere.expand_enabled) << "the current region is no bar";
  doc->set_current_region(bar);
  UnlockDialog unlock(*doc);
  EXPECT_TRUE(unlock.expand_enabled);
  unlock.expand = true;
  unlock.set_password("");
  EXPECT_EQ(unlock.confirm(), "");
  EXPECT_EQ(dynamic_cast<AreaBar*>(doc->first_region()), nullptr) << "expanded";
}

TEST_F(LockDialogs, ProtectingUsesLevelThreeByDefaultAndEmptiesTheUndoHistory) {
  framework.undo_manager().Add("typing");
  {
    ProtectDialog dlg(*doc);
    EXPECT_EQ(dlg.confirm(), "");
  }
  EXPECT_EQ(doc->get_protected(), 3);
  EXPECT_EQ(doc->get_protect_password(), "") << "an empty password stores none";
  EXPECT_TRUE(units().empty());
}

TEST_F(LockDialogs, ProtectAndUnprotectWithAPassword) {
  {
    ProtectDialog dlg(*doc);
    dlg.level = 0;
    dlg.pair.set_password("s3cret");
    dlg.pair.set_confirmation("s3cret");
    ASSERT_EQ(dlg.confirm(), "");
  }
  EXPECT_EQ(doc->get_protected(), 1);
  EXPECT_NE(doc->get_protect_password(), "s3cret") << "only the stored form reaches the worksheet";
  EXPECT_EQ(doc->get_protect_password(), scramble_area_password("s3cret"));
  {
    // A later protection with an empty password keeps the stored one.
    ProtectDialog dlg(*doc);
    ASSERT_EQ(dlg.confirm(), "");
    EXPECT_EQ(doc->get_protect_password(), scramble_area_password("s3cret"));
  }
  UnprotectDialog dlg(*doc);
  dlg.set_password("S3cret");
  EXPECT_EQ(dlg.confirm(), lockdlg::wrong_password_text());
  EXPECT_EQ(doc->get_protected(), 3);
  dlg.set_password("s3cret");
  EXPECT_EQ(dlg.confirm(), "");
  EXPECT_EQ(doc->get_protected(), 0);
  EXPECT_EQ(doc->get_protect_password(), "");
}

}  // namespace
