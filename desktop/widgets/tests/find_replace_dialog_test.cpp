#include "desktop/find_replace_dialog.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>

#include "desktop/rich_edit3_view.h"
#include "widget_test_app.h"

namespace {

using desk::CRichEdit3View;
using desk::FindReplaceDialog;

class FindReplaceBox : public ::testing::Test {
 protected:
  void SetUp() override {
    desk::reset_rich_edit3_state();
    //                                        0         1         2
    //                                        012345678901234567890123456
    view.SetTextEx(desk::ST_DEFAULT, QStringLiteral("red green red blue RED"));
    view.show();
  }
  void TearDown() override { desk::reset_rich_edit3_state(); }

  void place_caret(int at) {
    QTextCursor cursor = view.textCursor();
    cursor.setPosition(at);
    view.setTextCursor(cursor);
  }
  template <typename T>
  static T* part(FindReplaceDialog* box, const char* name) {
    return box->findChild<T*>(QString::fromLatin1(name));
  }
  static void click(FindReplaceDialog* box, const char* name) {
    QTest::mouseClick(part<QPushButton>(box, name), Qt::LeftButton);
  }

  QApplication& app = desk::testing::widget_test_app();  // before the view
  CRichEdit3View view;
};

TEST_F(FindReplaceBox, FindNextSearchesTheViewWithTheBoxsOptions) {
  place_caret(0);
  FindReplaceDialog* box = view.OnEditFind();
  ASSERT_NE(box, nullptr);
  EXPECT_TRUE(box->isVisible());
  EXPECT_FALSE(box->isModal());
  EXPECT_FALSE(part<QPushButton>(box, "findNext")->isEnabled());
  part<QLineEdit>(box, "find")->setText(QStringLiteral("red"));
  click(box, "findNext");
  EXPECT_EQ(view.textCursor().selectionStart(), 0);
  click(box, "findNext");
  EXPECT_EQ(view.textCursor().selectionStart(), 10);
  click(box, "findNext");
  EXPECT_EQ(view.textCursor().selectionStart(), 19);  // case ignored
  part<QCheckBox>(box, "matchCase")->setChecked(true);
  part<QRadioButton>(box, "up")->setChecked(true);
  click(box, "findNext");
  EXPECT_EQ(view.textCursor().selectionStart(), 10);
  const desk::RichEdit3State& state = desk::AfxGetRichEdit3State();
  EXPECT_EQ(state.find, "red");
  EXPECT_TRUE(state.match_case);
  EXPECT_FALSE(state.next);

  // F3: the same search again without the box, backward and matching case.
  view.OnEditRepeat();
  EXPECT_EQ(view.textCursor().selectionStart(), 0);
  // Asked again, the box is the same one, started with the selected word.
  EXPECT_EQ(view.OnEditFind(), box);
  EXPECT_EQ(part<QLineEdit>(box, "find")->text(), "red");
}

TEST_F(FindReplaceBox, ReplaceButtonsReplaceOneOrAll) {
  place_caret(0);
  FindReplaceDialog* find = view.OnEditFind();
  QPointer<FindReplaceDialog> gone(find);
  FindReplaceDialog* box = view.OnEditReplace();
  EXPECT_TRUE(gone.isNull());  // the Find box made way for the Replace box
  ASSERT_TRUE(box->is_replace());
  part<QLineEdit>(box, "find")->setText(QStringLiteral("red"));
  part<QLineEdit>(box, "replace")->setText(QStringLiteral("pink"));
  // The first Replace only finds; the next replaces the found word and finds the next.
  click(box, "replaceOne");
  EXPECT_EQ(view.GetTextEx(desk::GT_DEFAULT), "red green red blue RED");
  click(box, "replaceOne");
  EXPECT_EQ(view.GetTextEx(desk::GT_DEFAULT), "pink green red blue RED");
  EXPECT_EQ(view.textCursor().selectedText(), "red");
  part<QCheckBox>(box, "wholeWord")->setChecked(true);
  click(box, "replaceAll");
  EXPECT_EQ(view.GetTextEx(desk::GT_DEFAULT), "pink green pink blue pink");
  EXPECT_EQ(desk::AfxGetRichEdit3State().replace, "pink");
}

TEST_F(FindReplaceBox, TheBoxStartsWithTheLastSearchOrAOneLineSelection) {
  view.OnFindNext(QStringLiteral("blue"), true, false, false);
  place_caret(0);
  FindReplaceDialog* box = view.OnEditFind();
  EXPECT_EQ(part<QLineEdit>(box, "find")->text(), "blue");
  QTextCursor cursor = view.textCursor();
  cursor.setPosition(4);
  cursor.setPosition(9, QTextCursor::KeepAnchor);
  view.setTextCursor(cursor);
  view.OnEditFind();
  EXPECT_EQ(part<QLineEdit>(box, "find")->text(), "green");
  // Nothing searched yet: F3 opens the box.
  desk::reset_rich_edit3_state();
  box->hide();
  view.OnEditRepeat();
  EXPECT_TRUE(box->isVisible());
}

}  // namespace
