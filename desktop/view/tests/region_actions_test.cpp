#include <gtest/gtest.h>

#include <QDir>

#include "desktop/hyperlink_actions.h"
#include "desktop/region_actions.h"

namespace desk {
namespace {

TEST(RegionAction, EachAttributeKind) {
  struct Case {
    int kind;
    const char* command;
    const char* locator;
    RegionAction::Kind action;
    const char* text;
    int direction;
  } const cases[] = {
      {1, "Results", "", RegionAction::go_to, "Results", 0},
      {1, "", "", RegionAction::none, "", 0},  // GOTO without a target
      {4, "", "", RegionAction::browse, "", 1},
      {5, "", "", RegionAction::browse, "", 2},
      {6, "", "", RegionAction::browse, "", 3},
      {7, "", "", RegionAction::browse, "", 4},
      {8, "", "", RegionAction::browse, "", 6},
      {32, "", "", RegionAction::browse, "", 5},
      {9, "", "", RegionAction::previous_page, "", 0},
      {10, "", "", RegionAction::next_page, "", 0},
      {16, "", "/sheets/pop.tsd", RegionAction::popup, "/sheets/pop.tsd", 0},
      {16, "pop.tsd", "", RegionAction::popup, "pop.tsd", 0},
      {19, "", "/usr/bin/xterm", RegionAction::launch_app, "/usr/bin/xterm", 0},
      {19, "", "", RegionAction::none, "", 0},
      {21, "#part2", "/sheets/b.tsd", RegionAction::link, "/sheets/b.tsd#part2", 0},
      {21, "see also", "https://example.org/a/b", RegionAction::link, "https://example.org/a/b", 0},
      {15, "", "", RegionAction::none, "", 0},
      {33, "entry", "", RegionAction::none, "", 0},
  };
  for (const Case& c : cases) {
    const RegionAction a = region_action(c.kind, c.command, c.locator);
    EXPECT_EQ(a.kind, c.action) << c.kind;
    EXPECT_EQ(a.text, c.text) << c.kind;
    EXPECT_EQ(a.direction, c.direction) << c.kind;
  }
}

TEST(RegionAction, PasteKeysSkipZeroes) {
  const RegionAction a = region_action(18, "13 0 65", "");
  EXPECT_EQ(a.kind, RegionAction::paste_keys);
  EXPECT_EQ(a.keys, (std::vector<int>{13, 65}));
  EXPECT_EQ(paste_key_codes("  7\t8 x 9"), (std::vector<int>{7, 8}));  // a word that is no number ends it
  EXPECT_EQ(region_action(18, "0 0", "").kind, RegionAction::none);
  EXPECT_TRUE(paste_key_codes("99999999999999999999").empty());
}

TEST(ClassifyLink, KnowsWhereALinkLeads) {
  EXPECT_EQ(classify_link("#results"), LinkPlace::anchor);
  EXPECT_EQ(classify_link("HTTPS://example.org"), LinkPlace::web);
  EXPECT_EQ(classify_link("mailto:someone@example.org"), LinkPlace::web);
  EXPECT_EQ(classify_link("/home/u/b.TSD#part"), LinkPlace::worksheet);
  EXPECT_EQ(classify_link("file:///home/u/t.tst"), LinkPlace::worksheet);
  EXPECT_EQ(classify_link("notes.sh"), LinkPlace::other_file);
  EXPECT_EQ(classify_link("/usr/bin/program"), LinkPlace::other_file);
}

TEST(HyperlinkResolve, RelativePlacesNeedTheWorksheetsFolder) {
  EXPECT_EQ(HyperlinkActions::resolve("pop.tsd", "/data/sheets/main.tsd"), QStringLiteral("/data/sheets/pop.tsd"));
  EXPECT_EQ(HyperlinkActions::resolve("../x/pop.tsd", "/data/sheets/main.tsd"), QStringLiteral("/data/x/pop.tsd"));
  EXPECT_EQ(HyperlinkActions::resolve("/abs/pop.tsd", ""), QStringLiteral("/abs/pop.tsd"));
  // An untitled worksheet has no folder: a relative place leads nowhere.
  EXPECT_TRUE(HyperlinkActions::resolve("pop.tsd", "").isEmpty());
  EXPECT_TRUE(HyperlinkActions::resolve("", "/data/main.tsd").isEmpty());
  // A name of Qt's resources is no absolute path on disk.
  EXPECT_TRUE(HyperlinkActions::resolve(":/icons/x.tsd", "").isEmpty());
  EXPECT_EQ(HyperlinkActions::resolve(":x.tsd", "/data/main.tsd"), QStringLiteral("/data/:x.tsd"));
}

}  // namespace
}  // namespace desk
