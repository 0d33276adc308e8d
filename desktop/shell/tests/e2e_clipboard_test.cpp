// Copy and Paste between two worksheet windows through the system's clipboard: what one
// window copies is on QClipboard at once, and Paste in the other reads QClipboard.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QMimeData>
#include <QTest>

#include <cstring>
#include <string>
#include <vector>

#include "desktop/main_frame.h"
#include "desktop/tessary_view.h"
#include "e2e_support.h"
#include "sheetcore/document.h"
#include "sheetcore/lock_box_list.h"
#include "sheetcore/region_kinds.h"
#include "sheetcore/tessary_doc.h"
#include "sheetcore/text_region.h"
#include "sheetmath/eq_region.h"
#include "sheetmath/tree.h"

namespace e2e {
namespace {

const QString kEquationMime = QStringLiteral("application/x-tessary-Equation Region");
const QString kTreeMime = QStringLiteral("application/x-tessary-Tree Node");
const QString kOwnRtfMime = QStringLiteral("application/x-tessary-rtf");
const QString kLockRegionMime = QStringLiteral("application/x-tessary-Lock Region");

bool same_tree(const tree* a, const tree* b) {
  if (a == nullptr || b == nullptr) return a == b;
  if (a->NTYPE() != b->NTYPE()) return false;
  if (std::strcmp(a->text_or_empty(), b->text_or_empty()) != 0) return false;
  return same_tree(a->left, b->left) && same_tree(a->right, b->right);
}

eqRegion* only_equation(docDocument& doc) {
  docRegion* r = doc.first_region();
  return r != nullptr && docDocument::next_region(r) == nullptr ? r->castToEq() : nullptr;
}

// A storage that another instance of the program offers: whole, or cut short by a damaged copy.
struct StorageOffer {
  const char* what;
  QByteArray bytes;
  bool pasted;
};

class WindowClipboard : public ProgramTest {
 protected:
  // Runs Copy and answers what it put on the system clipboard under `mime`: a compound file.
  QByteArray copied_storage(const QString& mime) {
    QApplication::clipboard()->clear();
    EXPECT_TRUE(frame().run_command("ID_EDIT_COPY"));
    const QMimeData* on_system = QApplication::clipboard()->mimeData();
    if (on_system == nullptr || !on_system->hasFormat(mime)) {
      ADD_FAILURE() << "no " << mime.toStdString() << " on the clipboard";
      return {};
    }
    QByteArray storage = on_system->data(mime);
    EXPECT_TRUE(storage.contains(QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8))) << "a compound file";
    return storage;
  }

  static std::vector<StorageOffer> whole_and_cut_short(const QByteArray& storage) {
    return {{"cut short", storage.left(storage.size() / 2), false}, {"whole", storage, true}};
  }

