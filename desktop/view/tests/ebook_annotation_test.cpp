// Regions a reader adds to an e-book show in the annotation colour, the e-book's own regions in
// theirs; the e-book may show annotations plainly, and switching back and forth or choosing
// another annotation colour redraws them.
#include <QColor>
#include <QImage>
#include <QTest>
#include <algorithm>
#include <memory>

#include "desktop/tessary_view.h"
#include "sheetcore/tessary_app.h"
#include "view_fixture.h"

namespace {

using desk::testing::ViewFixture;

class EbookAnnotation : public ViewFixture {
 protected:
  void SetUp() override {
    ViewFixture::SetUp();
    doc = std::make_unique<CTessaryDoc>(true, false);
    view = shown_view(doc.get(), 640, 480);
  }
  void TearDown() override {
    view.reset();
    doc.reset();
    ViewFixture::TearDown();
  }
  docRegion* type_at(QPoint at, const char* keys) {
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QTest::keyClicks(view.get(), QString::fromLatin1(keys));
    docRegion* r = doc->core()->current_region();
    // Left, the region is drawn as it stands (no cursor).
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(400, 420));
    return r;
  }
  // Pixels of the region's place on the screen that are clearly green (the annotation colour
  // is dark green; black text smooths to greys), or clearly blue.
  int green_pixels(docRegion* r) {
    return pixels_like(r, [](const QColor& c) { return c.green() > 90 && c.red() < 70 && c.blue() < 70; });
  }
  int blue_pixels(docRegion* r) {
    return pixels_like(r, [](const QColor& c) { return c.blue() > 90 && c.red() < 70 && c.green() < 70; });
  }
  int pixels_like(docRegion* r, bool (*like)(const QColor&)) {
    view->refresh();
    const QImage image = view->viewport()->grab().toImage();
    const shpBox b = r->getBox();
    const shpPoint from = view->core_view().doc_to_window(b.UL());
    const shpPoint to = view->core_view().doc_to_window(b.LR());
    int n = 0;
    for (int y = std::max(0, from.y); y <= std::min(image.height() - 1, to.y); ++y)
      for (int x = std::max(0, from.x); x <= std::min(image.width() - 1, to.x); ++x) {
        if (like(image.pixelColor(x, y))) ++n;
      }
    return n;
  }

  std::unique_ptr<CTessaryDoc> doc;
  std::unique_ptr<CTessaryView> view;
};

TEST_F(EbookAnnotation, AddedRegionsShowInTheAnnotationColour) {
  docRegion* own_math = type_at({60, 60}, "a:1");
  docRegion* own_text = type_at({60, 120}, "\"own");
  ASSERT_NE(own_math, nullptr);
  ASSERT_NE(own_text, nullptr);
  docDocument& core = *doc->core();
  // Read as an e-book delivered with these two regions.
  core.set_win_type(1);
  core.set_handbook_region_tag_ub(core.get_last_region_tag());
  // As delivered, none of the book's regions is marked as changed.
  own_math->SetFlag(0, RF_USER_ADDED);
  own_text->SetFlag(0, RF_USER_ADDED);
  docRegion* added_math = type_at({60, 200}, "b:2");
  docRegion* added_text = type_at({60, 260}, "\"note");
  ASSERT_NE(added_math, nullptr);
  ASSERT_NE(added_text, nullptr);
  ASSERT_NE(added_math, own_math);

  const struct {
    const char* what;
    docRegion* region;
    bool added;
  } rows[] = {{"own math", own_math, false}, {"own text", own_text, false},
              {"added math", added_math, true}, {"added text", added_text, true}};
  // Switched off, then on again: each region follows, the drawn equations as well as text.
  for (const int shown : {1, 0, 1}) {
    SCOPED_TRACE(shown);
    core.ShowAnnotationColor(shown);
    for (const auto& row : rows) {
      SCOPED_TRACE(row.what);
      EXPECT_EQ(green_pixels(row.region) > 0, row.added && shown == 1);
    }
  }
  // Another annotation colour (Format > Color > Annotation...) shows at once too.
  struct DefaultColourAfter {
    ~DefaultColourAfter() { CTessaryApp::set_annotation_color(0x008000); }
  } restore;
  CTessaryApp::set_annotation_color(0x0000C0);
  for (docRegion* added : {added_math, added_text}) {
    EXPECT_EQ(green_pixels(added), 0);
    EXPECT_GT(blue_pixels(added), 0);
  }
  EXPECT_EQ(blue_pixels(own_math), 0);
}

}  // namespace
