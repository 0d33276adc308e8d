// The optimised result's popup window over a worksheet's equation: shown as a shadow popup a
// third of the screen from its corner, closed on request, and closed by hand for good.
#include "desktop/optimized_result_popup.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

#include "desktop/popup_windows.h"
#include "desktop/test_app.h"
#include "sheetcore/document.h"
#include "sheetcore/region_obj.h"
#include "sheetcore/tessary_doc.h"
#include "sheetmath/eq_region.h"
#include "sheetmath/node_kinds.h"
#include "sheetmath/optimized_result.h"
#include "sheetmath/tree.h"
#include "sheetmath/tree_factory.h"
#include "values/views.h"

namespace {

class OptimizedResultPopupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    desk::test_app();
    reset_optimized_result_popup();
    windows = std::make_unique<desk::OptimizedResultPopupWindows>(popups);
    doc = std::make_unique<docDocument>(true, &framework);
    ASSERT_NE(doc->allocator(), nullptr);
    // a := 2 + 3, asked to be optimised; its optimised form a := b.
    tree* sum = buynode(nw::PLUS);
    sum->hangLeft(buyname("2"));
    sum->hangRight(buyname("3"));
    tree* definition = buynode(nw::DEFINE);
    definition->hangLeft(buyname("a"));
    definition->hangRight(sum);
    eq = RegionObj<eqRegion>::create();
    eq->set_expression(definition);
    eq->set_optimization_flags(eqRegion::OPT_CAN | eqRegion::OPT_REQUESTED);
    eq->setBox(shpBox(0, 20, 100, 30, 0, 20));
    doc->insert_region(eq, 1, true, false);
    ASSERT_NE(eq->generate_request(doc->allocator()), nullptr);
    eq->put_in_popup(reinterpret_cast<sAnyval*>(aIdentifier::mk(doc->allocator(), "b", nullptr, nullptr, 0)));
    ASSERT_NE(eq->optimized_result(), nullptr);
  }
  void TearDown() override {
    windows.reset();
    popups.destroy_popup();
    doc.reset();
    reset_optimized_result_popup();
  }
  bool popup_shows() {
    return QTest::qWaitFor([this] { return popups.current_frame() != nullptr; }, 5000);
  }
  bool popup_gone() {
    return QTest::qWaitFor([this] { return popups.current_frame() == nullptr; }, 5000);
  }

  CPopupWindows popups;
  std::unique_ptr<desk::OptimizedResultPopupWindows> windows;
  CTessaryDoc framework;
  std::unique_ptr<docDocument> doc;
  eqRegion* eq = nullptr;
};

TEST_F(OptimizedResultPopupTest, TheResultShowsAsAShadowPopupUntilTheEquationClosesIt) {
  ASSERT_TRUE(eq->show_popup());
  EXPECT_EQ(popups.current_frame(), nullptr) << "shown inside the request, not from the event loop";
  ASSERT_TRUE(popup_shows());
  CPopupFrame* frame = popups.current_frame();
  EXPECT_TRUE(frame->is_shadow());
  EXPECT_EQ(frame->windowTitle(), CPopupWindows::shadow_title());
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  EXPECT_EQ(frame->geometry().topLeft(), screen.topLeft() + QPoint(screen.width() / 3, screen.height() / 3));
  EXPECT_GE(frame->width(), 100);
  // The popup's worksheet holds the optimised definition.
  docDocument* shown = frame->document()->core();
  ASSERT_NE(shown, nullptr);
  auto* result = dynamic_cast<eqRegion*>(shown->first_region());
  ASSERT_NE(result, nullptr);
  ASSERT_NE(result->topNode(), nullptr);
  EXPECT_EQ(result->topNode()->NTYPE(), nw::DEFINE);
  EXPECT_STREQ(result->topNode()->right->text, "b");

  EXPECT_TRUE(eq->destroy_popup());
  EXPECT_TRUE(popup_gone());
}

// Closed by hand: the equation's next result no longer opens it.
TEST_F(OptimizedResultPopupTest, ClosedByHandItStaysClosed) {
  ASSERT_TRUE(eq->show_popup());
  ASSERT_TRUE(popup_shows());
  popups.current_frame()->close();
  ASSERT_TRUE(popup_gone());
  EXPECT_EQ(optimized_result_popup_source(), nullptr);
  eq->put_in_popup(reinterpret_cast<sAnyval*>(aIdentifier::mk(doc->allocator(), "c", nullptr, nullptr, 0)));
  QTest::qWait(0);
  QCoreApplication::processEvents();
  EXPECT_EQ(popups.current_frame(), nullptr);
}

// What the equation hands over, caught beside the popup windows.
struct CatchingListener final : OptimizedResultListener {
  void show_optimized_result(const OptimizedResultPopup& p) override { bytes = p.worksheet; }
  void close_optimized_result() override {}
  std::vector<uint8_t> bytes;
};

// A popup of another kind that took the result's place is not the equation's to close.
TEST_F(OptimizedResultPopupTest, AnotherPopupIsNotClosed) {
  CatchingListener catcher;
  connect_optimized_result_listener(&catcher);
  ASSERT_TRUE(eq->show_popup());
  disconnect_optimized_result_listener(&catcher);
  ASSERT_TRUE(popup_shows());
  ASSERT_FALSE(catcher.bytes.empty());
  CPopupFrame* plain = popups.show_data(
      QByteArray(reinterpret_cast<const char*>(catcher.bytes.data()), static_cast<qsizetype>(catcher.bytes.size())),
      QPoint(10, 10), false);
  ASSERT_NE(plain, nullptr);
  EXPECT_FALSE(plain->is_shadow());
  EXPECT_EQ(optimized_result_popup_source(), nullptr) << "the result's popup was replaced";
  windows->close_optimized_result();
  QCoreApplication::processEvents();
  EXPECT_EQ(popups.current_frame(), plain);
}

}  // namespace