  // Pastes `bytes`, offered as another instance would offer them, at `at` in free space.
  void paste_offered(docDocument& target, const QString& mime, const QByteArray& bytes, shpPoint at) {
    auto* theirs = new QMimeData;
    theirs->setData(mime, bytes);
    QApplication::clipboard()->setMimeData(theirs);
    target.set_current_region(nullptr);
    target.move_limbo_cursor(at, 1);
    frame().run_command("ID_EDIT_PASTE");
  }
};

TEST_F(WindowClipboard, AnEquationCopiedInOneWindowPastesInAnotherThroughQClipboard) {
  start();
  CTessaryDoc* first = frame().active_document();
  ASSERT_NE(first, nullptr);
  CTessaryView* view = view_of(first);
  ASSERT_NE(view, nullptr);
  view->setFocus();
  ASSERT_TRUE(QTest::qWaitFor([&] { return view->hasFocus(); }, 2000));
  QTest::keyClicks(view, QStringLiteral("a:3+b"));
  docDocument& source = *first->core();
  ASSERT_TRUE(QTest::qWaitFor([&] { return only_equation(source) != nullptr; }, 5000));
  eqRegion* typed = only_equation(source);
  typed->setCurrentNode(typed->topNode());
  source.set_current_region(typed);

  QApplication::clipboard()->clear();
  ASSERT_TRUE(frame().run_command("ID_EDIT_COPY"));
  const QMimeData* on_system = QApplication::clipboard()->mimeData();
  ASSERT_NE(on_system, nullptr);
  EXPECT_TRUE(on_system->hasFormat(kEquationMime)) << on_system->formats().join(u',').toStdString();
  EXPECT_TRUE(on_system->hasFormat(kTreeMime));
  const QByteArray tree_bytes = on_system->data(kTreeMime);

  ASSERT_TRUE(frame().run_command("ID_FILE_NEW"));
  CTessaryDoc* second = frame().active_document();
  ASSERT_NE(second, first);
  docDocument& target = *second->core();
  target.set_current_region(nullptr);
  target.move_limbo_cursor({40, 40}, 1);
  ASSERT_TRUE(frame().run_command("ID_EDIT_PASTE"));
  eqRegion* pasted = only_equation(target);
  ASSERT_NE(pasted, nullptr);
  EXPECT_TRUE(same_tree(pasted->topNode(), typed->topNode()));

  // Another program puts only the tree on the clipboard: Paste reads it from there.
  auto* theirs = new QMimeData;
  theirs->setData(kTreeMime, tree_bytes);
  QApplication::clipboard()->setMimeData(theirs);
  target.set_current_region(nullptr);
  target.move_limbo_cursor({40, 200}, 1);
  ASSERT_TRUE(frame().run_command("ID_EDIT_PASTE"));
  int equations = 0;
  for (docRegion* r = target.first_region(); r != nullptr; r = docDocument::next_region(r))
    if (eqRegion* eq = r->castToEq()) {
      ++equations;
      EXPECT_TRUE(same_tree(eq->topNode(), typed->topNode()));
    }
  EXPECT_EQ(equations, 2);
  const std::vector<std::string> boxes = box_texts();
  EXPECT_TRUE(boxes.empty()) << boxes.front();
}

// Part of a text copied in one window reaches another as the worksheet's own rich text: a
// compound file whose stream holds the text's body, which the other side reads back into a
// text region, as another instance of the program would.
TEST_F(WindowClipboard, SelectedTextTravelsToAnotherWindowAsTheOwnRichTextStorage) {
  start();
  CTessaryDoc* first = frame().active_document();
  ASSERT_NE(first, nullptr);
  CTessaryView* view = view_of(first);
  ASSERT_NE(view, nullptr);
  view->setFocus();
  ASSERT_TRUE(QTest::qWaitFor([&] { return view->hasFocus(); }, 20000));
  docDocument& source = *first->core();
  source.go_into_limbo();
  source.set_cursor({40, 60});
  QTest::keyClicks(view, QStringLiteral("\"kept words and more"));
  docRegion* typed = source.current_region();
  ASSERT_NE(typed, nullptr);
  ASSERT_EQ(typed->region_type(), RK_TEXT);
  for (int i = 0; i < 8; ++i) QTest::keyClick(view, Qt::Key_Left, Qt::ShiftModifier);

  const QByteArray storage = copied_storage(kOwnRtfMime);
  ASSERT_FALSE(storage.isEmpty());

  // The other side offers only the storage; a damaged one pastes nothing and says nothing.
  ASSERT_TRUE(frame().run_command("ID_FILE_NEW"));
  CTessaryDoc* second = frame().active_document();
  ASSERT_NE(second, first);
  docDocument& target = *second->core();
  for (const StorageOffer& offer : whole_and_cut_short(storage)) {
    SCOPED_TRACE(offer.what);
    paste_offered(target, kOwnRtfMime, offer.bytes, {40, 40});
    docRegion* pasted = target.first_region();
    if (!offer.pasted) {
      EXPECT_EQ(pasted, nullptr);
      continue;
    }
    ASSERT_NE(pasted, nullptr);
    EXPECT_EQ(docDocument::next_region(pasted), nullptr);
    ASSERT_EQ(pasted->region_type(), RK_TEXT);
    EXPECT_EQ(static_cast<TextRegion*>(pasted)->text(), "and more");
  }
  const std::vector<std::string> boxes = box_texts();
  EXPECT_TRUE(boxes.empty()) << boxes.front();
}

// Other programs find the copied equation as plain text, rich text, a web page fragment and a
// picture beside the worksheet's own forms (the test above pastes the own form back).
TEST_F(WindowClipboard, ACopiedEquationOffersOtherProgramsTextRichTextHtmlAndAPicture) {
  start();
  CTessaryDoc* doc = frame().active_document();
  CTessaryView* view = view_of(doc);
  QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(120, 120));
  QTest::keyClicks(view, QStringLiteral("a:3+b"));
  docDocument& source = *doc->core();
  eqRegion* typed = only_equation(source);
  ASSERT_NE(typed, nullptr);
  const struct {
    const char* what;
    bool whole;
    const char* text;
  } cases[] = {{"the whole equation", true, "a := 3 + b"}, {"the name", false, "a"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    tree* node = c.whole ? typed->topNode() : typed->topNode()->left;
    ASSERT_NE(node, nullptr);
    typed->setCurrentNode(node);
    source.set_current_region(typed);
    QApplication::clipboard()->clear();
    ASSERT_TRUE(frame().run_command("ID_EDIT_COPY"));
    const QMimeData* mime = QApplication::clipboard()->mimeData();
    ASSERT_NE(mime, nullptr);
    EXPECT_EQ(mime->text(), QString::fromUtf8(c.text)) << mime->formats().join(u',').toStdString();
    QImage picture;
    EXPECT_TRUE(picture.loadFromData(mime->data(QStringLiteral("image/png")), "PNG"));
    EXPECT_GT(picture.width(), 4);
    EXPECT_TRUE(mime->html().contains(QStringLiteral("<img"))) << mime->html().toStdString();
    const QByteArray rtf = mime->data(QStringLiteral("text/rtf"));
    EXPECT_TRUE(rtf.startsWith("{\\rtf1")) << rtf.left(60).toStdString();
    EXPECT_TRUE(rtf.contains(QByteArray(c.text))) << rtf.left(200).toStdString();
    EXPECT_TRUE(rtf.contains("\\pngblip"));
    EXPECT_EQ(mime->data(QStringLiteral("application/rtf")), rtf);
  }
  const std::vector<std::string> boxes = box_texts();
  EXPECT_TRUE(boxes.empty()) << boxes.front();
}

std::vector<Lock*> area_markers(docDocument& doc) {
  std::vector<Lock*> found;
  for (docRegion* r = doc.first_region(); r != nullptr; r = docDocument::next_region(r))
    if (Lock* l = r->castToLock()) found.push_back(l);
  return found;
}

// An area bar copied in one window travels as the records of its area's markers in a compound
// file ("Lock Region"), and Paste in another window makes a new area from them; a damaged copy
// pastes nothing and says nothing.
TEST_F(WindowClipboard, ACopiedAreaBarPastesAsANewAreaInAnotherWindow) {
  start();
  CTessaryDoc* first = frame().active_document();
  ASSERT_NE(first, nullptr);
  docDocument& source = *first->core();
  source.go_into_limbo();
  source.set_cursor({8, 80});
  ASSERT_TRUE(frame().run_command("IDM_SETLOCK"));
  const std::vector<Lock*> made = area_markers(source);
  ASSERT_EQ(made.size(), 2u);
  Lock* end = made[0]->is_start() ? made[1] : made[0];
  source.set_current_region(end);

  const QByteArray storage = copied_storage(kLockRegionMime);
  ASSERT_FALSE(storage.isEmpty());

  ASSERT_TRUE(frame().run_command("ID_FILE_NEW"));
  CTessaryDoc* second = frame().active_document();
  ASSERT_NE(second, first);
  docDocument& target = *second->core();
  for (const StorageOffer& offer : whole_and_cut_short(storage)) {
    SCOPED_TRACE(offer.what);
    paste_offered(target, kLockRegionMime, offer.bytes, {40, 200});
    const std::vector<Lock*> pasted = area_markers(target);
    if (!offer.pasted) {
      EXPECT_TRUE(pasted.empty());
      EXPECT_EQ(target.locked_areas().size(), 0u);
      continue;
    }
    ASSERT_EQ(pasted.size(), 2u);
    Lock* new_start = pasted[0]->is_start() ? pasted[0] : pasted[1];
    Lock* new_end = new_start->partner();
    ASSERT_NE(new_end, nullptr);
    EXPECT_FALSE(new_end->is_start());
    EXPECT_EQ(new_end->partner(), new_start);
    EXPECT_LT(new_start->getBox().top(), new_end->getBox().top());
    EXPECT_EQ(target.locked_areas().size(), 1u);
    EXPECT_NE(target.locked_areas().handle_of(new_start), 0);
  }
  const std::vector<std::string> boxes = box_texts();
  EXPECT_TRUE(boxes.empty()) << boxes.front();
}

}  // namespace
}  // namespace e2e
