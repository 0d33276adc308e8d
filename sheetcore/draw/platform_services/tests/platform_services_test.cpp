#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform_services/date_time_texts.h"
#include "platform_services/dialog_folder.h"
#include "platform_services/key_commands.h"
#include "platform_services/memory_pages.h"
#include "settings/app_profile.h"
#include "testsupport/scoped_home.h"

namespace {

TEST(KeyCommands, CtrlShortcuts) {
  struct Case {
    int key, ctrl, shift, alt;
    int expected;
  } cases[] = {
      {'1', 1, 0, 0, -242},  {'1', 1, 0, 1, 0},        {'1', 0, 0, 0, 0},     {'0', 1, 1, 0, 0},
      {'1', 1, 1, 0, -314},  {VK_RETURN, 1, 0, 0, -250}, {VK_ADD, 1, 1, 0, -317}, {VK_OEM_PLUS, 1, 0, 0, -236},
      {VK_OEM_7, 1, 1, 0, -297}, {'8', 1, 0, 0, -241}, {'8', 1, 1, 0, 0},     {'A', 1, 0, 0, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ctrl_key_command(c.key, c.ctrl, c.shift, c.alt), c.expected) << c.key << c.ctrl << c.shift << c.alt;
  set_keycode_alternate_flag(true);
  EXPECT_EQ(ctrl_key_command('8', 1, 1, 0), -316);
  set_keycode_alternate_flag(false);
}

TEST(KeyCommands, TypedCharacters) {
  struct Case {
    int in, out;
  } cases[] = {{39, -227}, {96, 39}, {172, 126}, {30, 0}, {0, 0}, {31, 31}, {'a', 'a'}};
  for (const Case& c : cases) EXPECT_EQ(translate_typed_char(c.in), c.out) << c.in;
}

TEST(DateTimeTexts, FormatsFromTheIntlValues) {
  struct Time {
    const char* sep;
    int i_time, lz;
    const char* format;
  } times[] = {{":", 1, 1, "%H:%M"}, {".", 0, 0, "%#I.%M %p"}, {":", -1, -1, "%H:%M"}, {"", 1, 0, "%#H:%M"}};
  for (const Time& t : times) EXPECT_EQ(time_format_from(t.sep, t.i_time, t.lz), t.format);
  struct Date {
    const char* pattern;
    const char* format;
  } dates[] = {{"dd/MM/yyyy", "%d/%m/%Y"}, {"M/d/yy", "%#m/%#d/%y"}, {"d-MMM-yyyy", "%#d-%b-%Y"},
               {"dddd", "%d%d"},           {"yyy.mm", "%y%y.%m"},      {"d%m", "%#d%%%#m"}};
  for (const Date& d : dates) EXPECT_EQ(date_format_from(d.pattern), d.format) << d.pattern;
}

TEST(DateTimeTexts, TextsWithoutLeadingZeros) {
  std::tm when{};
  when.tm_year = 2026 - 1900, when.tm_mon = 2, when.tm_mday = 4, when.tm_hour = 7, when.tm_min = 5;
  EXPECT_EQ(format_time_text("%#m/%#d/%y", when), "3/4/26");
  EXPECT_EQ(format_time_text("%d.%m.%Y", when), "04.03.2026");
  EXPECT_EQ(format_time_text("%#I.%M %p", when), "7.05 AM");
  EXPECT_EQ(format_time_text("100%%", when), "100%");
}

TEST(DateTimeTexts, PrintStampUsesTheSettings) {
  ts::testing::ScopedHome home;
  reset_time_formats();
  WriteProfileString("Intl", "sShortDate", "yyyy-MM-dd");
  WriteProfileString("Intl", "iTime", "0");
  WriteProfileString("Intl", "iTLZero", "0");
  std::tm when{};
  when.tm_year = 2026 - 1900, when.tm_mon = 11, when.tm_mday = 14, when.tm_hour = 15, when.tm_min = 30;
  stamp_print_time(when);
  EXPECT_STREQ(print_date_text(), "2026-12-14");
  EXPECT_STREQ(print_time_text(), "3:30 PM");
  EXPECT_EQ(file_date_text("/no/such/file"), "");
  reset_time_formats();
}

TEST(DialogFolder, NeverChangesTheProcessDirectory) {
  const std::string before = std::filesystem::current_path();
  const std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) / ("dlg" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir / "inner");
  EXPECT_EQ(change_folder(nullptr), 1);
  EXPECT_EQ(change_folder(""), 0);
  EXPECT_EQ(change_folder((dir.string() + "/").c_str()), 0);
  EXPECT_EQ(current_folder(), dir.string());
  EXPECT_EQ(full_path_of("inner/a.tsw"), dir.string() + "/inner/a.tsw");
  EXPECT_EQ(change_folder("inner"), 0);
  EXPECT_EQ(current_folder(), dir.string() + "/inner");
  EXPECT_EQ(change_folder("missing"), 1);
  EXPECT_EQ(current_folder(), dir.string() + "/inner");
  std::string path = dir.string() + "/b.tsw";
  enter_file_folder(path);
  EXPECT_EQ(path, "b.tsw");
  EXPECT_EQ(current_folder(), dir.string());
  EXPECT_EQ(change_folder("/"), 0);
  EXPECT_EQ(current_folder(), "/");
  EXPECT_EQ(std::filesystem::current_path().string(), before);
  reset_dialog_folder();
  std::filesystem::remove_all(dir);
}

TEST(MemoryPages, PagesAreReadWriteAndNeverExecutable) {
  EXPECT_GT(page_size(), 0u);
  const size_t n = 3 * page_size();
  auto* p = static_cast<unsigned char*>(commit_pages(n));
  ASSERT_NE(p, nullptr);
  p[0] = 1;
  p[n - 1] = 2;
  // The mapping's permissions as the kernel lists them.
  std::ifstream maps("/proc/self/maps");
  std::string line;
  bool found = false;
  while (std::getline(maps, line)) {
    unsigned long lo = 0, hi = 0;
    char perms[5] = {};
    if (std::sscanf(line.c_str(), "%lx-%lx %4s", &lo, &hi, perms) != 3) continue;
    if (reinterpret_cast<unsigned long>(p) >= lo && reinterpret_cast<unsigned long>(p) < hi) {
      found = true;
      EXPECT_EQ(perms[2], '-') << line;
    }
  }
  EXPECT_TRUE(found);
  release_pages(p, n);
  EXPECT_EQ(commit_pages(0), nullptr);
}

}  // namespace
