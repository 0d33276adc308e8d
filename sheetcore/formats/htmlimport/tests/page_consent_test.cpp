// A page opened as a stranger's worksheet reaches beyond its folder only with the worksheet's
// consent: pictures on the web and pictures at absolute paths elsewhere are asked like every
// other access, and nothing is fetched or read before that.
#include <cstdlib>

#include "htmlimport/web_page_import.h"
#include "import_fixture.h"
#include "loopback_server.h"
#include "sheetcore/picture_regions.h"
#include "sheetcore/worksheet_consent.h"
#include "testsupport/scoped_home.h"

namespace htmlimport_test {
namespace {

class PageConsent : public ImportTest {
 protected:
  void SetUp() override {
    ImportTest::SetUp();
    fs::create_directories(folder / "sheet");
    elsewhere = folder / "elsewhere.png";
    std::ofstream(elsewhere, std::ios::binary) << one_pixel_png();
    std::ofstream(folder / "sheet" / "beside.png", std::ios::binary) << one_pixel_png();
  }
  void TearDown() override {
    WorksheetConsent::reset_policy();
    ImportTest::TearDown();
  }

  // The page with a picture beside it, one on the server and one at an absolute path outside
  // its folder, opened as a stranger's worksheet; the report of what was not read.
  std::string open_as_stranger(const LoopbackServer& server, const std::string& remote) {
    const std::string path = (folder / "sheet" / "page.htm").string();
    std::ofstream(path) << page("<img tsd:region=\"BMPREGION\" src=\"./beside.png\">\n"
                                "<img tsd:region=\"BMPREGION\" src=\"" + server.url(remote) + "\">\n"
                                "<img tsd:region=\"BMPREGION\" src=\"file://" + elsewhere.string() + "\">\n");
    doc->consent()->open_file((folder / "sheet").string(), WorksheetConsent::hash_of_file(path));
    WebPageImport import;
    bool has_data = false;
    EXPECT_TRUE(import.import_html(*doc, path, {}, &has_data, false));
    std::string said;
    for (const std::string& box : sink.boxes) said += box + "\n";
    return said;
  }

  size_t pictures() const {
    size_t n = 0;
    for (docRegion* r : regions()) n += dynamic_cast<BitmapRegion*>(r) != nullptr ? 1 : 0;
    return n;
  }

  ts::testing::ScopedHome home;
  fs::path elsewhere;
};

TEST_F(PageConsent, RemoteAndAbsolutePicturesAreNotReachedWithoutConsent) {
  WorksheetConsent::set_policy({0, [](unsigned) { return std::string("an option allows it"); }});
  const LoopbackServer server(one_pixel_png());
  ASSERT_NE(server.port(), 0);
  const std::string said = open_as_stranger(server, "remote.png?who=me");
  EXPECT_EQ(server.connections(), 0) << "the server was reached: " << said;
  EXPECT_EQ(pictures(), 1u) << "only the picture beside the page";
  EXPECT_NE(said.find("Not allowed: download from " + server.url("remote.png?who=me")), std::string::npos) << said;
  EXPECT_NE(said.find("Not allowed: read " + elsewhere.string()), std::string::npos) << said;
}

TEST_F(PageConsent, AllowedPicturesAreRead) {
  WorksheetConsent::set_policy({ts::access::kFiles | ts::access::kNetwork, {}});
  const LoopbackServer server(one_pixel_png());
  ASSERT_NE(server.port(), 0);
  const std::string said = open_as_stranger(server, "remote.png");
  EXPECT_EQ(server.connections(), 1);
  EXPECT_EQ(pictures(), 3u) << said;
}

}  // namespace
}  // namespace htmlimport_test
