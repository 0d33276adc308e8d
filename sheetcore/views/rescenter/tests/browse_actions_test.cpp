#include <filesystem>
#include <fstream>

#include "ebook_fixture.h"
#include "rescenter/browse_actions.h"
#include "testsupport/scoped_env.h"

namespace {

TEST(TypedAddress, CompletedAsTheAddressBarDoes) {
  const std::pair<const char*, const char*> cases[] = {
      {"example.org/guide", "http://example.org/guide"},
      {"//host/p", "http://host/p"},
      {"FILE://c:/a.tsd", "c:/a.tsd"},
      {"FTP://files.example", "http://FTP://files.example"},
      {"ftp://files.example", "ftp://files.example"},
      {"\\\\server\\share\\x.tsd", "\\\\server\\share\\x.tsd"},
      {"HTTPS://secure.example", "HTTPS://secure.example"},
      {"/books/guide.hbk", "/books/guide.hbk"},
      {"", "http://"},
  };
  for (const auto& [typed, completed] : cases) EXPECT_EQ(rc::CompleteTypedAddress(typed), completed) << typed;
}

TEST(AddressHistoryFile, NewestFirstOlderCopiesGoAndTwentyAreKept) {
  ts::testing::ScopedHome home;
  rc::AddressHistory history;
  EXPECT_FALSE(history.Save());  // never loaded: the file is left alone
  EXPECT_FALSE(std::filesystem::exists(home.path() + "/urls.txt"));
  history.Load(home.path());
  history.AddTyped("http://a.example/long/page");
  history.AddTyped("http://b.example");
  history.AddTyped("http://c.example");
  history.AddTyped("http://c.example");
  ASSERT_EQ(history.entries().size(), 4u);
  EXPECT_EQ(history.entries()[0], "http://c.example");
  EXPECT_EQ(history.entries()[1], "http://c.example");
  history.AddTyped("http://a.example");  // removes the older, longer entry that begins with it
  ASSERT_EQ(history.entries().size(), 4u);
  EXPECT_EQ(history.entries()[0], "http://a.example");
  EXPECT_EQ(history.entries()[3], "http://b.example");
  for (int i = 0; i < 25; ++i) history.AddTyped("/p" + std::to_string(100 + i));
  history.AddTyped(std::string(300, 'x'));
  EXPECT_TRUE(history.Save());  // the long entry is skipped and reported
  rc::AddressHistory again;
  again.Load(home.path());
  EXPECT_EQ(again.entries().size(), 19u);
  EXPECT_EQ(again.entries()[0], "/p124");
}

TEST_F(EbookTest, TheResourceCentreBookAndItsPages) {
  EXPECT_EQ(rc::ResourceCenterBook(root), "");
  std::filesystem::create_directories(home.path() + "/contents");
  std::ofstream(home.path() + "/contents/zudaro.hbk") << ".version 3\n  .title  Resource Centre \nTOC\n";
  EXPECT_EQ(rc::ResourceCenterBook(root), home.path() + "/contents/zudaro.hbk");
  std::ofstream(root + "/zudaro.hbk") << ".version 3\n";
  EXPECT_EQ(rc::ResourceCenterBook(root), root + "/zudaro.hbk");
  EXPECT_EQ(rc::ResourceCenterPage("/books/zudaro.hbk", "intro.htm"), "/books/zudaro/intro.htm");
  EXPECT_EQ(rc::ResourceCenterPage("/books/zudaro.hbk", "http://x/y"), "http://x/y");
  EXPECT_EQ(rc::ReadBookTitle(home.path() + "/contents/zudaro.hbk"), "Resource Centre");
  EXPECT_EQ(rc::ReadBookTitle(root + "/zudaro.hbk"), "");
  EXPECT_EQ(rc::ReadBookTitle(book), "Guide");
}

// An installed program's book lies in its data folder (<prefix>/share/tessary/contents), not
// beside the programs' folder (<prefix>/bin).
TEST_F(EbookTest, TheInstalledResourceCentreBookIsInTheDataFolder) {
  const std::string prefix = home.path() + "/prefix";
  std::filesystem::create_directories(prefix + "/bin");
  std::filesystem::create_directories(prefix + "/lib/tessary");
  std::filesystem::create_directories(prefix + "/share/tessary/contents");
  ts::testing::ScopedEnv modules("TESSARY_MODULE_DIR", (prefix + "/lib/tessary").c_str());
  EXPECT_EQ(rc::ResourceCenterBook(prefix + "/bin"), "");
  std::ofstream(prefix + "/share/tessary/contents/zudaro.hbk") << ".version 3\n";
  EXPECT_EQ(rc::ResourceCenterBook(prefix + "/bin"), prefix + "/share/tessary/contents/zudaro.hbk");
}

TEST_F(EbookTest, BookmarksAndHistoryReopenTheirBook) {
  std::filesystem::create_directories(root + "/other");
  std::ofstream(root + "/other.hbk") << ".version 3\nTOC start.tsd\n";
  write_worksheet(root + "/other/start.tsd", 8);
  rc::CResourceCenterDoc doc(&host, false);
  open_book(doc);
  ASSERT_EQ(doc.OpenPage("deep", rc::kFindKind), rc::kWorksheetPage);
  const rc::BOOKMARKENTRY mark = rc::MakeBookmark(doc);
  EXPECT_EQ(mark.strURL, folder + "deep.tsd");
  EXPECT_EQ(mark.strBook, folder);
  EXPECT_EQ(mark.strTitle, " Deep");
  EXPECT_EQ(mark.wKind, rc::kWorksheetPage);
  const rc::CBookStackEntry visit = *doc.visited().Top();
  ASSERT_EQ(rc::GoToTypedAddress(doc, root + "/other.hbk"), rc::kFindKind);
  EXPECT_EQ(regions(doc), 8);
  ASSERT_EQ(rc::GoToBookmark(doc, mark), rc::kWorksheetPage);
  EXPECT_EQ(regions(doc), 4);
  EXPECT_EQ(doc.GetBookPath(), folder);
  ASSERT_EQ(rc::GoToTypedAddress(doc, root + "/other.hbk"), rc::kFindKind);
  ASSERT_TRUE(rc::OpenHistoryEntry(doc, visit));
  EXPECT_EQ(doc.page_name(), "deep");
  EXPECT_EQ(regions(doc), 4);
  rc::CBookStackEntry gone = visit;
  gone.book = root + "/nowhere/";
  EXPECT_FALSE(rc::OpenHistoryEntry(doc, gone));
}

}  // namespace
