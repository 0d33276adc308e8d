// The resource centre's own e-book that ships with the program holds the pages the Help
// commands and the first start open; an e-book window that becomes active takes the floating
// palettes, whose buttons then act on its worksheet page, and gives them back when it closes.
#include <gtest/gtest.h>

#include <QMainWindow>
#include <QPointer>
#include <QScreen>
#include <QTextBrowser>
#include <QTest>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <optional>
#include <memory>

#include "desktop/help_pages.h"
#include "desktop/palette_owner.h"
#include "desktop/resource_center_command.h"
#include "desktop/resource_center_frame.h"
#include "desktop/test_app.h"
#include "rescenter/book_file.h"
#include "rescenter/handbook_index.h"
#include "rescenter/resource_center_doc.h"
#include "sheetcore/document.h"
#include "sheetcore/framework_files.h"
#include "sheetcore/tessary_doc.h"
#include "settings/app_profile.h"
#include "sheetdialogs/function_catalogue.h"
#include "testsupport/scoped_env.h"
#include "testsupport/scoped_home.h"
#include "desktop/scoped_registration.h"

namespace {

void write_blank_book_page(const std::string& path) {
  CTessaryDoc doc(true, false);
  doc.set_unlisted(true);
  ASSERT_TRUE(doc.OnNewDocument());
  PosixFile file;
  ASSERT_TRUE(file.Open(path, PosixFile::modeReadWrite | PosixFile::modeCreate));
  FrameworkArchive ar(&file, FrameworkArchive::store);
  doc.Serialize(ar);
  ar.Close();
  file.Close();
}

class ResourceCentrePages : public testing::Test {
 protected:
  void SetUp() override { desk::test_app(); }
  void TearDown() override {
    desk::set_palette_owner_handler({});
    registered_.reset();
  }
  // Registers the resource centre over `main` as the program does, in the host the library runs
  // with, until the test ends.
  void register_centre(QWidget* main, const std::string& folder) {
    registered_.emplace([=](desk::ProgramRegistry& r) { desk::register_resource_center(r, main, folder); });
  }
  std::optional<desk::testing::ScopedRegistration> registered_;
  static std::string centre_book() {
    return (std::filesystem::path(TS_PROGRAM_FOLDER).parent_path() / "contents" / "zudaro.hbk").string();
  }
  ts::testing::ScopedHome home;
  ts::testing::ScopedEnv data_home{"XDG_DATA_HOME", home.path() + "/data"};
};

TEST_F(ResourceCentrePages, TheShippedBookHoldsThePagesOfTheHelpCommands) {
  std::ifstream in(centre_book(), std::ios::binary);
  ASSERT_TRUE(in) << centre_book();
  std::stringstream bytes;
  bytes << in.rdbuf();
  rc::BookFile book;
  ASSERT_EQ(rc::ReadBookText(bytes.str(), book), rc::BookReadStatus::ok);
  EXPECT_TRUE(book.has_title);
  const std::string folder = centre_book().substr(0, centre_book().size() - 4) + "/";
  std::vector<std::string> pages = {desk::resource_center_welcome_page()};
  for (int command : {20007, 20008, 20009}) pages.push_back(desk::resource_center_page_of(command));
  for (const std::string& page : pages) {
    ASSERT_FALSE(page.empty());
    EXPECT_TRUE(std::filesystem::exists(folder + page)) << page;
    bool listed = false;
    for (const rc::BookPageLine& line : book.pages) listed = listed || line.file == page;
    EXPECT_TRUE(listed) << page << " is no page of the book";
  }

  // The Help commands open their pages in the resource centre on that book.
  QMainWindow main;
  register_centre(&main, TS_PROGRAM_FOLDER);
  desk::CommandContext context;
  ASSERT_TRUE(desk::command_state(20008, context).enabled);
  ASSERT_TRUE(desk::run_command(20008, context));
  desk::ResourceCenterFrame* centre = desk::show_resource_center(&main, TS_PROGRAM_FOLDER);
  ASSERT_NE(centre, nullptr);
  const QPointer<desk::ResourceCenterFrame> guard(centre);
  EXPECT_EQ(centre->document().GetPageFile(), folder + "examples.htm");
  EXPECT_TRUE(centre->html_shown());
  EXPECT_TRUE(desk::show_resource_center_page(desk::resource_center_welcome_page()));
  EXPECT_EQ(centre->document().GetPageFile(), folder + "welcome.htm");
  centre->close();
  EXPECT_TRUE(QTest::qWaitFor([&] { return guard.isNull(); }));
  // Without an opener nothing opens.
  registered_.reset();
  EXPECT_FALSE(desk::show_resource_center_page("examples.htm"));
  EXPECT_FALSE(desk::command_state(20008, context).enabled);
}

TEST_F(ResourceCentrePages, TheWelcomePageOpensBesideTheMainWindowAndSaysHowToCloseItForGood) {
  QMainWindow main;
  const QRect available = main.screen()->availableGeometry();
  // As a first start places it: centred, the available height.
  main.setGeometry(available.left() + available.width() / 5, available.top() + 30, available.width() * 3 / 5,
                   available.height() - 40);
  main.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
  register_centre(&main, TS_PROGRAM_FOLDER);
  ASSERT_TRUE(desk::show_resource_center_page(desk::resource_center_welcome_page()));
  QPointer<desk::ResourceCenterFrame> centre = desk::resource_center_window();
  ASSERT_NE(centre, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(centre.data()));
  EXPECT_FALSE(centre->frameGeometry().intersects(main.frameGeometry()));
  EXPECT_TRUE(available.contains(centre->frameGeometry()));
  EXPECT_TRUE(available.contains(main.frameGeometry()));
  const QString page = centre->html_view()->toPlainText();
  EXPECT_TRUE(page.contains(QStringLiteral("Closing this page for good"))) << page.toStdString();
  EXPECT_TRUE(page.contains(QStringLiteral("does not open by itself again")));
  delete centre.data();
}

TEST_F(ResourceCentrePages, TheShippedBookIsSearchedByTheWordsOfItsPages) {
  desk::ResourceCenterFrame frame(nullptr, false);
  ASSERT_TRUE(frame.open(centre_book()));
  EXPECT_TRUE(frame.command_enabled(32772)) << "Search";
  rc::HandbookSearch search;
  ASSERT_TRUE(search.LoadWords(frame.document().GetDictionaryPath(), frame.document().GetReferencePath()))
      << frame.document().GetDictionaryPath();
  // "Units" is on the tutorials and the reference pages, among others; each run opens a page of
  // the book that holds the word.
  const int units = search.FindPrefix("Units");
  ASSERT_GE(units, 0);
  ASSERT_TRUE(search.ShowPages(units));
  ASSERT_GE(search.runs().size(), 2u);
  std::vector<std::string> opened;
  for (size_t s = 0; s < search.runs().size(); ++s) {
    const int page = search.GoToPage(static_cast<int>(s));
    ASSERT_GE(page, 0);
    const std::string file = frame.document().GetFile(page);
    std::ifstream in(centre_book().substr(0, centre_book().size() - 4) + "/" + file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find("nits"), std::string::npos) << file;
    opened.push_back(file);
  }
  EXPECT_NE(std::find(opened.begin(), opened.end(), "tutorials.htm"), opened.end());
  EXPECT_EQ(search.FindPrefix("xyzzy"), -1);
}

TEST_F(ResourceCentrePages, TheActiveBookWindowOwnsThePalettesUntilItCloses) {
  const std::string root = home.path() + "/books";
  std::filesystem::create_directories(root + "/guide");
  std::ofstream(root + "/guide.hbk") << ".version 3\n.title Guide\nTOC toc.tsd : Contents\nnotes notes.htm : Notes\n";
  write_blank_book_page(root + "/guide/toc.tsd");
  std::ofstream(root + "/guide/notes.htm") << "<html><body>Notes</body></html>\n";

  std::vector<QWidget*> owners;
  std::function<desk::CommandContext()> context;
  desk::set_palette_owner_handler([&](QWidget* window, std::function<desk::CommandContext()> ctx) {
    owners.push_back(window);
    context = std::move(ctx);
  });
  auto* frame = new desk::ResourceCenterFrame(nullptr, false);
  frame->setAttribute(Qt::WA_DeleteOnClose);
  const QPointer<desk::ResourceCenterFrame> guard(frame);
  ASSERT_TRUE(frame->open(root + "/guide.hbk"));
  frame->show();
  frame->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(frame));
  ASSERT_FALSE(owners.empty());
  EXPECT_EQ(owners.back(), frame);
  ASSERT_TRUE(context);
  // On a worksheet page the buttons act on that page in its view.
  EXPECT_EQ(context().document, frame->document().page_doc());
  EXPECT_NE(context().view, nullptr);
  // On a web page they have nothing to act on.
  ASSERT_TRUE(frame->run_command(2772));
  ASSERT_TRUE(frame->html_shown());
  EXPECT_EQ(context().document, nullptr);
  EXPECT_EQ(context().view, nullptr);
  frame->close();
  EXPECT_TRUE(QTest::qWaitFor([&] { return guard.isNull(); }));
  EXPECT_EQ(owners.back(), nullptr);
}

