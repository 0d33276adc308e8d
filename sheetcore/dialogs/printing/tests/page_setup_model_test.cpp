#include <gtest/gtest.h>

#include "sheetcore/page_setup_dialog.h"
#include "sheetdialogs/page_setup_model.h"

namespace {

PageSetupDialog record() {
  PageSetupDialog r;
  r.flags = PSD_MARGINS | PSD_MINMARGINS | PSD_INTHOUSANDTHSOFINCHES;
  r.settings.mode = DevMode{};
  r.settings.mode->paper_size = PAPER_A4;
  r.settings.mode->orientation = 2;
  r.margins = {750, 1000, 500, 1250};
  r.min_margins = {0, 250, 0, 250};
  r.first_column_only = 0;
  return r;
}

TEST(PageSetupModel, ShowsTheRecordAndGivesItBack) {
  PageSetupDialog r = record();
  printdlg::PageSetupModel m(r);
  EXPECT_EQ(m.paper, PAPER_A4);
  EXPECT_TRUE(m.landscape);
  EXPECT_DOUBLE_EQ(m.left, 0.75);
  EXPECT_DOUBLE_EQ(m.bottom, 1.25);
  EXPECT_DOUBLE_EQ(m.min_top, 0.25);
  EXPECT_FALSE(m.first_column_only);
  m.first_column_only = true;
  m.landscape = false;
  m.right = 1.0;
  ASSERT_TRUE(m.store(r));
  EXPECT_EQ(r.first_column_only, 1);
  EXPECT_EQ(r.settings.mode->orientation, 1);
  EXPECT_EQ(r.margins.right, 1000);
  EXPECT_EQ(r.margins.left, 750);
}

TEST(PageSetupModel, MarginsMustFitThePaperAndThePrinter) {
  struct Case {
    double left, top, right, bottom;
    bool ok;
  };
  const Case cases[] = {
      {0.5, 0.5, 0.5, 0.5, true},   {-0.1, 0.5, 0.5, 0.5, false}, {0.5, 0.1, 0.5, 0.5, false},
      {0.5, 0.5, 0.5, 0.2, false},  {6.0, 0.5, 6.0, 0.5, false},  {0.5, 4.2, 0.5, 4.2, false},
  };
  for (const Case& c : cases) {
    PageSetupDialog r = record();
    printdlg::PageSetupModel m(r);
    m.landscape = true;  // A4 across: 11.69 in wide, 8.27 in high
    m.left = c.left, m.top = c.top, m.right = c.right, m.bottom = c.bottom;
    EXPECT_EQ(m.validate().empty(), c.ok) << c.left << " " << c.top << " " << c.right << " " << c.bottom;
    const PageSetupDialog before = r;
    EXPECT_EQ(m.store(r), c.ok);
    if (!c.ok) {
      EXPECT_EQ(r.margins.left, before.margins.left) << "a refused value changes nothing";
    }
  }
}

}  // namespace
