// An e-book window of the program with a pop-up link: a double click shows the popup worksheet;
// while the popup's window is current the reader's own regions draw plainly, and when the
// e-book window takes the focus back the popup closes and they show in the annotation colour.
#include <gtest/gtest.h>

#include <QApplication>
#include <QColor>
#include <QImage>
#include <QTest>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "app/tsry_app.h"
#include "desktop/popup_windows.h"
#include "desktop/program_window_fixture.h"
#include "desktop/resource_center_frame.h"
#include "desktop/shadow_view.h"
#include "desktop/tessary_view.h"
#include "desktop/worksheet_events.h"
#include "rescenter/resource_center_doc.h"
#include "sheetcore/document_view.h"
#include "sheetcore/framework_files.h"
#include "sheetcore/region_attribute.h"
#include "sheetcore/region_obj.h"
#include "sheetmath/eq_region.h"
#include "sheetmath/node_kinds.h"
#include "sheetmath/tree.h"
#include "sheetmath/tree_factory.h"
#include "testsupport/scoped_env.h"
#include "testsupport/scoped_home.h"

namespace {

// Saves a worksheet made by `fill` as the program saves it.
template <class Fill>
void write_sheet(const std::string& path, Fill fill) {
  CTessaryDoc doc(true, false);
  doc.set_unlisted(true);
  ASSERT_TRUE(doc.OnNewDocument());
  fill(*doc.core());
  PosixFile file;
  ASSERT_TRUE(file.Open(path, PosixFile::modeReadWrite | PosixFile::modeCreate));
  FrameworkArchive ar(&file, FrameworkArchive::store);
  doc.Serialize(ar);
  ar.Close();
}

// name := value at the left of the worksheet.
docRegion* add_definition(docDocument& doc, int y, const char* name, const char* value) {
  tree* definition = buynode(nw::DEFINE);
  definition->hangLeft(buyname(name));
  definition->hangRight(buyname(value));
  auto* eq = RegionObj<eqRegion>::create();
  eq->set_expression(definition);
  eq->setBox(shpBox(40, y, 120, y + 12, 40, y));
  doc.insert_region(eq, 1, false, false);
  return eq;
}

class EbookPopupWindow : public desk::testing::ProgramWindowFixture {
 protected:
  void SetUp() override {
    home_.emplace(TS_BUILD_HOME);
    ProgramWindowFixture::SetUp();
    root_ = dir_.filePath(QStringLiteral("books")).toStdString();
    std::filesystem::create_directories(root_ + "/guide");
    std::ofstream(root_ + "/guide.hbk") << ".version 3\n.title Guide\nTOC first.tsd : First\n";
  }
  // The e-book's window goes with the main window it belongs to (closing it would ask about the
  // reader's changes).

  CPopupWindows& popups() { return frame().worksheet_events().popups(); }
  CTessaryView& page() { return *book_->page_view(); }
  QPoint window_point(CTessaryView& view, shpPoint doc_point) {
    const shpPoint w = view.core_view().doc_to_window(doc_point);
    return {w.x, w.y};
  }
  QPoint middle_of(CTessaryView& view, docRegion& r) {
    const shpBox b = r.getBox();
    return window_point(view, {(b.left() + b.right()) / 2, (b.top() + b.bottom()) / 2});
  }
  // Pixels of the region's place in the e-book window that are clearly green: the annotation
  // colour is dark green, black text smooths to greys.
  int green_pixels(docRegion& r) {
    const QImage image = page().viewport()->grab().toImage();
    const shpBox b = r.getBox();
    const QPoint from = window_point(page(), b.UL());
    const QPoint to = window_point(page(), b.LR());
    int n = 0;
    for (int y = std::max(0, from.y()); y <= std::min(image.height() - 1, to.y()); ++y)
      for (int x = std::max(0, from.x()); x <= std::min(image.width() - 1, to.x()); ++x) {
        const QColor c = image.pixelColor(x, y);
        if (c.green() > 90 && c.red() < 70 && c.blue() < 70) ++n;
      }
    return n;
  }