// What scripts and the batch tools reach on a window: its active flag, its commands and the
// files of its book's pages.
TEST_F(ResourceCentrePages, AutomationMembersRunCommandsAndNamePages) {
  const std::string root = home.path() + "/books";
  std::filesystem::create_directories(root + "/guide");
  std::ofstream(root + "/guide.hbk") << ".version 3\n.title Guide\nTOC toc.tsd : Contents\nnotes notes.htm : Notes\n"
                                        "intro : Introduction\n";
  write_blank_book_page(root + "/guide/toc.tsd");
  std::ofstream(root + "/guide/notes.htm") << "<html><body>Notes</body></html>\n";

  QMainWindow main;
  register_centre(&main, {});
  desk::ResourceCenterFrame* book = desk::open_book_window(nullptr, root + "/guide.hbk");
  ASSERT_NE(book, nullptr);
  const QPointer<desk::ResourceCenterFrame> guard(book);
  EXPECT_EQ(book->GetFile(0), "toc.tsd");
  EXPECT_EQ(book->GetFile(2), "intro");  // a page without a file word: its name
  EXPECT_EQ(book->GetFile(3), "");
  EXPECT_EQ(book->GetFile(-1), "");
  // The next-page command as the batch tools send it, and as a command message.
  EXPECT_TRUE(book->DispCmdMsg(2772, 0, nullptr));
  EXPECT_EQ(book->document().page_name(), "notes");
  EXPECT_TRUE(book->DispCommand(2771, 0));
  EXPECT_EQ(book->document().page_name(), "TOC");
  EXPECT_FALSE(book->DispCmdMsg(2771, 0, nullptr));  // the first page: nothing before it
  EXPECT_FALSE(book->DispCmdMsg(12345, 0, nullptr));

  book->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(book));
  EXPECT_TRUE(book->Activate());
  // The main window becoming active clears the flag of every resource-centre window.
  main.show();
  main.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
  EXPECT_FALSE(book->Activate());
  book->SetActivate(true);
  book->close();
  EXPECT_TRUE(QTest::qWaitFor([&] { return guard.isNull(); }));
}

