// Worksheets written by the page export and read back by the import.
#include <memory>

#include "htmlexport/html_export_options.h"
#include "import_fixture.h"
#include "sheetcore/region_kinds.h"
#include "sheetcore/region_obj.h"
#include "sheetcore/text_region.h"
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

}  // namespace
}  // namespace htmlimport_test
