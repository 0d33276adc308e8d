#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "app/busy_section.h"
#include "app/sheet_core.h"
#include "app/tsry_app.h"
#include "locators/web_services.h"
#include "names/local_names.h"
#include "platform/message_texts.h"
#include "platform/registry.h"
#include "platform/windows_path.h"
#include "records/busy_hooks.h"
#include "settings/app_profile.h"
#include "testsupport/scoped_env.h"
#include "testsupport/scoped_home.h"

namespace {

std::string text_of(const Locator& l) {
  std::string t;
  l.Write(t);
  return t;
}

class AppTest : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_the_dll();
    reset_busy_state();
    program_ = home.path() + "/prog/bin/tessary";
    std::filesystem::create_directories(home.path() + "/prog/bin");
  }
  void TearDown() override {
    reset_the_dll();
    reset_busy_state();
    reset_web_services();
  }
  // Starts the application object over the library's settings data, as InitInstance does.
  TsryApp& started() {
    TsryApp& app = TsryApp::Instance();
    app.starting_app(Locator(windows(program_)), theDll().settings_data());
    return app;
  }
  static std::string windows(const std::string& posix) { return ts::posix_to_windows_path(posix); }
  void touch(const std::string& name) {
    std::filesystem::create_directories(std::filesystem::path(home.path() + "/" + name).parent_path());
    std::ofstream(home.path() + "/" + name) << "x";
  }
  void store(const char* row, const std::string& name, const std::string& value) {
    ASSERT_TRUE(WriteProfileString(Msg((std::string(row) + "S").c_str()), name, value));
  }
  void store_list(const char* row, std::initializer_list<std::string> items) {
    int i = 0;
    for (const std::string& item : items) store(row, std::to_string(i++), item);
    store(row, Msg("Number"), std::to_string(i));
  }

  ts::testing::ScopedHome home;
  std::string program_;
};

struct Counter : CIdleTimeEvent {
  explicit Counter(int& runs) : runs(runs) {}
  void OnIdleTime() override { ++runs; }
  int& runs;
};

struct Thrower : CIdleTimeEvent {
  void OnIdleTime() override { throw std::runtime_error("idle failure"); }
};

TEST_F(AppTest, OnIdleRunsOneObjectPerCountFromTwoOn) {
  int a = 0, b = 0, c = 0;
  Counter first(a), second(b), third(c);
  const struct {
    long count;
    int answer;
  } cases[] = {{0, 0}, {-1, 0}, {1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 0}};
  for (const auto& k : cases) EXPECT_EQ(theDll().OnIdle(k.count), k.answer) << k.count;
  EXPECT_EQ(a + b + c, 3);
  EXPECT_EQ(b, 1);
}

TEST_F(AppTest, IdleObjectsRegisteredTwiceRunTwiceAndLeaveTogether) {
  int runs = 0;
  {
    Counter twice(runs);
    theDll().AddIdleTimeObject(&twice);
    EXPECT_EQ(theDll().idle_object_count(), 2);
    for (long count = 2; theDll().OnIdle(count); ++count) {
    }
    EXPECT_EQ(runs, 2);
  }
  EXPECT_EQ(theDll().idle_object_count(), 0);
  Thrower bad;
  EXPECT_EQ(theDll().OnIdle(2), 0);  // the exception stays inside
}

TEST_F(AppTest, StartAndExitInTheirOrderLeaveNothingBehind) {
  CSheetCore& dll = theDll();
  ASSERT_EQ(dll.InitInstance(), 1);
  EXPECT_EQ(library_initialising(), 0);
  Locator exe;
  ASSERT_EQ(TsryApp::Instance().GetExeLocator(exe), 1);
  EXPECT_EQ(ts::windows_to_posix_path(text_of(exe)), std::filesystem::canonical("/proc/self/exe").string());
  EXPECT_NE(dll.help_file(0).find("tech.hlp"), std::string::npos);
  {
    TransferBusyScope transfer;  // the file layer now reaches the busy section
    EXPECT_EQ(CSheetCore::IsCalculating(), 1);
  }
  EXPECT_EQ(CSheetCore::IsCalculating(), 0);
  dll.GetDirCache();
  add_name_translation(NAME_UNIT, "m", "Meter");
  EXPECT_EQ(dll.ExitInstance(), 0);
  EXPECT_EQ(to_local_name("m", NAME_UNIT), "m") << "the exit empties the name catalogues";
  EXPECT_FALSE(TsryApp::exists());
  EXPECT_EQ(dll.settings_data(), nullptr);
  EXPECT_EQ(GetProfileString("AppSettings", "Annotation Color"), std::to_string(0x02000000 | 128 << 8));
}

