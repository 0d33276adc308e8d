// A whole worksheet saved as a web page with its data and opened again: settings away from
// their defaults, regions of every kind with their properties, tags and links, a named area and
// a collapsed one, a picture, styled text and equations; the data in the page and in data
// files, regions positioned and in the layout table.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "bitmaps/dibitmap.h"
#include "htmlimport/web_page_import.h"
#include "htmlwriter/html_export_options.h"
#include "locators/locator.h"
#include "sheet_testing/recording_host.h"
#include "sheetcore/application_host.h"
#include "sheetcore/area_bar.h"
#include "sheetcore/document.h"
#include "sheetcore/message_boxes.h"
#include "sheetcore/picture_regions.h"
#include "sheetcore/region_attribute.h"
#include "sheetcore/region_kinds.h"
#include "sheetcore/region_obj.h"
#include "sheetcore/text_region.h"
#include "sheetmath/eq_region.h"
#include "settings_fixture.h"
#include "tree_print.h"
#include "tree_text.h"
#include "values/engine_server.h"
#include "web/web_page_drivers.h"
#include "sheetcore/tessary_doc.h"

namespace fs = std::filesystem;

namespace {

IBuiltIn* builtins(docDocument& doc) {
  void* out = nullptr;
  if (doc.engine() == nullptr || FAILED(doc.engine()->QueryInterface(IBuiltIn::iid, &out)))
    return nullptr;
  return static_cast<IBuiltIn*>(out);
}

std::string box_text(docRegion* r) {
  const shpBox b = r->getBox();
  return std::to_string(b.left()) + "," + std::to_string(b.top());
}

// One line per region, by place (top, then left): kind, place, tag and what the kind holds.
// Equations are laid out when they are read, so their baselines, and with them the reading
// order, may differ from the hand-set boxes; places must not.
std::vector<std::string> describe(docDocument& doc) {
  std::vector<std::pair<std::pair<int, int>, std::string>> placed;
  for (docRegion* r = doc.first_region(); r != nullptr; r = docDocument::next_region(r)) {
    std::string line = std::to_string(r->region_type()) + " at " + box_text(r) +
                       " tag=" + r->get_tag_attribute() +
                       " border=" + std::to_string(r->GetFlag(0x400)) +
                       " hilight=" + std::to_string(r->GetFlag(RF_HIGHLIGHT));
    if (const tsryRGBcolor* c = r->get_local_background_color())
      line += " colour=" + std::to_string(c->packed());
    if (r->RegionAttribute(0) != nullptr && r->RegionAttribute(0)->get_locator() != nullptr) {
      std::string target;
      r->RegionAttribute(0)->get_locator()->Write(target);
      line += " link=" + target;
    }
    switch (r->region_type()) {
      case RK_TEXT: {
        auto* t = static_cast<TextRegion*>(r);
        line += " text=" + t->text() + " pagewidth=" + std::to_string(t->page_width_mode);
        break;
      }
      case RK_EQUATION: {
        auto* e = static_cast<eqRegion*>(r);
        line += " tree=" + print_tree(e->topNode()) + " disabled=" + std::to_string(e->get_inhibit());
        break;
      }
      case RK_LOCK: {
        auto* l = static_cast<Lock*>(r);
        line += " name=" + l->name() + " start=" + std::to_string(l->is_start()) +
                " flags=" + std::to_string(l->getShowName()) + std::to_string(l->getShowIcon()) +
                std::to_string(l->getShowBorder()) + std::to_string(l->getShowTimeStamp());
        break;
      }
      case RK_COLLAPSE_BAR: {
        auto* b = static_cast<CollapseBar*>(r);
        line += " name=" + b->name();
        if (auto* bar = dynamic_cast<AreaBar*>(r); bar != nullptr && bar->shadow() != nullptr)
          line += " hidden=" + std::to_string(bar->shadow()->kidCount());
        break;
      }
      case RK_BITMAP: {
        auto* p = static_cast<BitmapRegion*>(r);
        ts_dibitmap* dib = p->GetDIB();
        line += dib != nullptr ? " picture=" + std::to_string(dib->Width()) + "x" +
                                     std::to_string(dib->Height())
                               : std::string(" picture=none");
        break;
      }
      default:
        break;
    }
    placed.push_back({{r->getBox().top(), r->getBox().left()}, line});
  }
  std::stable_sort(placed.begin(), placed.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<std::string> lines;
  for (auto& p : placed) lines.push_back(std::move(p.second));
  return lines;
}

struct Variant {
  const char* name;
  bool embedded;
  bool table_layout;
  bool with_template = false;
};

// A page template with the four editable parts the page writer fills.
constexpr char kTemplate[] =
    "<html>\n<head>\n"
    "<!-- #BeginEditable \"Title\" -->\n<title>template</title>\n<!-- #EndEditable -->\n"
    "<!-- #BeginEditable \"MathMLheaders\" -->\n<!-- #EndEditable -->\n"
    "<!-- #BeginEditable \"MathMLstyles\" -->\n<!-- #EndEditable -->\n"
    "</head>\n<body>\n<h1>Our worksheet</h1>\n"
    "<!-- #BeginEditable \"MathMLcontent\" -->\n<!-- #EndEditable -->\n"
    "</body>\n</html>\n";
void PrintTo(const Variant& v, std::ostream* os) { *os << v.name; }

class WebRoundTrip : public ::testing::TestWithParam<Variant> {
 protected:
  void SetUp() override {
    old_sink_ = attach_application_host(&boxes);
    folder = fs::temp_directory_path() /
             ("web_round_trip_" + std::to_string(::getpid()) + "_" + GetParam().name);
    fs::remove_all(folder);
    fs::create_directories(folder);
  }
  void TearDown() override {
    back.reset();
    doc.reset();
    if (std::getenv("TS_KEEP_PAGES") == nullptr) fs::remove_all(folder);
    attach_application_host(old_sink_);
    SetCompStatus(0);
  }

  docRegionAttribute* link_to(const std::string& target) {
    auto* a = new docRegionAttribute(16, "", "status \"text\"");
    Locator where;
    where.Read(target);
    a->set_locator(where);
    return a;
  }

  // Regions stand as the application places them: their alignment points on the grid (the
  // reader pastes equations, pictures and page breaks onto the grid, as a paste does).
  void fill(docDocument& doc) {
    change_settings(doc);
    doc.set_last_region_tag(0);
    IBuiltIn* b = builtins(doc);
    ASSERT_NE(b, nullptr);
    b->put_TOL(1e-7);
    b->put_ORIGIN(1);
    b->put_PRNPRECISION(7);
    b->Release();

    auto* text = RegionObj<TextRegion>::create();
    text->Attach(&doc);
    text->setBox(shpBox(16, 16, 300, 40, 16, 32));
    text->insert_text("Plain & bold <text> \"quoted\"");
    const int bold[9] = {0, 0, 0, 1, -1, -1, -1, -1, 0};
    text->set_chrprop(8, 12, bold);
    text->set_tag_attribute("first \"tag\"");
    text->RegionAttribute(link_to("http://example.com/page.htm"), 0);
    doc.insert_region(text, 1, false, false);

    auto* eq = RegionObj<eqRegion>::create();
    eq->set_expression(tree_text::parse_tree("(DEFINE x (PLUS a 1))"));
    eq->setBox(shpBox(16, 56, 120, 72, 16, 64));
    eq->set_tag_attribute("eq1");
    eq->set_inhibit(true);
    eq->SetFlag(RF_HIGHLIGHT | 0x400u, RF_HIGHLIGHT | 0x400u);
    eq->set_local_background_color(tsryRGBcolor(10, 20, 30));
    doc.insert_region(eq, 1, false, false);

    auto* picture = RegionObj<BitmapRegion>::create();
    auto dib = std::make_unique<ts_dibitmap>();
    ASSERT_TRUE(dib->create24(30, 20));
    // A page keeps a picture's place but not its alignment point: the reader aligns it at its
    // top-left corner, so it is built aligned there.
    const shpBox box(200, 56, 230, 76, 200, 56);
    picture->Init(std::move(dib), &box, 0);
    picture->setBox(box);
    doc.insert_region(picture, 1, false, false);

    auto* brk = RegionObj<PageBreak>::create();
    brk->Init(shpBox(0, 96, 0, 96, 0, 96));
    doc.insert_region(brk, 1, false, false);

    // A named area holding an equation, and a collapsed area.
    doc.set_cursor({16, 120});
    doc.tsSETLOCK_CMD();
    if (Lock* start = first_lock(doc, 120)) {
      start->set_name("Area \"one\" <b>");
      start->setShowName(true);
      start->setShowIcon(false);
    }
    auto* inner = RegionObj<eqRegion>::create();
    inner->set_expression(tree_text::parse_tree("(DEFINE y 2)"));
    inner->setBox(shpBox(16, 140, 80, 152, 16, 144));
    doc.insert_region(inner, 1, false, false);
    doc.set_cursor({16, 240});
    doc.tsSETLOCK_CMD();
    auto* hidden = RegionObj<eqRegion>::create();
    hidden->set_expression(tree_text::parse_tree("(DEFINE z 3)"));
    hidden->setBox(shpBox(16, 260, 80, 272, 16, 264));
    doc.insert_region(hidden, 1, false, false);
    doc.set_cursor({16, 262});
    doc.tsCOLLAPSE_LOCKREGIONPAIR();
  }

  static Lock* first_lock(docDocument& doc, int top) {
    for (docRegion* r = doc.first_region(); r != nullptr; r = docDocument::next_region(r))
      if (Lock* l = r->castToLock(); l != nullptr && l->getBox().top() == top) return l;
    return nullptr;
  }

  void round_trip();

  sheet_testing::RecordingHost boxes;
  fs::path folder;
  CTessaryDoc framework, framework_back;
  std::unique_ptr<docDocument> doc, back;
  std::vector<std::string> before;

 private:
  ApplicationHost* old_sink_ = nullptr;
};

// Writes the filled worksheet as a page of the variant and reads it into `back`.
void WebRoundTrip::round_trip() {
  const Variant v = GetParam();
  doc = std::make_unique<docDocument>(true, &framework);
  ASSERT_NE(doc->engine(), nullptr);
  fill(*doc);
  before = describe(*doc);
  ASSERT_GE(before.size(), 8u);

  htmlExportOptions options;
  options.embed_data = v.embedded;
  options.no_template = !v.table_layout;
  if (v.with_template) {
    options.template_name = (folder / "template.htm").string();
    std::ofstream(options.template_name) << kTemplate;
  }
  const std::string page = (folder / "sheet.htm").string();
  std::string message;
  ASSERT_TRUE(export_html(*doc, page, true, options, &message)) << message;
  EXPECT_EQ(fs::exists(folder / "sheet_data"), !v.embedded);

  back = std::make_unique<docDocument>(true, &framework_back);
  ASSERT_NE(back->engine(), nullptr);
  WebPageImport import;
  bool has_data = false;
  const bool read = import.import_html(*back, page, {}, &has_data, false, &message);
  ASSERT_TRUE(read) << message;
  EXPECT_TRUE(has_data);
}

TEST_P(WebRoundTrip, TheSettingsComeBack) {
  ASSERT_NO_FATAL_FAILURE(round_trip());
  // The tag counters go on from the regions read; the second one ends at the last region tag.
  expect_same_settings(*doc, *back, false);
  EXPECT_GE(back->get_last_region_tag(), doc->get_last_region_tag());
  EXPECT_EQ(back->get_handbook_region_tag_ub(), back->get_last_region_tag());
  IBuiltIn* b = builtins(*back);
  ASSERT_NE(b, nullptr);
  double tol = 0;
  int32_t origin = 0, precision = 0;
  b->get_TOL(&tol);
  b->get_ORIGIN(&origin);
  b->get_PRNPRECISION(&precision);
  b->Release();
  EXPECT_EQ(tol, 1e-7);
  EXPECT_EQ(origin, 1);
  EXPECT_EQ(precision, 7);
}

TEST_P(WebRoundTrip, TheRegionsComeBackAsTheyWere) {
  ASSERT_NO_FATAL_FAILURE(round_trip());
  EXPECT_EQ(describe(*back), before);
  for (const std::string& t : boxes.texts) ADD_FAILURE() << "message shown: " << t;
}

INSTANTIATE_TEST_SUITE_P(Pages, WebRoundTrip,
                         ::testing::Values(Variant{"embedded", true, false},
                                           Variant{"data_files", false, false},
                                           Variant{"table_layout", true, true},
                                           Variant{"template", false, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A plain page carries no worksheet data and does not open as a worksheet.
TEST(WebPlainPage, OpensNotAsAWorksheet) {
  sheet_testing::RecordingHost boxes;
  ApplicationHost* old = attach_application_host(&boxes);
  const fs::path folder = fs::temp_directory_path() / ("web_plain_" + std::to_string(::getpid()));
  fs::create_directories(folder);
  CTessaryDoc framework;
  auto doc = std::make_unique<docDocument>(false, &framework);
  auto* text = RegionObj<TextRegion>::create();
  text->Attach(doc.get());
  text->setBox(shpBox(16, 16, 300, 40, 16, 28));
  text->insert_text("Only text");
  doc->insert_region(text, 1, false, false);
  htmlExportOptions options;
  std::string message;
  const std::string page = (folder / "plain.htm").string();
  ASSERT_TRUE(export_html(*doc, page, false, options, &message)) << message;
  auto back = std::make_unique<docDocument>(false, &framework);
  WebPageImport import;
  bool has_data = true;
  EXPECT_FALSE(import.import_html(*back, page, {}, &has_data, false, &message));
  EXPECT_FALSE(has_data);
  EXPECT_NE(message.find("plain.htm"), std::string::npos) << message;
  fs::remove_all(folder);
  attach_application_host(old);
}

}  // namespace
