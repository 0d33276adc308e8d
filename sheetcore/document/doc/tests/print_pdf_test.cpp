// A worksheet of several pages printed into a PDF and read back with pdftotext: every
// region's text is found on the page that page division gives it.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <unistd.h>

#include "doc_fixture.h"
#include "qtdraw/qt_context.h"
#include "testsupport/skip.h"

namespace {

class Labelled : public docRegion {
 public:
  void show(dspGraphicsContext* gc) override { gc->dspTextOut(0, 12, name.c_str()); }
  std::string name;
};

std::string run(const std::string& command) {
  std::string out;
  FILE* p = ::popen(command.c_str(), "r");
  if (p == nullptr) return out;
  std::array<char, 4096> buffer;
  size_t n = 0;
  while ((n = std::fread(buffer.data(), 1, buffer.size(), p)) > 0) out.append(buffer.data(), n);
  ::pclose(p);
  return out;
}

TEST_F(DocTest, PrintedPagesHoldTheirRegionsTexts) {
  if (std::system("command -v pdftotext >/dev/null 2>&1") != 0) TS_SKIP_WITHOUT("pdftotext (poppler-utils)");
  doc->set_page_model(std::make_unique<tsPageModel>(600, 400));
  struct Placed {
    const char* name;
    int left, top;
  } placed[] = {{"alphaword", 20, 30}, {"bravoword", 300, 250}, {"charlieword", 40, 430},
                {"deltaword", 20, 900}, {"echoword", 200, 1300}};
  std::vector<Labelled*> regions;
  for (const Placed& p : placed) {
    Labelled* r = region_at<Labelled>(p.left, p.top, p.left + 150, p.top + 20);
    r->name = p.name;
    doc->insert_region(r, 1, false, false);
    regions.push_back(r);
  }
  doc->initialize_vert_boundary_array(false);
  doc->divide_into_pages(0);
  const std::vector<std::pair<int, int>> pages = doc->page_list();
  ASSERT_EQ(pages.size(), 4u);  // rows 0 to 3; row 1 holds charlie only

  const std::string path = ::testing::TempDir() + "/" + std::to_string(::getpid()) + "_pages.pdf";
  std::unique_ptr<winGraphicsContext> gc(winGraphicsContext::create_pdf_gc(path, 600, 400));
  ASSERT_TRUE(gc);
  for (size_t i = 0; i < pages.size(); ++i) {
    if (i > 0) {
      ASSERT_TRUE(gc->new_page());
    }
    const int left = static_cast<int>(doc->find_h_dist(pages[i].first));
    const int top = static_cast<int>(doc->find_v_dist(pages[i].second));
    const int bottom = static_cast<int>(doc->find_v_dist(pages[i].second + 1));
    const shpPoint saved = gc->dspSetWindowOrg(left, top);
    doc->print_page(gc.get(), shpRect(left, top, left + 600, bottom), 0, false);
    gc->dspSetWindowOrg(saved.x, saved.y);
  }
  gc->finish();

  for (size_t page = 1; page <= pages.size(); ++page) {
    const std::string text = run("pdftotext -q -f " + std::to_string(page) + " -l " + std::to_string(page) +
                                 " '" + path + "' -");
    for (Labelled* r : regions) {
      const shpBox b = r->getBox();
      const bool expected = doc->get_printed_page_number_of(b.left(), b.top()) == static_cast<int>(page);
      EXPECT_EQ(text.find(r->name) != std::string::npos, expected)
          << r->name << " on page " << page << ": \"" << text << "\"";
    }
  }
  std::remove(path.c_str());
}

}  // namespace
