#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "sheetcore/application_host.h"
#include "sheetcore/document.h"
#include "sheetcore/region_attribute.h"
#include "sheetcore/region_obj.h"
#include "sheetdialogs/hyperlink_model.h"

namespace {

TEST(LinkTargets, WebRelativeAndAcceptedTargets) {
  for (const char* web : {"http://h/a", "HTTPS://h/", "Http:x"}) EXPECT_TRUE(linkdlg::is_web_target(web)) << web;
  for (const char* other : {"ftp://h", "http", "c:\\http:"}) EXPECT_FALSE(linkdlg::is_web_target(other)) << other;
  EXPECT_TRUE(linkdlg::is_relative_path("docs\\a.tsd"));
  EXPECT_TRUE(linkdlg::is_relative_path("..\\a.tsd"));
  EXPECT_FALSE(linkdlg::is_relative_path("c:\\x\\y.tsd"));
  EXPECT_FALSE(linkdlg::is_relative_path("\\\\server\\share\\y.tsd"));
  EXPECT_FALSE(linkdlg::is_relative_path("/home/u/y.tsd"));
  EXPECT_EQ(linkdlg::strip_dot_prefix(".\\a.tsd"), "a.tsd");
  EXPECT_EQ(linkdlg::strip_dot_prefix("..\\a.tsd"), "..\\a.tsd");

  struct Check {
    const char* target;
    bool accepted;
  };
  const Check checks[] = {
      {"c:\\x\\y.tsd", true},       {"\\\\server\\share\\y.tsd", true}, {"docs\\a.tsd#intro", true},
      {"http://h:8080/a", true},    {"c:\\x:y.tsd", false},            {"docs\\\\a.tsd", false},
      {"ab:c.tsd", false},
  };
  for (const Check& c : checks) {
    std::string message;
    EXPECT_EQ(linkdlg::check_link_target(c.target, &message), c.accepted) << c.target;
    if (!c.accepted) EXPECT_EQ(message.rfind(std::string(c.target) + "\n", 0), 0u) << message;
  }
}

class HyperlinkDialog : public ::testing::Test {
 protected:
  void SetUp() override {
    doc = std::make_unique<docDocument>(false);
    region = RegionObj<docRegion>::create();
    region->setBox(shpBox(10, 10, 60, 30, 10, 20));
    doc->insert_region(region, 1, false, false);
    doc->set_current_region(region);
    doc->document_changed(0);
  }
  void titled() { doc->set_file_name(Locator("C:\\work\\sheets\\main.tsd")); }
  // Stores the target through a fresh dialog; the dialog's answer.
  HyperlinkModel::Close store(const std::string& target, bool popup = false, bool relative = true) {
    HyperlinkModel m(doc.get());
    m.target = target;
    m.popup = popup;
    m.relative = relative;
    std::string message;
    return m.ok(message);
  }
  std::string written_place() const {
    std::string text;
    if (const Locator* l = region->RegionAttribute(0)->get_locator()) l->WriteNoProtocol(text, 0);
    return text;
  }
  HeadlessApplicationHost host;
  ScopedApplicationHost attached{host};
  std::unique_ptr<docDocument> doc;
  docRegion* region = nullptr;
};

TEST_F(HyperlinkDialog, ANewLinkInAnUntitledWorksheetIsAbsolute) {
  HyperlinkModel m(doc.get());
  EXPECT_FALSE(m.editing());
  EXPECT_FALSE(m.relative_enabled());
  EXPECT_FALSE(m.relative);
  EXPECT_EQ(m.target, "");
  m.target = "  c:\\x\\y.tsd  ";
  m.status_text = "See y";
  std::string message;
  ASSERT_EQ(m.ok(message), HyperlinkModel::Close::ok) << message;
  const docRegionAttribute* a = region->RegionAttribute(0);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->kind(), RC_LINK);
  EXPECT_EQ(written_place(), "c:\\x\\y.tsd");
  EXPECT_FALSE(a->command_text().has_value()) << "no anchor";
  EXPECT_EQ(a->status_text().value_or(""), "See y");
  EXPECT_TRUE(doc->is_changed());
}

TEST_F(HyperlinkDialog, KindsFollowTheExtensionAndThePopupChoice) {
  struct KindCase {
    const char* target;
    bool popup;
    int kind;
  };
  const KindCase cases[] = {
      {"c:\\b\\guide.hbk", true, RC_POPUP},  {"c:\\b\\guide.HBK", false, RC_LINK},
      {"c:\\b\\paper.pdf", true, RC_LAUNCHAPP}, {"c:\\b\\paper.pdf", false, RC_LAUNCHAPP},
      {"http://h/page.html", false, RC_LAUNCHAPP}, {"HTTPS://h/a.tsd", false, RC_LINK},
  };
  for (const KindCase& c : cases) {
    ASSERT_EQ(store(c.target, c.popup), HyperlinkModel::Close::ok) << c.target;
    EXPECT_EQ(region->RegionAttribute(0)->kind(), c.kind) << c.target << (c.popup ? " pop-up" : "");
  }
}