  std::optional<ts::testing::ScopedHome> home_;
  std::string root_;
  QPointer<desk::ResourceCenterFrame> book_;
};

TEST_F(EbookPopupWindow, ThePopupsWindowCurrentTheAddedRegionsDrawPlainly) {
  const std::string popup_sheet = root_ + "/guide/more.tsd";
  write_sheet(popup_sheet, [](docDocument& d) { add_definition(d, 20, "c", "3"); });
  write_sheet(root_ + "/guide/first.tsd", [&](docDocument& d) {
    docRegion* link = add_definition(d, 20, "a", "1");
    ASSERT_NE(link, nullptr);
    link->RegionAttribute(new docRegionAttribute(RC_POPUP, nullptr, "More"), 0);
    link->RegionAttribute(0)->set_locator(Locator(popup_sheet.c_str()));
  });
  // File > Open E-book in the program: the e-book's window beside the main window.
  book_ = desk::open_book_window(&frame(), root_ + "/guide.hbk");
  ASSERT_NE(book_, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(book_.data()));
  docDocument& ebook = *book_->document().page_doc()->core();
  ASSERT_TRUE(ebook.is_handbook());
  docRegion* link = ebook.first_region();
  ASSERT_NE(link, nullptr);

  // The reader adds a region of their own: typed into free space below the link.
  book_->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(book_.data()));
  ASSERT_TRUE(book_->run_command(rc::ID_ANNOTATE));
  QTest::mouseClick(page().viewport(), Qt::LeftButton, Qt::NoModifier, window_point(page(), {40, 120}));
  QTest::keyClicks(&page(), QStringLiteral("b:2"));
  docRegion* added = ebook.current_region();
  ASSERT_NE(added, nullptr);
  ASSERT_NE(added, link);
  QTest::mouseClick(page().viewport(), Qt::LeftButton, Qt::NoModifier, window_point(page(), {300, 300}));
  EXPECT_GT(green_pixels(*added), 0) << "the reader's region in the annotation colour";
  EXPECT_EQ(green_pixels(*link), 0);
  EXPECT_TRUE(link->origional_handbook_region());
  EXPECT_FALSE(added->origional_handbook_region());

  // A double click on the link shows the popup: its worksheet, new, is the current one and
  // the special window, and the e-book draws plainly.
  QTest::mouseDClick(page().viewport(), Qt::LeftButton, Qt::NoModifier, middle_of(page(), *link));
  ASSERT_TRUE(QTest::qWaitFor([&] { return popups().current_frame() != nullptr; }, 5000));
  CPopupFrame* shown = popups().current_frame();
  const int popup_handle = shown->document()->core()->doc_handle();
  TsryApp& app = TsryApp::Instance();
  EXPECT_EQ(app.get_special_window(), popup_handle);
  EXPECT_NE(popup_handle, ebook.doc_handle());
  EXPECT_TRUE(app.special_window_is_curwin());
  EXPECT_EQ(green_pixels(*added), 0);

  // The popup's window taken: its worksheet stays current, the popup stays.
  shown->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(shown));
  QTest::mouseClick(shown->view()->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
  ASSERT_TRUE(QTest::qWaitFor([&] { return app.special_window_is_curwin(); }, 5000));
  EXPECT_EQ(green_pixels(*added), 0) << "no annotation colour while the popup is current";
  EXPECT_TRUE(added->origional_handbook_region());
  EXPECT_EQ(popups().current_frame(), shown) << "its own window keeps the popup";

  // Back in the e-book's window: the popup closes and the colour is back.
  book_->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(book_.data()));
  QTest::mouseClick(page().viewport(), Qt::LeftButton, Qt::NoModifier, window_point(page(), {300, 300}));
  ASSERT_TRUE(QTest::qWaitFor([&] { return popups().current_frame() == nullptr; }, 5000));
  EXPECT_EQ(app.get_special_window(), -1);
  EXPECT_EQ(app.current_document(), ebook.doc_handle());
  EXPECT_GT(green_pixels(*added), 0);
  EXPECT_FALSE(added->origional_handbook_region());
}

}  // namespace
