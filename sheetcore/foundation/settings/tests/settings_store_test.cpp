#include "settings/settings_store.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "platform/message_texts.h"
#include "platform/registry.h"
#include "settings/app_profile.h"
#include "testsupport/scoped_env.h"
#include "testsupport/scoped_home.h"

namespace {

std::string text_of(const Locator& l) {
  std::string t;
  l.Write(t);
  return t;
}

bool program_locator(Locator& out) {
  out = Locator("C:\\prog\\bin\\tessary");
  return true;
}

class SettingsStore : public ::testing::Test {
 protected:
  // Stores a text under the section of a row.
  void store(const char* row, const std::string& name, const std::string& value) {
    ASSERT_TRUE(WriteProfileString(Msg((std::string(row) + "S").c_str()), name, value));
  }
  std::string stored(const char* row, const std::string& name) {
    return GetProfileString(Msg((std::string(row) + "S").c_str()), name, "<none>");
  }

  ts::testing::ScopedHome home;
  WinIniFileData data{program_locator};
};

TEST_F(SettingsStore, TheTableIsBuiltOnceOnFirstUse) {
  EXPECT_FALSE(data.profile().built());
  std::string user;
  data.GetUser(user);
  data.GetUser(user);
  EXPECT_TRUE(data.profile().built());
  EXPECT_EQ(data.profile().initialize_count(), 1);
}

TEST_F(SettingsStore, AnnotationFolderLookupBuildsTheTableFirst) {
  Locator out;
  EXPECT_EQ(data.GetHbkAnnotDir(out, "Physics"), 0);
  EXPECT_TRUE(out.empty());
  EXPECT_TRUE(data.profile().built());
  ASSERT_TRUE(WriteProfileString(Msg("HbkSect"), "Annotate-Physics", "C:\\notes\\phys\\"));
  EXPECT_EQ(data.GetHbkAnnotDir(out, "Physics"), 1);
  EXPECT_EQ(text_of(out), "C:\\notes\\phys\\");
}

TEST_F(SettingsStore, SingleRowsReadTheirDefaultsWhenNothingUsableIsStored) {
  std::string text;
  store("UserName", Msg("UserNameV"), "");
  EXPECT_EQ(data.GetUser(text), 1);
  EXPECT_EQ(text, Msg("UserNameD"));

  int width = -1;
  store("MaxDispPathWidth", "MaxDispPathWidth", "wide");
  EXPECT_EQ(data.GetMaxDispPathWidth(width), 1);
  EXPECT_EQ(width, 0);
  store("MaxDispPathWidth", "MaxDispPathWidth", "64 chars");
  EXPECT_EQ(data.GetMaxDispPathWidth(width), 1);
  EXPECT_EQ(width, 64);

  Locator home_page;
  EXPECT_EQ(data.GetHomePage(home_page), 1);
  EXPECT_EQ(text_of(home_page), Msg("HomePageD"));
  Locator dll;
  EXPECT_EQ(data.GetTsryDll(dll), 1);
  EXPECT_EQ(text_of(dll), "C:\\prog\\bin\\" + std::string(Msg("TsryDllD")));
}

TEST_F(SettingsStore, ValuesOfOtherTypesReadAsMissing) {
  HKEY key = nullptr;
  const std::string section = std::string(kAppProfileKey) + "\\" + Msg("UserNameS");
  ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, section.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
            ERROR_SUCCESS);
  const DWORD number = 7;
  ASSERT_EQ(RegSetValueExA(key, Msg("UserNameV"), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number), sizeof number),
            ERROR_SUCCESS);
  RegCloseKey(key);
  std::string user;
  EXPECT_EQ(data.GetUser(user), 1);
  EXPECT_EQ(user, Msg("UserNameD"));
}

TEST_F(SettingsStore, ListRows) {
  tsArray<std::string> proxies;
  EXPECT_EQ(data.GetHttpProxies(proxies), 1);
  ASSERT_EQ(proxies.count(), 3);
  EXPECT_EQ(proxies[0], "http:");
  EXPECT_EQ(proxies[1], "ftp:");
  EXPECT_EQ(proxies[2], "gopher:");

  for (const char* count : {"0", "-1"}) {
    store("HttpProxies", Msg("Number"), count);
    EXPECT_EQ(data.GetHttpProxies(proxies), 1);
    EXPECT_EQ(proxies.count(), 0) << count;
  }

  // A counted item missing: the whole default list, not a partial one.
  store("XfnPath", Msg("Number"), "3");
  store("XfnPath", "0", "C:\\a\\");
  store("XfnPath", "2", "C:\\c\\");
  tsArray<Locator> folders;
  EXPECT_EQ(data.GetXfnPath(folders), 1);
  ASSERT_EQ(folders.count(), 1);
  EXPECT_EQ(text_of(folders[0]), "C:\\prog\\bin\\" + std::string(Msg("XfnPathD")) + "\\");

  tsArray<Locator> palettes;
  EXPECT_EQ(data.GetStdPalettePath(palettes), 1);
  ASSERT_EQ(palettes.count(), 1);
  EXPECT_EQ(text_of(palettes[0]), "C:\\prog\\bin\\");
}