TEST_F(AppTest, TheAnnotationColourSurvivesARestart) {
  ASSERT_NE(TsryApp::Instance().GetAnnotationColor(), nullptr);
  EXPECT_EQ(*TsryApp::Instance().GetAnnotationColor(), tsryRGBcolor(0, 128, 0));
  started();
  TsryApp::SetAnnotationColor(tsryRGBcolor(10, 20, 30));
  TsryApp::Instance().closing_app();
  TsryApp::free_instance();
  started();
  EXPECT_EQ(*TsryApp::Instance().GetAnnotationColor(), tsryRGBcolor(10, 20, 30));
  TsryApp::Instance().closing_app();
}

TEST_F(AppTest, SpellLanguageComesFromTheSpellCheckKey) {
  const struct {
    const char* value;
    int language;
  } cases[] = {{"DE", 6}, {"FR", 5}, {"de", 16}, {"EN", 16}, {"DEU", 16}, {nullptr, 16}};
  const std::string key = std::string(kAppProfileKey) + "\\Spell-Check";
  for (const auto& c : cases) {
    if (c.value) {
      ASSERT_TRUE(ts::reg_set_string(HKEY_CURRENT_USER, key, "SpellLanguage", c.value));
    } else {
      RegDeleteKeyA(HKEY_CURRENT_USER, key.c_str());
    }
    EXPECT_EQ(TsryApp::GetSpellLanguage(), c.language) << (c.value ? c.value : "none");
  }
}

TEST_F(AppTest, FilesOfAKindComeFromTheListThenTheFolders) {
  touch("packs/a.so");
  touch("packs/b.SO");
  touch("packs/notes.txt");
  touch("more/a.so");
  TsryApp& app = started();
  store_list("XfnFiles", {windows(home.path() + "/packs/a.so")});
  store_list("XfnPath", {windows(home.path() + "/packs/"), windows(home.path() + "/more")});
  LocatorList files;
  ASSERT_EQ(app.GetXfnFiles(files), 1);
  ASSERT_EQ(files.count(), 3);  // a.so once, b.SO, more/a.so
  EXPECT_EQ(text_of(files[0]), windows(home.path() + "/packs/a.so"));

  touch("kernel/MAPLE.LIB");
  store_list("MaplePath", {windows(home.path() + "/kernel")});
  store_list("MapleFiles", {windows(home.path() + "/kernel/MAPLE.LIB")});
  Locator lib;
  ASSERT_EQ(app.GetMapleLib(lib), 1);
  EXPECT_EQ(text_of(lib), windows(home.path() + "/kernel/MAPLE.LIB"));
  Locator ind;
  ASSERT_EQ(app.GetMapleInd(ind), 1);  // the setting's default
  EXPECT_EQ(text_of(ind), windows(home.path() + "/prog/bin/") + Msg("MapleIndD"));
  Locator folder;
  ASSERT_EQ(app.GetMapleDirectory(folder), 1);
  EXPECT_EQ(text_of(folder), windows(home.path() + "/kernel") + "\\");
}

TEST_F(AppTest, KnownHandbooksAppearOnce) {
  touch("books/a.hbk");
  touch("old/b.hbk");
  TsryApp& app = started();
  const std::string a = windows(home.path() + "/books/a.hbk");
  store_list("HandbookFiles", {a});
  store_list("InstalledHandbooks", {a, windows(home.path() + "/books/c.hbk")});
  store("OldHandbookDirectory", Msg("OldHandbookDirectoryV"), windows(home.path() + "/old/"));
  LocatorList all;
  ASSERT_EQ(app.GetAllKnownHandbooks(all), 1);
  ASSERT_EQ(all.count(), 3);
  std::vector<std::string> list;
  theDll().GetHandbookList(list);
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[0], a);
}

