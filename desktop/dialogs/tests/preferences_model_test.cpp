#include "desktop/preferences_model.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace desk {
namespace {

constexpr const char* kPrefs = "Preferences";

TEST(ProfileStore, IntegersAreDecimalTextsWithDefaultsForAnythingElse) {
  MemoryProfileStore store;
  struct Case {
    const char* text;
    int expected;
  };
  for (const Case& c : std::vector<Case>{{"12", 12}, {" -3", -3}, {"7 ", 7}, {"x", 99}, {"", 99}, {"5x", 99},
                                         {"99999999999", 2147483647}, {"-99999999999", -2147483647 - 1}}) {
    store.write("S", "v", c.text);
    EXPECT_EQ(store.read_int("S", "v", 99), c.expected) << '"' << c.text << '"';
  }
  EXPECT_EQ(store.read_int("S", "missing", 4), 4);
  ASSERT_TRUE(store.write_int("S", "n", -17));
  EXPECT_EQ(store.read("S", "n", ""), "-17");
}

TEST(PreferencesSheet, DefaultsWhenNothingIsStored) {
  MemoryProfileStore store;
  PreferencesSheet sheet(store, {}, "/home/u/Documents");
  for (int page = 0; page < PreferencesSheet::kPageCount; ++page) sheet.open_page(page);
  const SettingsPage& s = sheet.settings();
  EXPECT_TRUE(s.tip_at_start);
  EXPECT_FALSE(s.resources_at_start);
  EXPECT_TRUE(s.win_keys);
  EXPECT_TRUE(s.smart_equal_signs);
  EXPECT_EQ(s.recent_files, 4);
  EXPECT_EQ(s.undo_limit, 100);
  EXPECT_EQ(s.worksheet_folder, "/home/u/Documents");
  const WebOptionsPage& w = sheet.web_options();
  EXPECT_EQ(w.mathml, 0);
  EXPECT_EQ(w.renderer, 1);
  EXPECT_EQ(w.images, 0);
  EXPECT_EQ(w.layout, 0);
  EXPECT_EQ(w.quality, 75u);
  EXPECT_EQ(sheet.security().level, 1);
  // Without the setting the program's own language is offered and chosen.
  EXPECT_TRUE(sheet.languages().boxes_enabled);
  EXPECT_EQ(sheet.languages().offered, std::vector<int>{0});
  EXPECT_EQ(sheet.languages().resource, 0);
  EXPECT_EQ(sheet.languages().dialect, 0);
  EXPECT_EQ(store.write_count(), 0u) << "reading writes nothing";
}

TEST(PreferencesSheet, OkWritesOnlyTheOpenedPagesAndAppliesTheHooks) {
  MemoryProfileStore store;
  store.write(kPrefs, "SaveAsMathML", "1");
  store.write(kPrefs, "ScriptSecurityLevel", "2");
  store.write("Resources", "Startup", "1");
  std::vector<std::pair<std::string, bool>> applied;
  PreferencesSheet sheet(store,
                         {[&](bool on) { applied.emplace_back("keys", on); },
                          [&](bool on) { applied.emplace_back("equal", on); }},
                         "/docs");
  sheet.open_page(PreferencesSheet::kSettings);
  sheet.settings().win_keys = false;
  EXPECT_FALSE(sheet.apply()) << "no restart message";
  EXPECT_EQ(store.read("Resources", "Startup", ""), "0") << "the box starts cleared whatever was stored";
  EXPECT_EQ(store.read(kPrefs, "WinKeys", ""), "0");
  EXPECT_EQ(store.read(kPrefs, "MRU File Count", ""), "4");
  EXPECT_EQ(store.read(kPrefs, "Default Worksheet Folder", ""), "/docs");
  EXPECT_EQ(store.read(kPrefs, "UndoHistoryLimitCount", ""), "100");
  EXPECT_EQ(store.read(kPrefs, "SaveAsMathML", ""), "1") << "pages never opened keep their values";
  EXPECT_EQ(store.read(kPrefs, "ScriptSecurityLevel", ""), "2");
  EXPECT_FALSE(store.has(kPrefs, "ResourceLanguage"));
  EXPECT_EQ(applied, (std::vector<std::pair<std::string, bool>>{{"keys", false}, {"equal", true}}));
}

TEST(PreferencesSheet, RefusedValuesWriteNothing) {
  MemoryProfileStore store;
  PreferencesSheet sheet(store, {}, "/docs");
  sheet.open_page(PreferencesSheet::kSettings);
  sheet.open_page(PreferencesSheet::kWebOptions);
  struct Case {
    int recent, undo;
    unsigned quality;
    int images;
    int refused_page;  // -1: accepted
  };
  for (const Case& c : std::vector<Case>{{10, 100, 75, 1, 0},
                                         {-1, 100, 75, 1, 0},
                                         {4, 19, 75, 1, 0},
                                         {4, 201, 75, 1, 0},
                                         {4, 100, 9, 1, 1},
                                         {4, 100, 101, 1, 1},
                                         {4, 100, 5, 0, -1},  // quality not used: not checked
                                         {9, 200, 100, 1, -1},
                                         {0, 20, 10, 1, -1}}) {
    sheet.settings().recent_files = c.recent;
    sheet.settings().undo_limit = c.undo;
    sheet.web_options().quality = c.quality;
    sheet.web_options().images = c.images;
    const auto refusal = sheet.validate();
    EXPECT_EQ(refusal ? refusal->page : -1, c.refused_page) << c.recent << ' ' << c.undo << ' ' << c.quality;
    if (refusal) {
      EXPECT_NE(refusal->message.find("between"), std::string::npos);
      const size_t before = store.write_count();
      sheet.apply();
      EXPECT_EQ(store.write_count(), before);
    }
  }
}

TEST(SettingsPage, StoredRecentFileCountAboveNineShowsAndSavesAsNine) {
  for (const char* stored : {"12", "-1"}) {
    MemoryProfileStore store;
    store.write(kPrefs, "MRU File Count", stored);
    PreferencesSheet sheet(store, {}, "/docs");
    sheet.open_page(PreferencesSheet::kSettings);
    EXPECT_EQ(sheet.settings().recent_files, 9) << stored;
    sheet.apply();
    EXPECT_EQ(mru_file_count(store), 9);
  }
}

TEST(SettingsPage, SpinStepsStopAtTheLimits) {
  SettingsPage page;
  page.recent_files = 8;
  EXPECT_TRUE(page.step_recent_files(true));
  EXPECT_EQ(page.recent_files, 9);
  EXPECT_FALSE(page.step_recent_files(true));
  EXPECT_EQ(page.recent_files, 9);
  page.recent_files = 1;
  EXPECT_TRUE(page.step_recent_files(false));
  EXPECT_FALSE(page.step_recent_files(false));
  EXPECT_EQ(page.recent_files, 0);

  struct Case {
    int from;
    bool up;
    int to;
    bool moved;
  };
  for (const Case& c : std::vector<Case>{{105, true, 110, true}, {105, false, 100, true}, {110, true, 120, true},
                                         {110, false, 100, true}, {195, true, 200, true}, {200, true, 200, false},
                                         {25, false, 20, true}, {20, false, 20, false}, {21, false, 20, true}}) {
    page.undo_limit = c.from;
    EXPECT_EQ(page.step_undo_limit(c.up), c.moved) << c.from << (c.up ? " up" : " down");
    EXPECT_EQ(page.undo_limit, c.to) << c.from << (c.up ? " up" : " down");
  }
}

TEST(WebOptionsPage, StoredImageKindDecidesTheRadioAndTheQualityField) {
  MemoryProfileStore store;
  WebOptionsPage page;
  store.write(kPrefs, "SaveAsWebImages", "1");
  page.load(store);
  EXPECT_EQ(page.images, 0);
  EXPECT_FALSE(page.quality_enabled());
  store.write(kPrefs, "SaveAsWebImages", "0");
  store.write(kPrefs, "SaveAsWebImagesQuality", "40");
  store.write(kPrefs, "SaveAsWebLayout", "1");
  page.load(store);
  EXPECT_EQ(page.images, 1);
  EXPECT_TRUE(page.quality_enabled());
  EXPECT_TRUE(page.template_enabled());
  EXPECT_FALSE(page.renderer_enabled());
  EXPECT_EQ(page.quality, 40u);
  page.images = 0;
  page.write(store);
  EXPECT_EQ(store.read(kPrefs, "SaveAsWebImages", ""), "1");
  EXPECT_EQ(store.read(kPrefs, "SaveAsWebImagesQuality", ""), "40");
}

TEST(SecurityPage, LevelsAndTheirDescriptions) {
  MemoryProfileStore store;
  SecurityPage page;
  EXPECT_EQ(page.level, -1);
  store.write(kPrefs, "ScriptSecurityLevel", "7");
  page.load(store);
  EXPECT_EQ(page.level, 7);
  EXPECT_FALSE(page.description().empty());
  page.write(store);
  EXPECT_EQ(store.read(kPrefs, "ScriptSecurityLevel", ""), "7") << "no button chosen: the value stays";
  std::set<std::string> seen;
  for (int level = 0; level < 3; ++level) {
    page.level = level;
    seen.insert(page.description());
    page.write(store);
    EXPECT_EQ(store.read_int(kPrefs, "ScriptSecurityLevel", -1), level);
  }
  EXPECT_EQ(seen.size(), 3u);
}

class LanguagePageTest : public ::testing::Test {
 protected:
  LanguagePage load(const char* installed) {
    store.write("AppSettings", "InstalledLanguages", installed);
    LanguagePage page;
    page.load(store);
    return page;
  }
  MemoryProfileStore store;
};

TEST_F(LanguagePageTest, OffersTheInstalledLanguagesInTheirFixedOrder) {
  store.write(kPrefs, "ResourceLanguage", "DE");
  store.write(kPrefs, "MathLanguage", "FR");
  LanguagePage page = load("FR;xx,EN");
  EXPECT_EQ(page.offered, (std::vector<int>{0, 2}));
  EXPECT_EQ(page.resource, -1) << "a language not offered selects nothing";
  EXPECT_EQ(page.math, 1);
  EXPECT_EQ(page.spell, 0);
  EXPECT_FALSE(page.write(store)) << "nothing changed";
  EXPECT_EQ(store.read(kPrefs, "ResourceLanguage", ""), "DE") << "no selection writes nothing";
  EXPECT_EQ(store.read("Spell-Check", "SpellLanguage", ""), "EN");
}

TEST_F(LanguagePageTest, CodesCompareExactly) {
  store.write(kPrefs, "ResourceLanguage", "en");
  EXPECT_EQ(load("EN DE FR").resource, -1);
}

TEST_F(LanguagePageTest, DialectFollowsTheSpellLanguage) {
  store.write("Spell-Check", "Spell-Dialect", "british_IZE");
  LanguagePage page = load("EN DE");
  EXPECT_EQ(page.dialect, 2);
  EXPECT_TRUE(page.dialect_enabled);
  page.spell = 1;  // German
  page.spell_changed();
  EXPECT_EQ(page.dialect, -1);
  EXPECT_FALSE(page.dialect_enabled);
  page.write(store);
  EXPECT_EQ(store.read("Spell-Check", "SpellLanguage", ""), "DE");
  EXPECT_EQ(store.read("Spell-Check", "Spell-Dialect", ""), "british_IZE") << "left as it was";
  page.spell = 0;
  page.spell_changed();
  page.dialect = 1;
  page.write(store);
  EXPECT_EQ(store.read("Spell-Check", "Spell-Dialect", ""), "British_ise");
}

TEST_F(LanguagePageTest, RestartMessageOnlyForTheProgramsLanguages) {
  struct Case {
    int resource, math, spell;
    bool restart;
  };
  for (const Case& c : std::vector<Case>{{0, 0, 1, false}, {1, 0, 0, true}, {0, 2, 0, true}, {2, 1, 1, true}}) {
    MemoryProfileStore fresh;
    fresh.write("AppSettings", "InstalledLanguages", "EN DE FR");
    LanguagePage page;
    page.load(fresh);
    page.resource = c.resource;
    page.math = c.math;
    page.spell = c.spell;
    EXPECT_EQ(page.write(fresh), c.restart) << c.resource << c.math << c.spell;
  }
}

TEST_F(LanguagePageTest, NoInstalledLanguagesDisablesTheBoxes) {
  LanguagePage page = load("");
  EXPECT_FALSE(page.boxes_enabled);
  EXPECT_TRUE(page.offered.empty());
  const size_t before = store.write_count();
  EXPECT_FALSE(page.write(store));
  EXPECT_EQ(store.write_count(), before);
}

}  // namespace
}  // namespace desk
