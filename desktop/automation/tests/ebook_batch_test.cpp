// The e-book batch: the folders and topics read from an e-book, the reports read from page
// attribute dumps, the option dialog, and whole runs over a small e-book in its window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QFileDialog>
#include <QTimer>
#include <QDir>
#include <QFile>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "automation_fixture.h"
#include "desktop/ebook_batch.h"
#include "desktop/ebook_batch_window.h"

namespace tsauto {
namespace {

class RecordingUi final : public EbookBatchUi {
 public:
  bool choose_steps(QuibModeSteps&, bool) override { return true; }
  bool has_main_window() override { return true; }
  std::string choose_book() override { return {}; }
  void message(const std::string& text) override { messages.push_back(text); }
  bool end_pressed() override { return false; }
  bool web_link_ok(const std::string& url) override {
    web_asked.push_back(url);
    return url.find("good") != std::string::npos;
  }
  std::vector<std::string> messages;
  std::vector<std::string> web_asked;
};

std::string read_text(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST(EbookBatchModel, FoldersOfTheEbookPath) {
  struct Case {
    const char* path;
    const char* book_folder;
    const char* content_folder;
  };
  const Case cases[] = {
      {"/books/guide.hbk", "/books", "/books/guide"},
      {"/books/old/guide.sbk", "/books/old", "/books/old/guide"},
      {"guide.hbk", "", ""},          // no folder: the run falls back after a message
      {"/books/notes.txt", "", ""},   // no e-book extension
  };
  for (const Case& c : cases) {
    const EbookFolders f = ebook_folders_of(c.path);
    EXPECT_EQ(f.book_folder, c.book_folder) << c.path;
    EXPECT_EQ(f.content_folder, c.content_folder) << c.path;
  }
}

TEST(EbookBatchModel, TopicsResolveAgainstThePathLineOrTheBooksOwnFolder) {
  const std::string dir = testing::TempDir() + "ebook_topics";
  std::filesystem::create_directories(dir);
  // Without a ".path" line the pages lie in the folder named like the book.
  std::ofstream(dir + "/plain.hbk") << "; comment\n.title Plain\nTOC sub\\toc.tsd : Contents\nintro intro.tsd\nlonely\n";
  const EbookTopics plain = read_ebook_topics(dir + "/plain.hbk");
  EXPECT_EQ(plain.topics.at("__PATH__"), dir + "/plain/");
  EXPECT_EQ(plain.topics.at("TOC"), dir + "/plain/toc.tsd");  // the token's folder part is dropped
  EXPECT_EQ(plain.topics.at("intro"), dir + "/plain/intro.tsd");
  EXPECT_EQ(plain.topics.count("lonely"), 0u);
  EXPECT_EQ(plain.folders, std::vector<std::string>{dir + "/plain/"});
  // A ".path" line first names the base folder; entries resolve against the book's folder.
  std::ofstream(dir + "/based.hbk") << ".path  pages \nTOC toc.tsd\n";
  const EbookTopics based = read_ebook_topics(dir + "/based.hbk");
  EXPECT_EQ(based.topics.at("__PATH__"), dir + "/pages/");
  EXPECT_EQ(based.topics.at("TOC"), dir + "/toc.tsd");
  EXPECT_EQ(based.folders, std::vector<std::string>{dir + "/pages/"});
}

TEST(EbookBatchModel, AttributeDumpGivesLinksErrorsAndIndexLines) {
  const std::string dir = testing::TempDir() + "ebook_dump";
  std::filesystem::create_directories(dir);
  std::ofstream(dir + "/there.tsd") << "x";
  std::ofstream(dir + "/clip.avi") << "x";
  const std::string page = dir + "/page.tsd";
  const std::string dump = ".FILE " + page + "\n.REG 0\n.ERR 12 undefined\n.REG 1\n.LINK there.tsd\n.LINK gone.tsd\n"
                           ".LINK http://good.example/\n.LINK http://bad.example/there.tsd\n.REG 2\n.POPUP " + dir + "/there.tsd\n"
                           ".POPUP missing.tsd\n.LAUNCHAPP " + dir + "/CLIP.AVI\n.LAUNCHAPP " + dir + "/clip.avi\n"
                           ".INDEX beam| load |\n\n.LINK after-the-empty-line.tsd\n";
  RecordingUi ui;
  const EbookDumpReport r = read_attribute_dump(dump, true, true, ui);
  EXPECT_EQ(r.calc_errors, std::vector<std::string>{"Region 0 in file " + page + " reports calculation error 12 undefined"});
  const std::vector<std::string> broken{
      page + " has broken link to gone.tsd in region 1",
      page + " has broken link to http://bad.example/there.tsd in region 1",
      page + " has broken link to missing.tsd in region 2",
  };
  EXPECT_EQ(r.broken, broken);
  // Web addresses go to the web test only; nothing after the first empty line is read.
  EXPECT_EQ(ui.web_asked, (std::vector<std::string>{"http://good.example/", "http://bad.example/there.tsd"}));
  ASSERT_EQ(r.links.size(), 8u);
  EXPECT_EQ(r.links[4], page + " has link to popup " + dir + "/there.tsd in region 2");
  // Launched files are named in lower case.
  EXPECT_EQ(r.links[6], page + " has link to " + dir + "/clip.avi in region 2");
  EXPECT_EQ(r.index_lines, (std::vector<std::string>{"beam|2|page.tsd", "load|2|page.tsd", "|2|page.tsd"}));
  // Without the flags no link or index lines are kept; broken links still are.
  const EbookDumpReport quiet = read_attribute_dump(dump, false, false, ui);
  EXPECT_TRUE(quiet.links.empty());
  EXPECT_TRUE(quiet.index_lines.empty());
  EXPECT_EQ(quiet.broken, broken);
}

TEST(EbookBatchModel, StepsFromWords) {
  QuibModeSteps steps;
  ASSERT_TRUE(parse_quib_mode_steps("ConvertLinks  Index NoDump WalkPages", steps, nullptr));
  EXPECT_TRUE(steps.convert_goto_links);
  EXPECT_TRUE(steps.index);
  EXPECT_FALSE(steps.dump_attributes);
  EXPECT_TRUE(steps.walk_pages);
  EXPECT_FALSE(steps.convert_files);
  std::string problem;
  EXPECT_FALSE(parse_quib_mode_steps("Index Everything", steps, &problem));
  EXPECT_EQ(problem, "unknown step \"Everything\"");
}

TEST(EbookBatchModel, RestrictedDialogShowsOnlyDumpAndIndex) {
  EXPECT_EQ(quib_mode_shown_boxes(true), (std::vector<int>{102, 1014}));
  EXPECT_EQ(quib_mode_shown_boxes(false).size(), 7u);
}

using EbookBatchRun = AutomationFixture;

TEST_F(EbookBatchRun, OptionDialogReadsItsBoxesAndHidesTheOthersInTheShortForm) {
  QuibModeSteps start;
  start.all_links = true;
  QuibModeDialog full(nullptr, start, false);
  EXPECT_TRUE(full.box(102)->isChecked());
  EXPECT_TRUE(full.box(1012)->isChecked());
  full.box(101)->setChecked(true);
  full.box(102)->setChecked(false);
  const QuibModeSteps read = full.steps();
  EXPECT_TRUE(read.convert_goto_links);
  EXPECT_FALSE(read.dump_attributes);
  EXPECT_TRUE(read.all_links);

  QuibModeDialog restricted(nullptr, QuibModeSteps{}, true);
  EXPECT_EQ(restricted.height(), kQuibModeRestrictedHeight);
  for (int id : {101, 1011, 1012, 1015, 1016}) {
    EXPECT_FALSE(restricted.box(id)->isEnabled()) << id;
    EXPECT_TRUE(restricted.box(id)->isHidden()) << id;
  }
  for (int id : {102, 1014}) EXPECT_TRUE(restricted.box(id)->isEnabled()) << id;
}

// Works the next dialog of type D once it shows.
template <class D, class Work>
void work_next_dialog(Work work) {
  QTimer::singleShot(0, [work] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* dialog = qobject_cast<D*>(w); dialog != nullptr && dialog->isVisible()) {
        work(*dialog);
        return;
      }
    work_next_dialog<D>(work);
  });
}

TEST_F(EbookBatchRun, WithDialogsTheOptionsComeFirstThenTheEbookAndCancellingEitherEndsTheRun) {
  bool options_shown = false;
  work_next_dialog<QDialog>([&](QDialog& d) {
    options_shown = dynamic_cast<QuibModeDialog*>(&d) != nullptr;
    d.reject();
  });
  run_ebook_batch_with_dialogs(false);
  EXPECT_TRUE(options_shown);

  QString title;
  work_next_dialog<QDialog>([&](QDialog& options) {
    options.accept();
    work_next_dialog<QFileDialog>([&](QFileDialog& files) {
      title = files.windowTitle();
      files.reject();
    });
  });
  run_ebook_batch_with_dialogs(true);
  EXPECT_EQ(title, QStringLiteral("Open Handbook File"));
}

class EbookBatchBookRun : public AutomationFixture {
 protected:
  void SetUp() override {
    AutomationFixture::SetUp();
    books = folder() + "/books";
    std::filesystem::create_directories(books + "/guide/more");
    std::ofstream(books + "/guide.hbk") << ".version 3\n.title Guide\nTOC toc.tsd : Contents\nintro intro.tsd : Introduction\n"
                                           "gone gone.tsd : Not written\n";
    for (const char* page : {"guide/toc.tsd", "guide/intro.tsd", "guide/more/extra.tsd"})
      copy_of(TS_AUTOMATION_SHEET, ("books/" + std::string(page)).c_str());
  }
  std::string books;
};

TEST_F(EbookBatchBookRun, WalksThePagesAndWritesTheReports) {
  QuibModeSteps steps;
  steps.index = true;
  steps.all_links = true;
  const std::vector<std::string> shown = run_ebook_batch_scripted(books + "/guide.hbk", steps);
  EXPECT_EQ(shown, std::vector<std::string>{"HBK mode processing has finished."});
  const std::string progress = read_text(books + "/ProgressLog.txt");
  EXPECT_EQ(progress.rfind("**********RECORD OF SUCCUSSFULLY PROCESSED FILES*********\n\n", 0), 0u);
  EXPECT_TRUE(has(progress, books + "/guide/toc.tsd\n")) << progress;
  EXPECT_TRUE(has(progress, books + "/guide/intro.tsd\n")) << progress;
  const std::string errors = read_text(books + "/ErrorLog.txt");
  EXPECT_TRUE(has(errors, "ERROR LOG FOR THE WORKBOOK: \n\n  guide.hbk")) << errors;
  // The listed page without a file, and the worksheet no page lists.
  EXPECT_TRUE(has(errors, "NOT FOUND IN DIRECTORY \n\n  " + books + "/guide\n" + std::string(59, '*') + "\n\ngone.tsd\n")) << errors;
  EXPECT_TRUE(has(errors, books + "/guide/more/extra.tsd\n")) << errors;
  EXPECT_FALSE(has(errors, books + "/guide/toc.tsd\n")) << errors;
  EXPECT_TRUE(has(errors, "CALCULATION ERRORS FOUND IN")) << errors;
  EXPECT_TRUE(has(read_text(books + "/AllLinks.txt"), "ALL LINKS FOUND IN \n\n  guide.hbk")) << errors;
  EXPECT_TRUE(std::filesystem::exists(books + "/index.txt"));
}

TEST_F(EbookBatchBookRun, ConversionWritesALogBesideEveryFolder) {
  QuibModeSteps steps;
  steps.dump_attributes = false;
  steps.convert_files = true;
  const std::vector<std::string> shown = run_ebook_batch_scripted(books + "/guide.hbk", steps);
  EXPECT_EQ(shown, std::vector<std::string>{"HBK mode processing has finished."});
  // No page step chosen: no walk, so no error log; the logs lie beside their folders.
  EXPECT_FALSE(std::filesystem::exists(books + "/ErrorLog.txt"));
  for (const std::string& log : {books + "ConversionLog.txt", books + "/guideConversionLog.txt", books + "/guide/moreConversionLog.txt"}) {
    EXPECT_TRUE(std::filesystem::exists(log)) << log;
    EXPECT_EQ(read_text(log), "") << log;  // every worksheet was saved
  }
}

TEST_F(EbookBatchBookRun, WebPagesAreIndexedAndABookMayStartWithOne) {
  std::filesystem::create_directories(books + "/mixed");
  std::ofstream(books + "/mixed.hbk") << ".version 3\n.title Mixed\nTOC start.htm : Start\nnotes notes.htm : Notes\n"
                                         "intro intro.tsd : Introduction\n";
  std::ofstream(books + "/mixed/start.htm")
      << "<html><head><title>Start</title><style>p { color: red }</style></head><body>"
         "<h1>Beam deflection</h1><p>Units &amp; loads, 3 of 12.</p></body></html>\n";
  std::ofstream(books + "/mixed/notes.htm") << "<html><body><p>Units of a <b>beam</b></p></body></html>\n";
  copy_of(TS_AUTOMATION_SHEET, "books/mixed/intro.tsd");
  QuibModeSteps steps;
  steps.index = true;
  const std::vector<std::string> shown = run_ebook_batch_scripted(books + "/mixed.hbk", steps);
  EXPECT_EQ(shown, std::vector<std::string>{"HBK mode processing has finished."});
  EXPECT_FALSE(has(read_text(books + "/ErrorLog.txt"), "misnamed or missing"));
  // Every page walked, the web pages among them; their words grouped for the index builder.
  const std::string progress = read_text(books + "/ProgressLog.txt");
  for (const char* page : {"/mixed/start.htm\n", "/mixed/notes.htm\n", "/mixed/intro.tsd\n"})
    EXPECT_TRUE(has(progress, books + page)) << page << "\n" << progress;
  EXPECT_EQ(read_text(books + "/index.txt"),
            "beam|0|start.htm\nbeam|0|notes.htm\ndeflection|0|start.htm\nloads|0|start.htm\n"
            "start|0|start.htm\nunits|0|start.htm\nunits|0|notes.htm\n");
}

TEST_F(EbookBatchBookRun, AMissingFirstPageGivesOnlyTheShortErrorLog) {
  std::ofstream(books + "/broken.hbk") << ".version 3\n.title Broken\nTOC nothing.tsd : Contents\n";
  std::filesystem::create_directories(books + "/broken");
  const std::vector<std::string> shown = run_ebook_batch_scripted(books + "/broken.hbk", QuibModeSteps{});
  EXPECT_TRUE(shown.empty());
  EXPECT_EQ(read_text(books + "/ErrorLog.txt"),
            "The TOC or SPLASH file for broken.hbk is misnamed or missing.\nFurther processing impossible.\n");
  EXPECT_FALSE(std::filesystem::exists(books + "/ProgressLog.txt"));
  // A book file the e-book window refuses ends the run without a report.
  std::filesystem::remove(books + "/ErrorLog.txt");
  std::ofstream(books + "/unversioned.hbk") << ".title Old\nTOC toc.tsd : Contents\n";
  EXPECT_TRUE(run_ebook_batch_scripted(books + "/unversioned.hbk", QuibModeSteps{}).empty());
  EXPECT_FALSE(std::filesystem::exists(books + "/ErrorLog.txt"));
}

}  // namespace
}  // namespace tsauto
