// A right double click on a text region of an e-book page: a link is followed to the page it
// names; a plain region becomes the only marked region and the e-book clipboard is begun.
#include <gtest/gtest.h>

#include <QTest>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/tsry_app.h"
#include "desktop/resource_center_frame.h"
#include "desktop/tessary_view.h"
#include "desktop/test_app.h"
#include "rescenter/resource_center_doc.h"
#include "sheetcore/document.h"
#include "sheetcore/document_view.h"
#include "sheetcore/region_attribute.h"
#include "sheetcore/region_obj.h"
#include "sheetcore/tessary_doc.h"
#include "sheetcore/text_region.h"
#include "testsupport/scoped_env.h"
#include "testsupport/scoped_home.h"

namespace {

void add_book_text(CTessaryDoc& doc, int y, const std::string& text, const char* link_to) {
  auto* t = RegionObj<TextRegion>::create();
  t->Attach(doc.core());
  t->insert_text(text);
  t->setBox(shpBox(40, y, 240, y + 16, 40, y));
  doc.core()->insert_region(t, 1, false, false);
  if (link_to == nullptr) return;
  auto* link = new docRegionAttribute(RC_LINK, "");
  link->set_locator(Locator(link_to));
  ASSERT_EQ(t->add_link(0, static_cast<int32_t>(text.size()), link), 1);
}

// A book page saved as the program saves it, with the regions `fill` adds.
void save_book_page(const std::string& path, void (*fill)(CTessaryDoc&)) {
  CTessaryDoc doc(true, false);
  doc.set_unlisted(true);
  ASSERT_TRUE(doc.OnNewDocument());
  if (fill != nullptr) fill(doc);
  ASSERT_TRUE(doc.OnSaveDocument(path.c_str())) << path;
}

// The book's contents: a line linked to the introduction above a plain line.
void fill_book_contents(CTessaryDoc& doc) {
  add_book_text(doc, 40, "Read the introduction", "intro.tsd");
  add_book_text(doc, 120, "A plain line to take along", nullptr);
}

class EbookStartActionWindow : public testing::Test {
 protected:
  void SetUp() override {
    desk::test_app();
    root = home.path() + "/books";
    std::filesystem::create_directories(root + "/guide");
    std::ofstream(root + "/guide.hbk") << ".version 3\n.title Guide\nTOC toc.tsd : Contents\nintro intro.tsd : Introduction\n";
    save_book_page(root + "/guide/toc.tsd", fill_book_contents);
    save_book_page(root + "/guide/intro.tsd", nullptr);
  }
  // The page's text region whose box holds document line y (each lies on its first line).
  static docRegion* text_at(docDocument& doc, int y) {
    for (docRegion* r = doc.first_region(); r != nullptr; r = docDocument::next_region(r))
      if (r->region_type() == RK_TEXT && r->getBox().top() <= y && y <= r->getBox().bottom()) return r;
    return nullptr;
  }
  // A right double click in the middle of the region: the first press, then the double click
  // (a widget gets no press with it).
  static void right_double_click(CTessaryView& view, docRegion& r) {
    const shpBox b = r.getBox();
    const shpPoint at = view.core_view().doc_to_window({(b.left() + b.right()) / 2, (b.top() + b.bottom()) / 2});
    QTest::mouseClick(view.viewport(), Qt::RightButton, Qt::NoModifier, QPoint(at.x, at.y));
    QTest::mouseDClick(view.viewport(), Qt::RightButton, Qt::NoModifier, QPoint(at.x, at.y));
  }

  ts::testing::ScopedHome home;
  ts::testing::ScopedEnv data_home{"XDG_DATA_HOME", home.path() + "/data"};
  std::string root;
};

TEST_F(EbookStartActionWindow, ALinkIsFollowedAndAPlainLineIsMarkedAndHeld) {
  desk::ResourceCenterFrame frame(nullptr, false);
  frame.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
  ASSERT_TRUE(frame.open(root + "/guide.hbk"));
  rc::CResourceCenterDoc& book = frame.document();
  ASSERT_EQ(book.page_name(), "TOC");
  CTessaryView& view = *frame.page_view();
  docDocument& page = *book.page_doc()->core();
  ASSERT_TRUE(page.is_handbook());

  docRegion* plain = text_at(page, 116);
  ASSERT_NE(plain, nullptr);
  ASSERT_EQ(TsryApp::Instance().handbook_clipboard(), nullptr);
  right_double_click(view, *plain);
  EXPECT_EQ(page.first_marked(), plain);
  EXPECT_EQ(page.last_marked(), plain);
  EXPECT_NE(TsryApp::Instance().handbook_clipboard(), nullptr);
  EXPECT_EQ(book.page_name(), "TOC");

  docRegion* linked = text_at(page, 36);
  ASSERT_NE(linked, nullptr);
  ASSERT_NE(linked->first_attribute(), nullptr) << "the page lost its link";
  right_double_click(view, *linked);
  EXPECT_TRUE(QTest::qWaitFor([&] { return book.page_name() == "intro"; }, 3000)) << book.page_name();
}

}  // namespace
