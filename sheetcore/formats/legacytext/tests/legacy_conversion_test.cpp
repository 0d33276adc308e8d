// Old equations that only hold a picture become picture regions as the body is read.
#include <gtest/gtest.h>

#include <cstring>

#include "bitmaps/dibitmap.h"
#include "bitmaps/metafile.h"
#include "legacy_fixture.h"
#include "legacytext/legacy_region_conversion.h"
#include "sheetcore/picture_regions.h"
#include "sheetmath/eq_region.h"
#include "sheetmath/node_kinds.h"
#include "sheetmath/tree.h"
#include "sheetmath/tree_factory.h"

namespace {

// An equation whose body line names its top node: "IMPORT height width border" (with a 3 x 2
// bitmap), "BARE height width border" (an imported picture without data), "WMF" (a metafile of
// 40 x 24 pixels) or a name.
docRegion* make_picture_equation(docDocument&) {
  auto* eq = RegionObj<eqRegion>::create();
  const shpBox box;
  eq->Init(&box);
  return eq;
}

int read_picture_equation(docRegion& region, TSRY_FILE* file) {
  char line[256];
  if (readrec(file, line) != 0) return 0;
  auto& eq = static_cast<eqRegion&>(region);
  const shpBox at = eq.getBox();
  tree* top = nullptr;
  int h = 0, w = 0, border = 0;
  if (std::sscanf(line, "IMPORT %d %d %d", &h, &w, &border) == 3 || std::sscanf(line, "BARE %d %d %d", &h, &w, &border) == 3) {
    top = buytextnode(nw::IMPORT_BITMAP, (std::to_string(h) + " " + std::to_string(w) + " 0 " + std::to_string(border)).c_str());
    if (line[0] == 'I') {
      auto picture = std::make_unique<LegacyNodePicture>();
      picture->bitmap = std::make_unique<ts_dibitmap>();
      picture->bitmap->create24(3, 2);
      attach_legacy_picture(top, std::move(picture));
    }
  } else if (std::strcmp(line, "WMF") == 0) {
    top = buytextnode(nw::METAFILE, "");
    auto picture = std::make_unique<LegacyNodePicture>();
    picture->metafile = ts_metafile::from_wmf_bits(std::vector<uint8_t>(40, 0), 8);
    picture->metafile->set_width(40);
    picture->metafile->set_height(24);
    attach_legacy_picture(top, std::move(picture));
  } else {
    top = buytextnode(nw::NAME, line);
  }
  eq.set_expression(top);
  // Laid out: 16 high with the baseline 12 below the top.
  eq.setBox(shpBox(at.left(), at.alignPtY() - 12, at.left() + 40, at.alignPtY() + 4, at.left(), at.alignPtY()));
  return 1;
}

int write_picture_equation(docRegion&, TSRY_FILE*) { return 0; }

class LegacyConversion : public LegacyTest {
 protected:
  void SetUp() override {
    LegacyTest::SetUp();
    set_legacy_equation_form({&make_picture_equation, &read_picture_equation, &write_picture_equation});
  }
};

TEST_F(LegacyConversion, PictureEquationsBecomePictureRegionsInTheirPlace) {
  const LegacyReadResult r = read(
      ".TSRY 30402 1 90\n"
      ".EQN 4 2 7 0 1 1\nIMPORT 20 30 1\n"
      ".ATT\n.STATUS kept\n.ATT_END\n"
      ".EQN 3 0 8 0 0 0\nWMF\n"
      ".EQN 3 0 9 0 0 0\nBARE 20 30 0\n"
      ".EQN 3 0 10 0 0 0\nx\n");
  ASSERT_EQ(r.code, 0) << r.stopped_at;
  const auto all = regions();
  ASSERT_EQ(all.size(), 4u);

  auto* bitmap = dynamic_cast<BitmapRegion*>(all[0]);
  ASSERT_NE(bitmap, nullptr);
  EXPECT_EQ(bitmap->get_region_tag(), 7u);
  // From the equation's top-left corner (16, 32 - 12) over 30 x 20, the baseline at the top.
  EXPECT_EQ(bitmap->getBox(), shpBox(16, 20, 46, 40, 16, 20));
  EXPECT_EQ(bitmap->getSelectState(), 2);
  EXPECT_NE(bitmap->GetFlag(RF_HIGHLIGHT), 0);
  EXPECT_NE(bitmap->border_shown(), 0);
  ASSERT_NE(bitmap->GetDIB(), nullptr);
  EXPECT_EQ(bitmap->GetDIB()->Width(), 3u);
  ASSERT_NE(bitmap->RegionAttribute(0), nullptr) << "the attribute block goes to the picture";
  EXPECT_EQ(bitmap->RegionAttribute(0)->status_text().value_or(""), "kept");

  // The next offsets count from the picture's baseline.
  auto* metafile = dynamic_cast<MetafileRegion*>(all[1]);
  ASSERT_NE(metafile, nullptr);
  EXPECT_EQ(metafile->get_region_tag(), 8u);
  EXPECT_EQ(metafile->getBox().left(), 16);
  EXPECT_EQ(metafile->getBox().top(), 20 + 24 - 12);

  // A picture node without data stays an equation; so does any other equation.
  ASSERT_NE(all[2]->castToEq(), nullptr);
  EXPECT_EQ(all[2]->get_region_tag(), 9u);
  ASSERT_NE(all[3]->castToEq(), nullptr);
  EXPECT_EQ(all[3]->castToEq()->expression()->NTYPE(), nw::NAME);
}

TEST_F(LegacyConversion, PictureHeadersAreScannedWhole) {
  int h = 0, w = 0, b = 0;
  EXPECT_TRUE(scan_picture_header("20 30 99 1", h, w, b));
  EXPECT_EQ(h, 20);
  EXPECT_EQ(w, 30);
  EXPECT_EQ(b, 1);
  EXPECT_FALSE(scan_picture_header("20 30 99", h, w, b));
  EXPECT_FALSE(scan_picture_header(nullptr, h, w, b));
}

}  // namespace