TEST_F(SettingsStore, OldFilesUseTheirOwnCountKeyAndPrefix) {
  tsArray<Locator> files;
  for (const char* name : {"C:\\1.tsd", "C:\\2.tsd", "C:\\3.tsd", "C:\\4.tsd", "C:\\5.tsd"}) {
    files.resize(files.count() + 1);
    files[files.count() - 1] = Locator(name);
  }
  EXPECT_EQ(data.SetOldFiles(files), 1);
  files.resize(2);
  files[0] = Locator("C:\\x.tsd");
  EXPECT_EQ(data.SetOldFiles(files), 1);
  const std::string prefix = Msg("OldFilesP");
  EXPECT_EQ(stored("OldFiles", Msg("OldFilesN")), "2");
  EXPECT_EQ(stored("OldFiles", prefix + "0"), "C:\\x.tsd");
  EXPECT_EQ(stored("OldFiles", prefix + "4"), "C:\\5.tsd");
  tsArray<Locator> back;
  EXPECT_EQ(data.GetOldFiles(back), 1);
  ASSERT_EQ(back.count(), 2);
  EXPECT_EQ(text_of(back[1]), "C:\\2.tsd");
}

TEST_F(SettingsStore, FlagsAndRowsWithoutDefaults) {
  EXPECT_EQ(data.SetIsNotesRefreshed(5), 1);
  EXPECT_EQ(stored("IsNotesRefreshed", "IsNotesRefreshed"), "1");
  EXPECT_EQ(data.SetUseErrorTip(0), 1);
  EXPECT_EQ(stored("UseErrorTip", "UseErrorTip"), "0");
  std::string flag;
  EXPECT_EQ(data.GetUseErrorTip(flag), 1);
  EXPECT_EQ(flag, "0");

  Locator folder("C:\\unchanged\\");
  EXPECT_EQ(data.GetLocalWorkingDirectory(folder), 0);
  EXPECT_EQ(text_of(folder), "C:\\unchanged\\");
  Locator old;
  EXPECT_EQ(data.GetOldHandbookDirectory(old), 0);
  EXPECT_TRUE(old.empty());

  EXPECT_EQ(data.SetPrefPage2(std::string("Calculation")), 1);
  std::string page;
  EXPECT_EQ(data.GetPrefPage2(page), 1);
  EXPECT_EQ(page, "Calculation");
  EXPECT_EQ(stored("PrefPage2", Msg("PrefPage2V")), "Calculation");
}

TEST_F(SettingsStore, EveryRowHasItsTexts) {
  const char* rows[] = {
#define X(name, kind, naming, form) #name,
#include "settings/settings_rows.def"
#undef X
  };
  for (const char* row : rows) EXPECT_TRUE(InTable((std::string(row) + "S").c_str())) << row;
  for (const char* key : {"Number", "OldFilesN", "OldFilesP", "HbkSect", "UserNameV", "SpellDialectV"})
    EXPECT_TRUE(InTable(key)) << key;
}

// Items of a list row are named by their index alone, so each list needs a section of its own.
TEST_F(SettingsStore, EveryListRowHasASectionOfItsOwn) {
  const struct {
    const char* name;
    bool list;
  } rows[] = {
#define X(name, kind, naming, form) {#name, std::string(#naming).find("LIST") != std::string::npos},
#include "settings/settings_rows.def"
#undef X
  };
  std::map<std::string, std::string> owner;
  for (const auto& row : rows) {
    const std::string section = Msg((std::string(row.name) + "S").c_str());
    if (row.list) {
      EXPECT_TRUE(owner.emplace(section, row.name).second) << row.name << " shares " << section;
    }
  }
  for (const auto& row : rows) {
    if (!row.list) {
      EXPECT_EQ(owner.count(Msg((std::string(row.name) + "S").c_str())), 0u) << row.name;
    }
  }
}

TEST_F(SettingsStore, ValuesLiveUnderTheProfileKeyOfTheCurrentUser) {
  EXPECT_EQ(data.SetEmail(std::string("a@b.c")), 1);
  EXPECT_EQ(ts::reg_get_string(HKEY_CURRENT_USER,
                               std::string("Software\\Orvantis\\Tessary 11\\") + Msg("EmailS"),
                               Msg("EmailV")),
            "a@b.c");
}

TEST(AppDataFolder, IsMadeUnderXdgDataHome) {
  ts::testing::ScopedHome home;
  const std::string base = home.path() + "/data/deeper";
  std::string folder;
  {
    ts::testing::ScopedEnv data("XDG_DATA_HOME", base);
    EXPECT_EQ(GetAppDataFolder(folder), 1);
    EXPECT_EQ(folder, base + "/tessary");
  }
  ts::testing::ScopedEnv relative("XDG_DATA_HOME", "relative/path");
  ts::testing::ScopedEnv user_home("HOME", home.path());
  EXPECT_EQ(GetAppDataFolder(folder), 1);
  EXPECT_EQ(folder, home.path() + "/.local/share/tessary");
  ts::testing::ScopedEnv no_home("HOME", nullptr);
  folder = "kept";
  EXPECT_EQ(GetAppDataFolder(folder), 0);
  EXPECT_EQ(folder, "kept");
}

}  // namespace
