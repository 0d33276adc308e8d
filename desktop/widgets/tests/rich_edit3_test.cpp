#include "desktop/rich_edit3.h"

#include <gtest/gtest.h>

#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>

#include "desktop/rich_edit3_view.h"
#include "widget_test_app.h"
#include "url_marker.h"

namespace {

using desk::CRichEdit3Ctrl;
using desk::CRichEdit3View;

class RichEdit3 : public ::testing::Test {
 protected:
  void SetUp() override {
    desk::testing::widget_test_app();
    desk::reset_rich_edit3_state();
  }
  void TearDown() override { desk::reset_rich_edit3_state(); }

  static void select(QTextEdit& edit, int from, int to) {
    QTextCursor cursor = edit.textCursor();
    cursor.setPosition(from);
    cursor.setPosition(to, QTextCursor::KeepAnchor);
    edit.setTextCursor(cursor);
  }
  static QString selected(const QTextEdit& edit) { return edit.textCursor().selectedText(); }
};

TEST_F(RichEdit3, CreatePlacesTheControlInItsParent) {
  EXPECT_TRUE(desk::AfxInitRichEdit3());
  EXPECT_TRUE(desk::AfxInitRichEdit3());
  QWidget parent;
  auto* control = new CRichEdit3Ctrl;
  ASSERT_TRUE(control->Create(QRect(5, 6, 200, 100), &parent, 1148));
  EXPECT_EQ(control->parentWidget(), &parent);
  EXPECT_EQ(control->geometry(), QRect(5, 6, 200, 100));
  EXPECT_EQ(control->control_id(), 1148);
}

TEST_F(RichEdit3, ZoomIsARatioWithinLimits) {
  CRichEdit3Ctrl control;
  const qreal base = control.font().pointSizeF();
  int num = -1, den = -1;
  ASSERT_TRUE(control.GetZoom(num, den));
  EXPECT_EQ(num, 0);
  EXPECT_EQ(den, 0);
  ASSERT_TRUE(control.SetZoom(3, 2));
  ASSERT_TRUE(control.GetZoom(num, den));
  EXPECT_EQ(num, 3);
  EXPECT_EQ(den, 2);
  EXPECT_DOUBLE_EQ(control.font().pointSizeF(), base * 1.5);
  // Refused: the zoom stays.
  for (const auto& [n, d] : {std::pair{1, 64}, {64, 1}, {0, 2}, {2, 0}, {-3, 2}}) {
    EXPECT_FALSE(control.SetZoom(n, d)) << n << "/" << d;
  }
  ASSERT_TRUE(control.GetZoom(num, den));
  EXPECT_EQ(num * 10 + den, 32);
  // A second zoom scales the size from before any zoom; 0/0 puts it back.
  ASSERT_TRUE(control.SetZoom(1, 2));
  EXPECT_DOUBLE_EQ(control.font().pointSizeF(), base * 0.5);
  ASSERT_TRUE(control.SetZoom(0, 0));
  EXPECT_DOUBLE_EQ(control.font().pointSizeF(), base);

  // A font sized in pixels zooms in pixels.
  QFont pixels = control.font();
  pixels.setPixelSize(20);
  control.setFont(pixels);
  ASSERT_TRUE(control.SetZoom(3, 2));
  EXPECT_EQ(control.font().pixelSize(), 30);
  ASSERT_TRUE(control.SetZoom(0, 0));
  EXPECT_EQ(control.font().pixelSize(), 20);
}

TEST_F(RichEdit3, TheTextModeChangesOnlyWhileTheControlIsEmpty) {
  CRichEdit3Ctrl control;
  EXPECT_EQ(control.GetTextMode(), desk::TM_RICHTEXT);
  EXPECT_FALSE(control.SetTextMode(desk::TM_PLAINTEXT | desk::TM_RICHTEXT));
  ASSERT_TRUE(control.SetTextMode(desk::TM_PLAINTEXT));
  EXPECT_EQ(control.GetTextMode(), desk::TM_PLAINTEXT);
  // Plain: markup stays text.
  control.SetTextEx(desk::ST_DEFAULT, QStringLiteral("<b>bold</b>"));
  EXPECT_EQ(control.GetTextEx(desk::GT_DEFAULT), "<b>bold</b>");
  EXPECT_FALSE(control.SetTextMode(desk::TM_RICHTEXT));
  control.clear();
  ASSERT_TRUE(control.SetTextMode(desk::TM_RICHTEXT));
  control.SetTextEx(desk::ST_DEFAULT, QStringLiteral("<b>bold</b>"));
  EXPECT_EQ(control.GetTextEx(desk::GT_DEFAULT), "bold");
}

TEST_F(RichEdit3, TextComesWithTheAskedLineBreaksAndSelection) {
  CRichEdit3Ctrl control;
  control.SetTextEx(desk::ST_DEFAULT, QStringLiteral("one\r\ntwo\rthree"));
  EXPECT_EQ(control.GetTextEx(desk::GT_DEFAULT), "one\ntwo\nthree");
  EXPECT_EQ(control.GetTextEx(desk::GT_USECRLF), "one\r\ntwo\r\nthree");
  EXPECT_EQ(control.GetTextLengthEx(desk::GT_DEFAULT), 13);
  EXPECT_EQ(control.GetTextLengthEx(desk::GT_USECRLF), 15);
  select(control, 2, 6);
  EXPECT_EQ(control.GetTextEx(desk::GT_SELECTION | desk::GT_USECRLF), "e\r\ntw");
  EXPECT_EQ(control.GetTextLengthEx(desk::GT_SELECTION), 4);
}

TEST_F(RichEdit3, SettingTextReplacesAllOrTheSelectionAndKeepsUndoWhenAsked) {
  CRichEdit3Ctrl control;
  control.SetTextEx(desk::ST_DEFAULT, QStringLiteral("alpha beta"));
  select(control, 0, 5);
  control.SetTextEx(desk::ST_SELECTION, QStringLiteral("gamma"));
  EXPECT_EQ(control.GetTextEx(desk::GT_DEFAULT), "gamma beta");
  control.undo();
  EXPECT_EQ(control.GetTextEx(desk::GT_DEFAULT), "alpha beta");

  control.SetTextEx(desk::ST_KEEPUNDO, QStringLiteral("replaced"));
  EXPECT_EQ(control.GetTextEx(desk::GT_DEFAULT), "replaced");
  control.undo();
  EXPECT_EQ(control.GetTextEx(desk::GT_DEFAULT), "alpha beta");
  EXPECT_TRUE(control.CanRedo());
  EXPECT_TRUE(control.Redo());
  EXPECT_EQ(control.GetTextEx(desk::GT_DEFAULT), "replaced");
  EXPECT_FALSE(control.Redo());

  // Without ST_KEEPUNDO the history goes.
  control.SetTextEx(desk::ST_DEFAULT, QStringLiteral("fresh"));
  EXPECT_FALSE(control.document()->isUndoAvailable());
}

TEST_F(RichEdit3, AnUndoLimitOfZeroTurnsUndoOff) {
  CRichEdit3Ctrl control;
  EXPECT_EQ(control.SetUndoLimit(0), 0);
  control.SetTextEx(desk::ST_KEEPUNDO, QStringLiteral("typed"));
  EXPECT_FALSE(control.document()->isUndoAvailable());
  EXPECT_EQ(control.SetUndoLimit(-4), 0);
  EXPECT_EQ(control.SetUndoLimit(20), 20);
  control.SetTextEx(desk::ST_KEEPUNDO, QStringLiteral("again"));
  EXPECT_TRUE(control.document()->isUndoAvailable());
}

TEST_F(RichEdit3, UndoStepsAreNamedByWhatMadeThem) {
  CRichEdit3Ctrl control;
  control.show();
  control.setFocus();
  EXPECT_EQ(control.GetUndoName(), desk::UID_UNKNOWN);
  QTest::keyClicks(&control, QStringLiteral("hello world"));
  EXPECT_EQ(control.GetUndoName(), desk::UID_TYPING);
  QTest::keyClick(&control, Qt::Key_Backspace);
  EXPECT_EQ(control.GetUndoName(), desk::UID_DELETE);
  select(control, 0, 5);
  QTest::keyClick(&control, Qt::Key_X, Qt::ControlModifier);
  EXPECT_EQ(control.GetUndoName(), desk::UID_CUT);
  select(control, 0, 0);
  QTest::keyClick(&control, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(control.GetTextEx(desk::GT_DEFAULT), "hello worl");
  EXPECT_EQ(control.GetUndoName(), desk::UID_PASTE);

  // Undo walks back through the names; Redo forward.
  control.undo();
  EXPECT_EQ(control.GetUndoName(), desk::UID_CUT);
  EXPECT_EQ(control.GetRedoName(), desk::UID_PASTE);
  control.undo();
  EXPECT_EQ(control.GetUndoName(), desk::UID_DELETE);
  EXPECT_EQ(control.GetRedoName(), desk::UID_CUT);
  ASSERT_TRUE(control.Redo());
  EXPECT_EQ(control.GetUndoName(), desk::UID_CUT);
  EXPECT_EQ(control.GetRedoName(), desk::UID_PASTE);
  // A new edit after undos forgets the steps that could have been redone.
  control.undo();
  control.undo();
  QTest::keyClicks(&control, QStringLiteral("!"));
  EXPECT_EQ(control.GetUndoName(), desk::UID_TYPING);
  EXPECT_EQ(control.GetRedoName(), desk::UID_UNKNOWN);
  control.undo();
  EXPECT_EQ(control.GetUndoName(), desk::UID_TYPING);
  EXPECT_EQ(control.GetRedoName(), desk::UID_TYPING);
  control.undo();
  EXPECT_EQ(control.GetUndoName(), desk::UID_UNKNOWN);
  // Text set without keeping the history leaves nothing to name.
  control.SetTextEx(desk::ST_DEFAULT, QStringLiteral("fresh"));
  EXPECT_EQ(control.GetUndoName(), desk::UID_UNKNOWN);
  EXPECT_EQ(control.GetRedoName(), desk::UID_UNKNOWN);
}

TEST_F(RichEdit3, SearchesRunInTheirRangeAndDirection) {
  CRichEdit3Ctrl control;
  //                                         0         1         2
  //                                         0123456789012345678901234
  control.SetTextEx(desk::ST_DEFAULT, QStringLiteral("cat Cat concat cat"));
  struct Case {
    unsigned flags;
    int from, to;
    const char* text;
    int found, end;
  };
  using namespace desk;
  for (const Case& c : {
           Case{FR_DOWN, 0, -1, "cat", 0, 3},
           Case{FR_DOWN, 1, -1, "cat", 4, 7},                           // case ignored
           Case{FR_DOWN | FR_MATCHCASE, 1, -1, "cat", 11, 14},
           Case{FR_DOWN | FR_WHOLEWORD, 1, -1, "cat", 4, 7},
           Case{FR_DOWN | FR_WHOLEWORD | FR_MATCHCASE, 1, -1, "cat", 15, 18},
           Case{FR_DOWN, 5, 13, "cat", -1, 0},                          // match would cross `to`
           Case{FR_DOWN, 5, 14, "cat", 11, 14},
           Case{0, -1, 0, "cat", 15, 18},                               // backward from the end
           Case{0, 14, 0, "cat", 11, 14},
           Case{0, 13, 0, "cat", 4, 7},                                 // 11..14 crosses 13
           Case{0, 13, 5, "cat", -1, 0},
           Case{FR_DOWN, 0, -1, "dog", -1, 0},
           Case{FR_DOWN, 0, -1, "", -1, 0},
       }) {
    SCOPED_TRACE(::testing::Message() << c.flags << " " << c.from << ".." << c.to << " " << c.text);
    int end = 0;
    EXPECT_EQ(control.FindTextW(c.flags, c.from, c.to, QString::fromLatin1(c.text), &end), c.found);
    if (c.found >= 0) {
      EXPECT_EQ(end, c.end);
    }
  }
}

TEST_F(RichEdit3, FontSizesStepThroughTheUsualSizes) {
  struct Case {
    qreal from;
    int step;
    qreal to;
  };
  for (const Case& c : {Case{10, 1, 11}, Case{12, 1, 14}, Case{28, 1, 36}, Case{36, 1, 48},
                        Case{72, 1, 80}, Case{80, 2, 100}, Case{36, -1, 28}, Case{14, -2, 11},
                        Case{13, -1, 12}, Case{13, 1, 14}, Case{1, -3, 1}, Case{1630, 5, 1630}}) {
    SCOPED_TRACE(::testing::Message() << c.from << " by " << c.step);
    CRichEdit3Ctrl control;
    QTextCharFormat format;
    format.setFontPointSize(c.from);
    control.textCursor().insertText(QStringLiteral("abc"), format);
    control.selectAll();
    ASSERT_TRUE(control.SetFontSize(c.step));
    EXPECT_DOUBLE_EQ(control.document()->begin().begin().fragment().charFormat().fontPointSize(), c.to);
  }
  CRichEdit3Ctrl control;
  EXPECT_FALSE(control.SetFontSize(0));
  EXPECT_FALSE(control.SetFontSize(1639));
}

TEST_F(RichEdit3, EachRunOfTheSelectionStepsFromItsOwnSize) {
  CRichEdit3Ctrl control;
  QTextCursor cursor = control.textCursor();
  QTextCharFormat small, large;
  small.setFontPointSize(10);
  large.setFontPointSize(20);
  cursor.insertText(QStringLiteral("aa"), small);
  cursor.insertText(QStringLiteral("bb"), large);
  cursor.insertText(QStringLiteral("cc"), small);
  select(control, 1, 4);
  ASSERT_TRUE(control.SetFontSize(1));
  QList<qreal> sizes;
  for (int at = 1; at <= 6; ++at) {
    QTextCursor probe(control.document());
    probe.setPosition(at);
    sizes << probe.charFormat().fontPointSize();
  }
  // Positions report the format of the character before them.
  EXPECT_EQ(sizes, (QList<qreal>{10, 11, 22, 22, 10, 10}));
  // With nothing selected, what is typed next takes the stepped size.
  select(control, 6, 6);
  ASSERT_TRUE(control.SetFontSize(-1));
  control.insertPlainText(QStringLiteral("d"));
  QTextCursor probe(control.document());
  probe.setPosition(7);
  EXPECT_DOUBLE_EQ(probe.charFormat().fontPointSize(), 9);
}

TEST_F(RichEdit3, ScrollPositionAndBarsAreSetAndRead) {
  CRichEdit3Ctrl control;
  control.resize(120, 80);
  control.setLineWrapMode(QTextEdit::NoWrap);
  QString text;
  for (int i = 0; i < 200; ++i) text += QStringLiteral("a rather long line of text number %1\n").arg(i);
  control.SetTextEx(desk::ST_DEFAULT, text);
  control.show();
  ASSERT_GT(control.verticalScrollBar()->maximum(), 100);
  control.SetScrollPos(QPoint(15, 90));
  EXPECT_EQ(control.GetScrollPos(), QPoint(15, 90));
  control.ShowScrollBar(desk::SB_VERT, false);
  EXPECT_EQ(control.verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
  EXPECT_EQ(control.horizontalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
  control.ShowScrollBar(desk::SB_BOTH, false);
  EXPECT_EQ(control.horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
  control.ShowScrollBar(desk::SB_BOTH, true);
  EXPECT_EQ(control.verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
}

TEST_F(RichEdit3, WebAddressesAreFoundInText) {
  struct Case {
    const char* text;
    int at;
    const char* url;
  };
  for (const Case& c : {Case{"see https://example.test/a?b=1.", 8, "https://example.test/a?b=1"},
                        Case{"see https://example.test/a?b=1.", 30, ""},
                        Case{"(www.example.test)", 3, "www.example.test"},
                        Case{"mail mailto:someone@example.test now", 10, "mailto:someone@example.test"},
                        Case{"no address here", 3, ""},
                        Case{"https: alone", 2, ""}}) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(desk::UrlMarker::url_in(QString::fromLatin1(c.text), c.at), QString::fromLatin1(c.url));
  }
}

TEST_F(RichEdit3, DetectedAddressesAreMarkedAndFoundUnderThePointer) {
  CRichEdit3Ctrl control;
  control.resize(400, 100);
  control.SetTextEx(desk::ST_DEFAULT, QStringLiteral("go to https://example.test/page now"));
  control.show();
  QTextCursor at(control.document());
  at.setPosition(10);
  const QPoint point = control.cursorRect(at).center();
  EXPECT_TRUE(control.url_at(point).isEmpty());
  ASSERT_TRUE(control.SetAutoURLDetect(true));
  EXPECT_TRUE(control.GetAutoURLDetect());
  EXPECT_EQ(control.url_at(point), "https://example.test/page");
  const auto formats = control.document()->begin().layout()->formats();
  ASSERT_EQ(formats.size(), 1);
  EXPECT_EQ(formats[0].start, 6);
  EXPECT_EQ(formats[0].length, 25);
  EXPECT_TRUE(formats[0].format.fontUnderline());
  ASSERT_TRUE(control.SetAutoURLDetect(false));
  EXPECT_FALSE(control.GetAutoURLDetect());
  EXPECT_TRUE(control.url_at(point).isEmpty());
  EXPECT_TRUE(control.document()->begin().layout()->formats().isEmpty());
}

TEST_F(RichEdit3, FindRunsForwardFromTheSelectionAndWrapsOnceToWhereItBegan) {
  CRichEdit3View view;
  //                                          0         1         2
  //                                          012345678901234567890123
  view.SetTextEx(desk::ST_DEFAULT, QStringLiteral("one two one three one"));
  select(view, 8, 8);
  view.StartSearch();
  ASSERT_TRUE(view.FindText(QStringLiteral("one"), false, false));
  EXPECT_EQ(view.textCursor().selectionStart(), 8);
  ASSERT_TRUE(view.FindText(QStringLiteral("one"), false, false));
  EXPECT_EQ(view.textCursor().selectionStart(), 18);
  // Round to the start, up to where the search began.
  ASSERT_TRUE(view.FindText(QStringLiteral("one"), false, false));
  EXPECT_EQ(view.textCursor().selectionStart(), 0);
  // On from there as usual, but round only once.
  ASSERT_TRUE(view.FindText(QStringLiteral("one"), false, false));
  EXPECT_EQ(view.textCursor().selectionStart(), 8);
  ASSERT_TRUE(view.FindText(QStringLiteral("one"), false, false));
  EXPECT_EQ(view.textCursor().selectionStart(), 18);
  EXPECT_FALSE(view.FindText(QStringLiteral("one"), false, false));
  EXPECT_EQ(view.textCursor().selectionStart(), 18);
  // Backward from the selection.
  select(view, 21, 21);
  view.StartSearch();
  ASSERT_TRUE(view.FindText(QStringLiteral("one"), false, false, false));
  EXPECT_EQ(view.textCursor().selectionStart(), 18);
  ASSERT_TRUE(view.FindText(QStringLiteral("one"), false, false, false));
  EXPECT_EQ(view.textCursor().selectionStart(), 8);
}

TEST_F(RichEdit3, FindAndReplaceCommandsRememberTheirArgumentsAndReportMisses) {
  CRichEdit3View view;
  view.SetTextEx(desk::ST_DEFAULT, QStringLiteral("Tea and tea and TEA"));
  QSignalSpy missed(&view, &CRichEdit3View::textNotFound);
  select(view, 0, 0);
  view.StartSearch();
  view.OnFindNext(QStringLiteral("tea"), true, true, false);
  EXPECT_EQ(view.textCursor().selectionStart(), 8);
  EXPECT_EQ(desk::AfxGetRichEdit3State().find, "tea");
  EXPECT_TRUE(desk::AfxGetRichEdit3State().match_case);
  view.OnFindNext(QStringLiteral("coffee"), true, false, false);
  EXPECT_EQ(missed.count(), 1);

  // Replace: the selected match is replaced and the next one selected.
  select(view, 0, 3);
  view.StartSearch();
  view.OnReplaceSel(QStringLiteral("tea"), true, false, false, QStringLiteral("milk"));
  EXPECT_EQ(view.GetTextEx(desk::GT_DEFAULT), "milk and tea and TEA");
  EXPECT_EQ(selected(view), "tea");
  EXPECT_EQ(desk::AfxGetRichEdit3State().replace, "milk");

  view.OnReplaceAll(QStringLiteral("tea"), QStringLiteral("tea tea"), false, true);
  EXPECT_EQ(view.GetTextEx(desk::GT_DEFAULT), "milk and tea tea and tea tea");
  // Replace All is one undo step.
  view.undo();
  EXPECT_EQ(view.GetTextEx(desk::GT_DEFAULT), "milk and tea and TEA");
  view.OnReplaceAll(QStringLiteral("coffee"), QStringLiteral("x"), false, false);
  EXPECT_EQ(missed.count(), 2);
}

}  // namespace