TEST_F(AppTest, FoldersBesideTheProgram) {
  TsryApp& app = started();
  Locator book;
  ASSERT_EQ(app.GetBookDirectory(book), 1);
  EXPECT_EQ(text_of(book), windows(home.path() + "/prog/bin/handbook") + "\\");
  app.SetBookDirectory(Locator(windows(home.path() + "/elsewhere")));
  ASSERT_EQ(app.GetBookDirectory(book), 1);
  EXPECT_EQ(text_of(book), windows(home.path() + "/elsewhere") + "\\");

  ts::testing::ScopedEnv data("XDG_DATA_HOME", home.path() + "/data");
  Locator user_dict;
  ASSERT_EQ(app.GetSpellUserdict(user_dict), 1);
  EXPECT_EQ(text_of(user_dict), windows(home.path() + "/data/tessary/tsryuser.dct"));

  std::string out = "x";
  EXPECT_EQ(theDll().GetLocalWorkingDirectory(out), nullptr);
  EXPECT_EQ(out, "");
  Locator local;
  ASSERT_EQ(app.GetLocalWorkingDirectory(local), 1);  // the working folder instead
  EXPECT_EQ(ts::windows_to_posix_path(text_of(local)), std::filesystem::current_path().string() + "/");
  store("LocalWorkingDirectory", "LocalWorkingDirectory", windows(home.path() + "/work"));
  EXPECT_NE(theDll().GetLocalWorkingDirectory(out), nullptr);
  EXPECT_EQ(out, windows(home.path() + "/work"));

  EXPECT_EQ(theDll().GetAnnotDir(out, "Physics"), nullptr);
  ASSERT_TRUE(WriteProfileString(Msg("HbkSect"), "Annotate-Physics", windows(home.path() + "/notes/")));
  EXPECT_NE(theDll().GetAnnotDir(out, "Physics"), nullptr);
  EXPECT_EQ(out, windows(home.path() + "/notes/"));
}

TEST_F(AppTest, SwitchesAndOptions) {
  TsryApp& app = started();
  EXPECT_EQ(app.GetUseMfcSock(), 1);
  EXPECT_EQ(app.GetUseHttpDll(), 0);
  store("UseHttpDll", "UseHttpDll", "1");
  EXPECT_EQ(app.GetUseHttpDll(), 1);
  EXPECT_EQ(app.SetUseErrorTip(0), 1);
  EXPECT_EQ(app.GetUseErrorTip(), 0);
  EXPECT_EQ(app.SetIsNotesRefreshed(7), 1);
  EXPECT_EQ(app.GetIsNotesRefreshed(), 1);

  double value = -1;
  EXPECT_EQ(app.is_global_precision_set(value), 0);
  app.set_max_precision(15);
  EXPECT_EQ(app.is_max_precision_set(value), 1);
  EXPECT_EQ(value, 15);
  app.set_global_precision(3);
  EXPECT_EQ(app.is_max_precision_set(value), 0);
  EXPECT_EQ(app.is_global_precision_set(value), 1);
  EXPECT_EQ(value, 3);
  EXPECT_EQ(CSheetCore::TsryResourcesID(), 128u);
}

TEST_F(AppTest, DictionariesByLanguageAndName) {
  touch("dict/tsry_DE.dct");
  touch("dict/TSRYTERM.DCT");
  TsryApp& app = started();
  store_list("SpellPath", {windows(home.path() + "/dict")});
  const std::string key = std::string(kAppProfileKey) + "\\Spell-Check";
  Locator main;
  ASSERT_EQ(app.GetSpellDatabase(main), 1);  // English: the setting's default
  EXPECT_EQ(text_of(main), windows(home.path() + "/prog/bin/") + Msg("SpellDatabaseD"));
  ASSERT_TRUE(ts::reg_set_string(HKEY_CURRENT_USER, key, "SpellLanguage", "DE"));
  ASSERT_EQ(app.GetSpellDatabase(main), 1);
  EXPECT_EQ(text_of(main), windows(home.path() + "/dict/tsry_DE.dct"));
  LocatorList other;
  ASSERT_EQ(app.GetSpellOtherDict(other), 1);
  ASSERT_EQ(other.count(), 1);
  EXPECT_EQ(text_of(other[0]), windows(home.path() + "/dict/TSRYTERM.DCT"));
}

TEST_F(AppTest, GroupwareCheckNamesTheFirstMissingPart) {
  TsryApp& app = started();
  std::string message;
  EXPECT_EQ(app.VerifyNotesFiles(message), 0);  // no program file
  EXPECT_EQ(message, Msg("UINotesFail"));
  touch("notes/notes");
  touch("notes/needed.so");
  store("NotesExe", "NotesExe", windows(home.path() + "/notes/notes"));
  store("NotesDirectory", "NotesDirectory", windows(home.path() + "/notes/"));
  store_list("RequiredNotesFiles", {"needed.so"});
  EXPECT_EQ(app.VerifyNotesFiles(message), 1);
  store_list("RequiredNotesFiles", {"needed.so", "absent.so"});
  EXPECT_EQ(app.VerifyNotesFiles(message), 0);
  EXPECT_EQ(message, Msg("UINotesFailComp"));
}

TEST_F(AppTest, WndProcExceptionsLeaveEveryBusySection) {
  begin_busy();
  begin_busy();
  const std::logic_error error("bad");
  EXPECT_EQ(theDll().ProcessWndProcException(nullptr), 0);
  EXPECT_EQ(busy_counter(), 0);
  EXPECT_EQ(busy_flag(), 0);
  (void)error;
}

}  // namespace