// The online collaboration area opens at the address of its setting; with no address set the
// command is off (no address is built into the program).
TEST_F(ResourceCentrePages, TheCollaborationAreaOpensAtTheAddressOfItsSetting) {
  std::vector<std::string> opened;
  auto recording = std::make_unique<desk::testing::ScopedRegistration>([&](desk::ProgramRegistry& r) {
    r.open_resource_center_page = [&](const std::string& page) {
      opened.push_back(page);
      return true;
    };
  });
  desk::CommandContext context;
  EXPECT_EQ(desk::resource_center_page_of(20006), "");
  EXPECT_FALSE(desk::command_state(20006, context).enabled);
  EXPECT_FALSE(desk::run_command(20006, context));
  EXPECT_TRUE(opened.empty());

  const std::string address = "https://collaboration.example.org/area";
  ASSERT_TRUE(WriteProfileString("TsryFiles", "Commonhall", address));
  EXPECT_TRUE(desk::command_state(20006, context).enabled);
  ASSERT_TRUE(desk::run_command(20006, context));
  EXPECT_EQ(opened, std::vector<std::string>{address});
  // Without the resource centre's opener it is off again.
  recording.reset();
  EXPECT_FALSE(desk::command_state(20006, context).enabled);
}

}  // namespace

namespace {

// Help > Help Topics and F1 show the help pages the build made from the manual and the catalogue
// tables in the resource centre's browser; a page that is not there opens nothing.
TEST_F(ResourceCentrePages, HelpPagesShowInTheResourceCentre) {
  ASSERT_FALSE(desk::help_folder().empty());
  QMainWindow main;
  register_centre(&main, TS_PROGRAM_FOLDER);
  const std::string sin_page = "functions/" + function_page_name("sin");
  for (const std::string& page : {std::string("index.html"), std::string("equations.html"), sin_page}) {
    ASSERT_TRUE(desk::show_help_page(page)) << page;
    desk::ResourceCenterFrame* centre = desk::show_resource_center(&main, TS_PROGRAM_FOLDER);
    ASSERT_NE(centre, nullptr);
    EXPECT_EQ(centre->document().GetPageFile(), desk::help_page_path(page));
    EXPECT_TRUE(centre->html_shown()) << page;
  }
  desk::ResourceCenterFrame* centre = desk::show_resource_center(&main, TS_PROGRAM_FOLDER);
  EXPECT_NE(centre->html_view()->toPlainText().indexOf(QStringLiteral("sine of z")), -1);
  EXPECT_FALSE(desk::show_help_page("functions/no_such_function.html"));
  EXPECT_FALSE(desk::show_help_page("../index.html"));
  const QPointer<desk::ResourceCenterFrame> guard(centre);
  centre->close();
  EXPECT_TRUE(QTest::qWaitFor([&] { return guard.isNull(); }));
}

}  // namespace

