// Worksheets written by the page export and read back by the import.
#include <memory>

#include "htmlwriter/html_export_options.h"
#include "import_fixture.h"
#include "sheetcore/region_kinds.h"
#include "sheetcore/region_obj.h"
#include "sheetcore/text_region.h"
#include "bitmaps/dibitmap.h"
#include "bitmaps/picture_loaders.h"
#include "sheetcore/picture_regions.h"
#include "web/web_page_drivers.h"

namespace htmlimport_test {
namespace {

TextRegion* add_text(docDocument& doc, const std::string& text, const shpBox& box) {
  auto* region = RegionObj<TextRegion>::create();
  region->Init(doc.page_model(), doc.guiservice(), &doc.text_state(), &box);
  region->insert_text(text);
  doc.insert_region(region, 1, false, false);
  return region;
}

TEST_F(ImportTest, TextAndAreasComeBackFromAnExportedPage) {
  docDocument source(false);
  add_text(source, "Hello <world> & \"friends\"", shpBox(10, 20, 210, 40, 10, 36));
  auto* start = RegionObj<Lock>::create();
  start->Init(shpBox(0, 60, 600, 68, 0, 68), 1);
  start->set_name("Area \"A\"");
  source.insert_region(start, 1, false, false);
  auto* end = RegionObj<Lock>::create();
  end->Init(shpBox(0, 120, 600, 128, 0, 128), 2);
  source.insert_region(end, 1, false, false);
  htmlExportOptions options;
  options.no_template = true;
  options.mathml_output = 1;  // the page says it carries MathML
  std::string message;
  const std::string path = (folder / "sheet.htm").string();
  ASSERT_TRUE(export_html(source, path, true, options, &message)) << message;
  if (getenv("KEEP_PAGE")) fs::copy_file(path, "/tmp/wi_page.htm", fs::copy_options::overwrite_existing);

  ASSERT_EQ(import_from(path.c_str(), path.c_str()), S_OK) << (report.empty() ? "" : report.front());
  std::vector<std::string> kinds;
  for (docRegion* r : regions()) kinds.push_back(r->getType());
  ASSERT_EQ(kinds, (std::vector<std::string>{"TXT", "LOC", "LOC"}));
  auto* text = dynamic_cast<TextRegion*>(regions()[0]);
  EXPECT_EQ(text->text(), "Hello <world> & \"friends\"");
  EXPECT_EQ(text->getBox().left(), 10);
  EXPECT_EQ(text->getBox().top(), 20);
  auto* area = dynamic_cast<Lock*>(regions()[1]);
  EXPECT_TRUE(area->is_start());
  EXPECT_EQ(area->name(), "Area \"A\"");
}

// A worksheet of text, a page break, a highlighted tagged picture and an area, written with its
// data embedded or in data files, and read back.
class RoundTrip : public ImportTest, public ::testing::WithParamInterface<bool> {};

TEST_P(RoundTrip, KindsPlacesAndPropertiesComeBack) {
  docDocument source(false);
  add_text(source, "first", shpBox(10, 20, 210, 40, 10, 36));
  auto* brk = RegionObj<PageBreak>::create();
  brk->Init(shpBox(0, 200, 600, 204, 0, 204));
  source.insert_region(brk, 1, false, false);
  auto* picture = RegionObj<BitmapRegion>::create();
  auto bitmap = std::make_unique<ts_dibitmap>();
  std::vector<uint8_t> block(40 + 4 * 2 * 2, 0);
  block[0] = 40, block[4] = 2, block[8] = 2, block[12] = 1, block[14] = 24;
  ASSERT_TRUE(bitmap->attach(std::move(block)));
  picture->Init(std::move(bitmap), nullptr, 0);
  picture->setBox(shpBox(300, 300, 302, 302, 300, 302));
  picture->SetFlag(0x08, 0x08);
  picture->set_tag_attribute("pic");
  source.insert_region(picture, 1, false, false);
  Lock* source_end = nullptr;
  for (int kind : {1, 2}) {
    auto* lock = source_end = RegionObj<Lock>::create();
    lock->Init(shpBox(0, 400 + 40 * kind, 600, 408 + 40 * kind, 0, 408 + 40 * kind), kind);
    lock->set_name("Kept");
    source.insert_region(lock, 1, false, true);  // on the grid, as the import merges it
  }
  htmlExportOptions options;
  options.no_template = true;
  options.mathml_output = 1;
  options.embed_data = GetParam() ? 1 : 0;
  std::string message;
  const std::string path = (folder / "sheet.htm").string();
  ASSERT_TRUE(export_html(source, path, true, options, &message)) << message;
  if (getenv("KEEP_PAGE")) fs::copy_file(path, "/tmp/wi_page2.htm", fs::copy_options::overwrite_existing);
  ASSERT_EQ(import_from(path.c_str(), path.c_str()), S_OK) << (report.empty() ? "" : report.front());
  std::vector<std::string> kinds;
  for (docRegion* r : regions()) kinds.push_back(r->getType());
  ASSERT_EQ(kinds, (std::vector<std::string>{"TXT", "TXT", "BMP", "LOC", "LOC"})) << testing::PrintToString(report);
  EXPECT_EQ(dynamic_cast<Lock*>(regions()[3])->name(), "Kept");
  // Merging a marker into a worksheet keeps its line; its top may move by one unit.
  EXPECT_EQ(regions()[4]->getBox().bottom(), source_end->getBox().bottom());
  EXPECT_NEAR(regions()[4]->getBox().top(), source_end->getBox().top(), 1);
  EXPECT_EQ(regions()[1]->region_type(), RK_PAGEBREAK);
  EXPECT_EQ(regions()[1]->getBox().top(), brk->getBox().top());
  docRegion* back = regions()[2];
  EXPECT_EQ(back->getBox().left(), 300);
  EXPECT_EQ(back->getBox().top(), 300);
  EXPECT_EQ(back->GetFlag(0x08), 1);
  EXPECT_EQ(back->get_tag_attribute(), "pic");
  EXPECT_TRUE(report.empty()) << report.front();
}

INSTANTIATE_TEST_SUITE_P(EmbeddedOrInDataFiles, RoundTrip, ::testing::Bool());

}  // namespace
}  // namespace htmlimport_test
