#include <gtest/gtest.h>
#include <unistd.h>

#include <QString>

#include "desktop/recent_file_list.h"
#include "desktop/profile_store.h"

namespace {

// Each test program keeps its entries in a section of its own, removed afterwards.
class RecentFiles : public ::testing::Test {
 protected:
  CTSRecentFileList list(int size) { return CTSRecentFileList(size, profile); }
  desk::MemoryProfileStore profile;
};

TEST_F(RecentFiles, NewestFirstOnceAndNoMoreThanTheSize) {
  CTSRecentFileList recent = list(3);
  recent.Add("/w/a.tsd");
  recent.Add("/w/b.tsd");
  recent.Add("/w/a.tsd");
  EXPECT_EQ(recent.entries(), QStringList({"/w/a.tsd", "/w/b.tsd"}));
  recent.Add("/w/c.tsd");
  recent.Add("/w/d.tsd");
  EXPECT_EQ(recent.entries(), QStringList({"/w/d.tsd", "/w/c.tsd", "/w/a.tsd"}));
  // Paths are made absolute before they are compared.
  recent.Add("/w/x/../c.tsd");
  EXPECT_EQ(recent.entries(), QStringList({"/w/c.tsd", "/w/d.tsd", "/w/a.tsd"}));
}

TEST_F(RecentFiles, SizeZeroKeepsNoList) {
  CTSRecentFileList recent = list(0);
  recent.Add("/w/a.tsd");
  EXPECT_TRUE(recent.entries().isEmpty());
  EXPECT_TRUE(recent.menu_text(0).isEmpty());
}

TEST_F(RecentFiles, WebDavLocationAddedTwiceIsListedOnceAsSpelledLast) {
  CTSRecentFileList recent = list(4);
  recent.Add("http://server/dav/Sheet.tsd");
  recent.Add("/w/a.tsd");
  recent.Add("HTTP://Server/DAV/sheet.tsd");
  EXPECT_EQ(recent.entries(), QStringList({"HTTP://Server/DAV/sheet.tsd", "/w/a.tsd"}));
}

TEST_F(RecentFiles, EntriesSurviveInTheSettings) {
  {
    CTSRecentFileList recent = list(4);
    recent.Add("/w/a.tsd");
    recent.Add("https://h/b.tsd");
    recent.Add("/w/b & c.tsd");
  }
  CTSRecentFileList again = list(4);
  again.ReadList();
  EXPECT_EQ(again.entries(), QStringList({"/w/b & c.tsd", "https://h/b.tsd", "/w/a.tsd"}));
  EXPECT_EQ(profile.read("Recent File List", "File1", {}), "/w/b & c.tsd");
  // A smaller list reads only as many as it holds.
  CTSRecentFileList small = list(2);
  small.ReadList();
  EXPECT_EQ(small.entries().size(), 2);
  again.Remove(0);
  CTSRecentFileList after = list(4);
  after.ReadList();
  EXPECT_EQ(after.entries(), QStringList({"https://h/b.tsd", "/w/a.tsd"}));
}

TEST_F(RecentFiles, SizeComesFromThePreferences) {
  EXPECT_EQ(CTSRecentFileList(profile).size(), CTSRecentFileList::kDefaultSize);
  profile.write_int("Preferences", "MRU File Count", 9);
  EXPECT_EQ(CTSRecentFileList(profile).size(), 9);
  profile.write_int("Preferences", "MRU File Count", 0);
  EXPECT_EQ(CTSRecentFileList(profile).size(), 0);
  profile.write_int("Preferences", "MRU File Count", 100000);
  EXPECT_EQ(CTSRecentFileList(profile).size(), CTSRecentFileList::kLargestSize);
}

TEST(RecentFileDisplay, LongLocationsAreShortenedToTheDisplayLength) {
  struct Case {
    const char* entry;
    const char* shown;
  };
  const Case cases[] = {
      {"http://h/dav/a.tsd", "h/dav/a.tsd"},
      {"https://server.example.com/dav/projects/2024/sheets/beam.tsd", "...2024/sheets/beam.tsd"},
      {"http://server.example.com/dav/a-very-long-worksheet-name-indeed.tsd",
       "...g-worksheet-name-indeed.tsd"},
  };
  for (const Case& c : cases) {
    const QString shown = CTSRecentFileList::display_name(c.entry);
    EXPECT_EQ(shown, QString::fromUtf8(c.shown)) << c.entry;
    EXPECT_LE(shown.size(), CTSRecentFileList::kDisplayLength) << c.entry;
  }
  // Never longer than the display length, whatever the location (its buffer is 259 long).
  const QString huge = QStringLiteral("http://h/") + QString(300, u'x') + QStringLiteral("/y/") + QString(40, u'z');
  EXPECT_LE(CTSRecentFileList::display_name(huge).size(), CTSRecentFileList::kDisplayLength);
}

TEST_F(RecentFiles, PathsRelativeToTheFolderAndMenuTexts) {
  EXPECT_EQ(CTSRecentFileList::display_name("/home/u/w/a.tsd", 30, "/home/u/w"), "a.tsd");
  const QString shown = CTSRecentFileList::display_name("/home/user/projects/structures/2024/beams/beam.tsd");
  EXPECT_LE(shown.size(), CTSRecentFileList::kDisplayLength);
  EXPECT_TRUE(shown.endsWith("beam.tsd")) << shown.toStdString();

  CTSRecentFileList recent = list(10);
  for (int i = 0; i < 10; ++i) recent.Add(QStringLiteral("/w/R&D %1.tsd").arg(i));
  // Shown as "&<n> name" with the name's ampersands doubled; the tenth is numbered 0.
  EXPECT_EQ(recent.menu_text(0, "/w"), "&1 R&&D 9.tsd");
  EXPECT_EQ(recent.menu_text(9, "/w"), "&0 R&&D 0.tsd");
  EXPECT_TRUE(recent.menu_text(10).isEmpty());
}

}  // namespace
