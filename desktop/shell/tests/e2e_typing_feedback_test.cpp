// What the window tells while keys are typed into an equation: the status line says how to
// leave a string (every key inside one is text, a quote too), and an error that a typed string
// leads to names the file as the program tried it.
#include <gtest/gtest.h>

#include <QStatusBar>
#include <QTest>

#include <string>

#include "desktop/main_frame.h"
#include "desktop/tessary_view.h"
#include "e2e_support.h"
#include "platform/message_texts.h"
#include "sheetcore/document.h"
#include "sheetcore/tessary_doc.h"
#include "sheetmath/eq_region.h"
#include "sheetmath/node_kinds.h"
#include "sheetmath/tree.h"

namespace e2e {
namespace {

using TypingFeedback = ProgramTest;

eqRegion* first_equation(docDocument& doc) {
  for (docRegion* r = doc.first_region(); r != nullptr; r = docDocument::next_region(r))
    if (eqRegion* eq = r->castToEq()) return eq;
  return nullptr;
}

// The first STRING leaf of the tree, or null.
const tree* string_leaf(const tree* t) {
  if (t == nullptr) return nullptr;
  if (t->NTYPE() == nw::STRING) return t;
  const tree* left = string_leaf(t->left);
  return left != nullptr ? left : string_leaf(t->right);
}

// The tree's kinds and texts, to tell whether a key changed it.
std::string tree_text_of(const tree* t) {
  if (t == nullptr) return ".";
  return std::to_string(t->NTYPE()) + "'" + t->text_or_empty() + "'(" + tree_text_of(t->left) + " " +
         tree_text_of(t->right) + ")";
}

TEST_F(TypingFeedback, TheStatusLineSaysHowToLeaveAStringAndTheFileErrorShowsWhatItHolds) {
  start();
  CTessaryView* view = focused_view();
  ASSERT_NE(view, nullptr);
  CTessaryDoc* doc = frame().active_document();
  frame().statusBar()->clearMessage();
  QTest::keyClicks(view, QStringLiteral("READPRN(\"data"));
  const QString prompt = QString::fromUtf8(Msg("EditString"));
  ASSERT_NE(prompt, QStringLiteral("EditString"));
  EXPECT_TRUE(QTest::qWaitFor([&] {
    view->viewport()->repaint();
    return frame().statusBar()->currentMessage() == prompt;
  }, 5000)) << frame().statusBar()->currentMessage().toStdString();
  // The closing quote and parenthesis typed straight on are the string's text, as the prompt
  // says; Right leaves the string.
  QTest::keyClicks(view, QStringLiteral(".csv\")"));
  QTest::keyClick(view, Qt::Key_Right);
  QTest::keyClicks(view, QStringLiteral(")="));
  QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(300, 300));
  eqRegion* eq = nullptr;
  ASSERT_TRUE(QTest::qWaitFor([&] {
    eq = first_equation(*doc->core());
    return eq != nullptr && eq->erron();
  }, 20000));
  const tree* text = string_leaf(eq->get_eqn());
  ASSERT_NE(text, nullptr);
  EXPECT_STREQ(text->text_or_empty(), "\"data.csv\")\"");
  const std::string shown = eq->shown_error_text();
  EXPECT_EQ(shown.rfind("unable to open file: /", 0), 0u) << shown;
  EXPECT_NE(shown.find("/data.csv\") (argument 1 of READPRN)"), std::string::npos) << shown;
}

// A key that has no place where the cursor is changes nothing in the equation, and the status
// line says why instead of dropping it without a word: here a program line (Ctrl+]) when Space
// has selected the whole definition.
TEST_F(TypingFeedback, AKeyThatChangesNothingSaysWhyInTheStatusLine) {
  start();
  CTessaryView* view = focused_view();
  ASSERT_NE(view, nullptr);
  CTessaryDoc* doc = frame().active_document();
  QTest::keyClicks(view, QStringLiteral("x:1+2"));
  eqRegion* eq = nullptr;
  ASSERT_TRUE(QTest::qWaitFor([&] { return (eq = first_equation(*doc->core())) != nullptr; }, 5000));
  for (int k = 0; k < 8 && eq->getCurrentNode() != eq->topNode(); ++k) QTest::keyClick(view, Qt::Key_Space);
  ASSERT_EQ(eq->getCurrentNode(), eq->topNode()) << "Space never selected the whole definition";
  const std::string before = tree_text_of(eq->get_eqn());
  frame().statusBar()->clearMessage();
  QTest::keyClick(view, Qt::Key_BracketRight, Qt::ControlModifier);
  EXPECT_EQ(tree_text_of(eq->get_eqn()), before);
  EXPECT_EQ(frame().statusBar()->currentMessage().toStdString(), Msg("KeyOnWholeEquation"));
}

}  // namespace
}  // namespace e2e