namespace {

// Help > Developer's Reference and Author's Reference open the manual's pages on scripts and on
// e-books in the resource centre.
TEST_F(ResourceCentrePages, ReferenceCommandsShowTheirManualPages) {
  ASSERT_FALSE(desk::help_folder().empty());
  QMainWindow main;
  register_centre(&main, TS_PROGRAM_FOLDER);
  const struct {
    uint32_t command;
    const char* page;
    const char* text;
  } cases[] = {{15036, "automation.html", "session bus"}, {15037, "ebooks.html", "e-book"}};
  desk::CommandContext context;
  for (const auto& c : cases) {
    ASSERT_TRUE(desk::command_state(c.command, context).enabled) << c.command;
    ASSERT_TRUE(desk::run_command(c.command, context)) << c.command;
    desk::ResourceCenterFrame* centre = desk::show_resource_center(&main, TS_PROGRAM_FOLDER);
    ASSERT_NE(centre, nullptr);
    EXPECT_EQ(centre->document().GetPageFile(), desk::help_page_path(c.page)) << c.command;
    EXPECT_NE(centre->html_view()->toPlainText().indexOf(QString::fromUtf8(c.text)), -1) << c.command;
  }
  desk::ResourceCenterFrame* centre = desk::show_resource_center(&main, TS_PROGRAM_FOLDER);
  const QPointer<desk::ResourceCenterFrame> guard(centre);
  centre->close();
  EXPECT_TRUE(QTest::qWaitFor([&] { return guard.isNull(); }));
}

}  // namespace
