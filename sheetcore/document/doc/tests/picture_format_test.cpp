// The picture header of the current equation node, rewritten from the picture format texts.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "doc_fixture.h"
#include "sheetmath/tree.h"
#include "sheetmath/tree_factory.h"

namespace {

class PictureFormat : public DocTest {
 protected:
  void SetUp() override {
    eq->set_expression(buynullo());
    node = eq->get_eqn()->right;
    ASSERT_NE(node, nullptr);
    eq->setCurrentNode(node);
    doc->insert_region(eq, 1, false, false);
    doc->set_current_region(eq);
  }
  void set_text(const char* text) {
    delete[] node->text;
    node->text = new char[std::strlen(text) + 1];
    std::strcpy(node->text, text);
  }
  std::string text() const { return node->text_or_empty(); }
  eqRegion* eq = RegionObj<eqRegion>::create();
  tree* node = nullptr;
};

TEST_F(PictureFormat, BitmapFormatsBecomeHeadersInGridSteps) {
  ASSERT_EQ(doc->grid(), (shpPoint{8, 8}));
  struct Case {
    const char* format;
    const char* header;
  };
  for (const Case& c : {Case{"size=2,3 bit_size=0 box=N", "   16    24 0 0"},
                        Case{"size=10,4 bit_size=1200 box=y", "   80    32 1200 1"},
                        Case{"size=1,1 bit_size=5 box=n", "    8     8 5 0"}}) {
    SCOPED_TRACE(c.format);
    EXPECT_EQ(doc->set_bitmap_format(c.format), 1);
    EXPECT_EQ(text(), c.header);
  }
}

TEST_F(PictureFormat, AnythingElseChangesNothing) {
  set_text("   16    24 0 0");
  for (const char* format : {"size=2 bit_size=0 box=N", "size=2,3 bit_size=0", "", "size=-1,3 bit_size=0 box=y",
                             "size=2,3 bit_size=-4 box=y", "size=999999999,3 bit_size=0 box=y"}) {
    SCOPED_TRACE(format);
    EXPECT_EQ(doc->set_bitmap_format(format), 0);
    EXPECT_EQ(text(), "   16    24 0 0");
  }
  EXPECT_EQ(doc->set_bitmap_format(nullptr), 0);
  // Without a current equation node nothing is touched.
  eq->setCurrentNode(nullptr);
  EXPECT_EQ(doc->set_bitmap_format("size=2,3 bit_size=0 box=N"), 0);
  doc->set_current_region(nullptr);
  EXPECT_EQ(doc->change_metafile_format(8, 8, 0), 0);
}

TEST_F(PictureFormat, MetafileHeadersKeepCountModeAndNaturalSize) {
  set_text("    4     6 2048 1 8 33 47");
  EXPECT_EQ(doc->change_metafile_format(80, 40, 0), 1);
  EXPECT_EQ(text(), "    5    10 2048 0 8 33 47");
  // A short header is not rewritten.
  set_text("4 6 2048");
  EXPECT_EQ(doc->change_metafile_format(80, 40, 0), 0);
  EXPECT_EQ(text(), "4 6 2048");
}

}  // namespace