TEST_F(HyperlinkDialog, AnchorsAreKeptApartFromTheFile) {
  titled();
  ASSERT_EQ(store("docs\\a.tsd#intro", false, false), HyperlinkModel::Close::ok);
  EXPECT_EQ(region->RegionAttribute(0)->command(), std::string("#intro"));
  EXPECT_EQ(written_place(), "C:\\work\\sheets\\docs\\a.tsd") << "a full path against the worksheet";
  // The dialog shows it again with its anchor.
  const HyperlinkModel again(doc.get());
  EXPECT_TRUE(again.editing());
  EXPECT_FALSE(again.title().empty());
  EXPECT_EQ(again.target, "C:\\work\\sheets\\docs\\a.tsd#intro");
}

TEST_F(HyperlinkDialog, RelativeLinksAreStoredAndShownRelativeToTheWorksheet) {
  titled();
  HyperlinkModel m(doc.get());
  EXPECT_TRUE(m.relative_enabled());
  EXPECT_TRUE(m.relative) << "a titled worksheet offers relative links";
  m.browsed("C:\\work\\other\\b.tsd");
  EXPECT_EQ(m.target, "..\\other\\b.tsd");
  m.relative = false;
  m.on_relative();
  EXPECT_EQ(m.target, "C:\\work\\other\\b.tsd");
  m.relative = true;
  m.on_relative();
  EXPECT_EQ(m.target, "..\\other\\b.tsd");
  std::string message;
  ASSERT_EQ(m.ok(message), HyperlinkModel::Close::ok);
  ASSERT_NE(region->RegionAttribute(0)->get_locator(), nullptr);
  EXPECT_EQ(region->RegionAttribute(0)->get_locator()->IsRelative(), 1);
  const HyperlinkModel again(doc.get());
  EXPECT_TRUE(again.relative);
  EXPECT_EQ(again.target, "..\\other\\b.tsd");
  // Web targets are never relative.
  HyperlinkModel web(doc.get());
  web.target = "http://h/x.tsd";
  web.on_relative();
  EXPECT_EQ(web.target, "http://h/x.tsd");
  ASSERT_EQ(web.ok(message), HyperlinkModel::Close::ok);
  EXPECT_FALSE(web.relative);
}

TEST_F(HyperlinkDialog, RefusedTargetsKeepTheDialogOpen) {
  for (const char* refused : {"", "   ", "c:\\a:b.tsd", "x\\\\y.tsd"}) {
    HyperlinkModel m(doc.get());
    m.target = refused;
    std::string message;
    EXPECT_EQ(m.ok(message), HyperlinkModel::Close::stay) << refused;
    EXPECT_FALSE(message.empty());
  }
  EXPECT_EQ(region->attribute_count(), 0u) << "nothing stored";
  EXPECT_FALSE(doc->is_changed());
}

TEST_F(HyperlinkDialog, RemovingKeepsTheOtherAttributesInPlace) {
  ASSERT_EQ(store("c:\\x\\a.tsd"), HyperlinkModel::Close::ok);
  region->RegionAttribute(new docRegionAttribute(RC_TAG_NAME, "tag"), 1);
  HyperlinkModel m(doc.get());
  ASSERT_TRUE(m.editing());
  EXPECT_EQ(m.remove_link(), HyperlinkModel::Close::cancelled);
  ASSERT_EQ(region->attribute_count(), 2u);
  EXPECT_EQ(region->RegionAttribute(0)->kind(), RC_NONE) << "an empty first attribute";
  EXPECT_EQ(region->RegionAttribute(1)->kind(), RC_TAG_NAME);
  // The next dialog shows no link and reuses the empty attribute.
  HyperlinkModel next(doc.get());
  EXPECT_FALSE(next.editing());
  EXPECT_EQ(next.target, "");
  ASSERT_EQ(store("c:\\x\\b.tsd"), HyperlinkModel::Close::ok);
  EXPECT_EQ(region->attribute_count(), 2u);
  EXPECT_EQ(region->RegionAttribute(0)->kind(), RC_LINK);
  // Without further attributes the link simply goes.
  region->remove_RegionAttribute(region->RegionAttribute(1));
  HyperlinkModel last(doc.get());
  last.remove_link();
  EXPECT_EQ(region->attribute_count(), 0u);
}

TEST(HyperlinkDialogWithout, ADocumentOrRegionStoresNothing) {
  HyperlinkModel m(nullptr);
  m.target = "c:\\a.tsd";
  std::string message;
  EXPECT_EQ(m.ok(message), HyperlinkModel::Close::cancelled);
  EXPECT_EQ(m.remove_link(), HyperlinkModel::Close::cancelled);
}

}  // namespace
