#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QSignalSpy>

#include <filesystem>
#include <string>

#include "desktop/recent_file_list.h"
#include "files_test_support.h"
#include "sheetcore/save_formats.h"

namespace {

using files_test::FilesTest;
using files_test::fixture;
using files_test::layout_of;
using files_test::read_bytes;
using files_test::write_bytes;

const std::filesystem::path kCorpus = std::filesystem::path(TS_FUZZ_CORPUS) / "worksheet_document";

using Opening = FilesTest;

TEST_F(Opening, EveryGenerationOpensAndAFileOpenTwiceIsOneDocument) {
  const char* generations[] = {"30600", "30800", "30900", "30905", "31000"};
  for (const char* g : generations) {
    const auto path = copy_of(kCorpus / (std::string("equations_01_") + g), std::string("sheet_") + g + ".tsd");
    CTessaryDoc* doc = manager->OpenDocumentFile(q(path));
    ASSERT_NE(doc, nullptr) << g << ": " << (host.texts.empty() ? "" : host.texts.back());
    EXPECT_FALSE(layout_of(*doc).empty()) << g;
    EXPECT_EQ(doc->GetPathName(), path.string());
  }
  EXPECT_TRUE(host.texts.empty());
  ASSERT_EQ(manager->documents().size(), 5u);

  // The same file by another name: activated, not opened again.
  QSignalSpy activated(manager.get(), &CTSDocManager::documentActivated);
  QSignalSpy opened(manager.get(), &CTSDocManager::documentOpened);
  CTessaryDoc* first = manager->documents().front();
  const std::string path = first->GetPathName();
  const std::filesystem::path link = dir / "link.tsd";
  std::filesystem::create_symlink(path, link);
  const QString names[] = {q(path), "\"" + q(path) + "\" /extra", "file://" + q(path), q(link),
                           q(dir / "x" / ".." / std::filesystem::path(path).filename())};
  for (const QString& name : names) EXPECT_EQ(manager->OpenDocumentFile(name), first) << name.toStdString();
  EXPECT_EQ(activated.count(), 5);
  EXPECT_EQ(opened.count(), 0);
  EXPECT_EQ(manager->documents().size(), 5u);
  EXPECT_EQ(manager->active_document(), first);
  // Opened files are the recent ones, newest first.
  EXPECT_EQ(manager->recent_files().entries().front(), q(dir / "sheet_31000.tsd"));
}

// A save killed part way leaves ".NAME.partial-XXXXXX" beside the worksheet. The next start
// removes those of the recent files, opening a worksheet those of its own; a temporary a live
// writer holds (locked, here by another process) and every other name stay.
TEST_F(Opening, LeftoversOfKilledSavesGoAtTheNextStartAndOpen) {
  const std::filesystem::path recent = copy_of(fixture("worksheet.tsd"), "recent.tsd");
  const std::filesystem::path opened = copy_of(fixture("worksheet.tsd"), "opened.tsd");
  const std::filesystem::path stale = dir / ".recent.tsd.partial-Ab3xY9";
  const std::filesystem::path stale_of_opened = dir / ".opened.tsd.partial-Zz9Qq1";
  const std::filesystem::path live = dir / ".recent.tsd.partial-live01";
  const std::vector<std::filesystem::path> users = {dir / ".recent.tsd.partial-mine", dir / "recent.tsd.partial-Ab3xY9",
                                                    dir / ".recent.tsd.partial-Ab3xY9.bak", dir / ".other.tsd.partial-Ab3xY9"};
  for (const auto& p : users) write_bytes(p, "a user's file");
  write_bytes(stale, "half a worksheet");
  write_bytes(stale_of_opened, "half a worksheet");
  write_bytes(live, "a worksheet being written");
  // Another process writing: it holds its temporary's lock until told to stop.
  int ready[2];
  int stop[2];
  ASSERT_EQ(::pipe(ready), 0);
  ASSERT_EQ(::pipe(stop), 0);
  const pid_t writer = ::fork();
  ASSERT_GE(writer, 0);
  if (writer == 0) {
    const int fd = ::open(live.c_str(), O_RDWR);
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    const bool locked = fd >= 0 && ::fcntl(fd, F_OFD_SETLK, &lock) == 0;
    const char c = locked ? '1' : '0';
    (void)!::write(ready[1], &c, 1);
    char done = 0;
    (void)!::read(stop[0], &done, 1);
    ::_exit(0);
  }
  char c = 0;
  ASSERT_EQ(::read(ready[0], &c, 1), 1);
  ASSERT_EQ(c, '1');

  {
    CTSRecentFileList list(profile);
    list.Add(q(recent));
    list.WriteList();
  }
  CTSDocManager next_start(std::make_unique<files_test::ScriptedChooser>(), &profile);
  EXPECT_FALSE(std::filesystem::exists(stale));
  EXPECT_TRUE(std::filesystem::exists(stale_of_opened)) << "not a recent file, not opened yet";
  ASSERT_NE(next_start.OpenDocumentFile(q(opened)), nullptr);
  EXPECT_FALSE(std::filesystem::exists(stale_of_opened));
  EXPECT_TRUE(std::filesystem::exists(live));
  for (const auto& p : users) EXPECT_TRUE(std::filesystem::exists(p)) << p;
  EXPECT_EQ(read_bytes(recent), read_bytes(fixture("worksheet.tsd")));

  (void)!::write(stop[1], "x", 1);
  int status = 0;
  ::waitpid(writer, &status, 0);
  for (int fd : {ready[0], ready[1], stop[0], stop[1]}) ::close(fd);
  // Its writer gone, the temporary is a leftover too.
  CTSDocManager later(std::make_unique<files_test::ScriptedChooser>(), &profile);
  EXPECT_FALSE(std::filesystem::exists(live));
}

TEST_F(Opening, OpenCommandOpensEveryChosenFileAndCancelOpensNone) {
  chooser->open_files = {q(copy_of(fixture("worksheet.tsd"), "a.tsd")), q(copy_of(fixture("worksheet.tsd"), "b.tsd"))};
  const BusyCursor before = host.shown_cursor();
  EXPECT_EQ(manager->PromptAndOpen(nullptr).size(), 2u);
  // The busy pointer while each file was read, the pointer as it was afterwards.
  EXPECT_EQ(host.busy_shown, 2);
  EXPECT_EQ(host.shown_cursor(), before);
  chooser->open_files.clear();
  EXPECT_TRUE(manager->PromptAndOpen(nullptr).empty());
  EXPECT_EQ(manager->documents().size(), 2u);
}

// Damaged and hostile files, the worksheet readers' fuzz corpora among them: each refused file
// shows exactly one box, and the worksheet already open keeps working.
TEST_F(Opening, DamagedFilesShowOneBoxAndLeaveOtherDocumentsWorking) {
  CTessaryDoc* good = manager->OpenDocumentFile(q(copy_of(fixture("worksheet.tsd"), "good.tsd")));
  ASSERT_NE(good, nullptr);
  const auto good_layout = layout_of(*good);

  std::vector<std::filesystem::path> hostile;
  for (const char* corpus : {"worksheet_document", "legacy_body", "worksheet_classes", "compound_storage"}) {
    const std::filesystem::path folder = std::filesystem::path(TS_FUZZ_CORPUS) / corpus;
    if (!std::filesystem::is_directory(folder)) continue;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) hostile.push_back(entry.path());
  }
  files_test::write_bytes(dir / "garbage.tsd", std::string(5000, '\xff'));
  files_test::write_bytes(dir / "empty.tsd", "");
  files_test::write_bytes(dir / "page.htm", "<html><body><p>no worksheet here</body>");
  hostile.push_back(dir / "garbage.tsd");
  hostile.push_back(dir / "empty.tsd");
  hostile.push_back(dir / "page.htm");
  std::filesystem::create_directories(dir / "folder.tsd");
  hostile.push_back(dir / "folder.tsd");
  ASSERT_EQ(::mkfifo((dir / "pipe.tsd").c_str(), 0600), 0);
  hostile.push_back(dir / "pipe.tsd");
  hostile.push_back(dir / "missing.tsd");
  hostile.push_back("ftp://example.invalid/a.tsd");
  hostile.push_back("https://example.invalid/dav/a.tsd");
  ASSERT_GT(hostile.size(), 20u);

  int refused = 0;
  for (const auto& path : hostile) {
    host.texts.clear();
    CTessaryDoc* doc = manager->OpenDocumentFile(q(path));
    if (doc == nullptr) {
      ++refused;
      EXPECT_EQ(host.texts.size(), 1u) << path << ": " << (host.texts.empty() ? "" : host.texts.front() + " / " + host.texts.back());
    } else if (doc != good) {
      manager->DiscardDocument(doc);
    }
  }
  EXPECT_GT(refused, 5);
  ASSERT_TRUE(manager->holds(good));
  EXPECT_EQ(layout_of(*good), good_layout);
  good->core()->Recalculate();
  host.save_as_path = (dir / "good-again.tsd").string();
  host.texts.clear();
  EXPECT_TRUE(manager->SaveDocumentAs(good));
  EXPECT_TRUE(host.texts.empty());
}

using Saving = FilesTest;

TEST_F(Saving, SaveAsInEveryGenerationOpensAgainEqual) {
  CTessaryDoc* doc = manager->OpenDocumentFile(q(copy_of(fixture("worksheet.tsd"), "source.tsd")));
  ASSERT_NE(doc, nullptr);
  const auto layout = layout_of(*doc);
  ASSERT_FALSE(layout.empty());
  int saved = 0;
  for (int index = 1; index <= 10; ++index) {
    const unsigned type = save_type_of_filter_index(index, false);
    if (!is_binary_save_type(type) || type == SAVE_TEMPLATE || type == SAVE_LEGACY_TEXT) continue;
    const std::filesystem::path target = dir / ("as-" + std::to_string(index) + ".tsd");
    host.save_as_path = target.string();
    host.save_as_filter = index;
    host.texts.clear();
    ASSERT_TRUE(manager->SaveDocumentAs(doc)) << index << (host.texts.empty() ? "" : ": " + host.texts.back());
    EXPECT_EQ(doc->GetPathName(), target.string());
    EXPECT_FALSE(doc->IsModified());
    ++saved;

    desk::MemoryProfileStore other_profile;
    CTSDocManager other(std::make_unique<files_test::ScriptedChooser>(), &other_profile);
    doc->CloseFile();  // another document may hold the file only when this one lets go
    CTessaryDoc* again = other.OpenDocumentFile(q(target));
    ASSERT_NE(again, nullptr) << index;
    EXPECT_EQ(layout_of(*again), layout) << "file type " << index;
  }
  EXPECT_GE(saved, 6);
  EXPECT_EQ(manager->recent_files().entries().size(), 4);
}

// A web page with the worksheet's data opens again with every region, and unmodified; a blank
// worksheet in the legacy text form opens through the same path.
TEST_F(Saving, WebPageWithDataAndTextFormOpenAgain) {
  struct Case {
    bool blank;
    unsigned type;
    const char* name;
  };
  const Case cases[] = {{false, SAVE_WEB_PAGE_WITH_DATA, "page.htm"}, {true, SAVE_LEGACY_TEXT, "text.tsd"}};
  for (const Case& c : cases) {
    CTessaryDoc* doc = c.blank ? manager->NewDocument()
                               : manager->OpenDocumentFile(q(copy_of(fixture("worksheet.tsd"), "source.tsd")));
    ASSERT_NE(doc, nullptr);
    const size_t regions = layout_of(*doc).size();
    const std::filesystem::path target = dir / c.name;
    host.save_as_path = target.string();
    host.save_as_filter = save_as_filter_index(c.type, false);
    ASSERT_NE(host.save_as_filter, 0);
    ASSERT_TRUE(manager->SaveDocumentAs(doc)) << c.name << (host.texts.empty() ? "" : ": " + host.texts.back());
    doc->CloseFile();
    desk::MemoryProfileStore other_profile;
    CTSDocManager other(std::make_unique<files_test::ScriptedChooser>(), &other_profile);
    CTessaryDoc* again = other.OpenDocumentFile(q(target));
    ASSERT_NE(again, nullptr) << c.name << (host.texts.empty() ? "" : ": " + host.texts.back());
    EXPECT_EQ(layout_of(*again).size(), regions) << c.name;
    // Opened as it was saved: nothing to save yet.
    EXPECT_FALSE(again->IsModified()) << c.name;
  }
  for (const std::string& text : host.notes) ADD_FAILURE() << text;
}

using Closing = FilesTest;

TEST_F(Closing, AModifiedDocumentAsksAndCancelKeepsItOpen) {
  CTessaryDoc* doc = manager->OpenDocumentFile(q(copy_of(fixture("worksheet.tsd"), "ask.tsd")));
  ASSERT_NE(doc, nullptr);
  doc->SetModifiedFlag(true);
  QSignalSpy closing(manager.get(), &CTSDocManager::documentClosing);

  host.answers = {MessageAnswer::cancel};
  EXPECT_FALSE(manager->CloseDocument(doc));
  EXPECT_EQ(host.texts.size(), 1u);
  EXPECT_TRUE(manager->holds(doc));
  EXPECT_TRUE(doc->IsModified());
  EXPECT_EQ(closing.count(), 0);
  EXPECT_FALSE(manager->CloseAll());

  host.answers = {MessageAnswer::no};
  EXPECT_TRUE(manager->CloseDocument(doc));
  EXPECT_FALSE(manager->holds(doc));
  EXPECT_EQ(closing.count(), 1);
  EXPECT_EQ(manager->active_document(), nullptr);
}

TEST_F(Closing, YesSavesAnUntitledDocumentThroughSaveAsFirst) {
  CTessaryDoc* doc = manager->NewDocument();
  ASSERT_NE(doc, nullptr);
  doc->SetModifiedFlag(true);
  const std::filesystem::path target = dir / "named.tsd";
  host.answers = {MessageAnswer::yes};
  host.save_as_path = target.string();
  EXPECT_TRUE(manager->CloseDocument(doc));
  EXPECT_EQ(host.save_as_asked, 1);
  EXPECT_TRUE(std::filesystem::exists(target));
  EXPECT_TRUE(manager->documents().empty());
  // Yes, then Save As cancelled: the document stays open.
  doc = manager->NewDocument();
  doc->SetModifiedFlag(true);
  host.answers = {MessageAnswer::yes};
  host.save_as_path.clear();
  EXPECT_FALSE(manager->CloseDocument(doc));
  EXPECT_TRUE(manager->holds(doc));
}

using NewWorksheet = FilesTest;

TEST_F(NewWorksheet, TemplateIsReadIntoAnUntitledWorksheetAndLeftAlone) {
  const auto normal = copy_of(fixture("worksheet.tsd"), "Normal.tst");
  const std::string template_bytes = read_bytes(normal);
  CTessaryDoc* doc = manager->NewDocument();
  ASSERT_NE(doc, nullptr);
  EXPECT_FALSE(layout_of(*doc).empty());
  EXPECT_TRUE(doc->GetPathName().empty());
  EXPECT_FALSE(doc->IsModified());
  EXPECT_NE(doc->save_type(), static_cast<unsigned>(SAVE_TEMPLATE));

  // Save asks for a name: the template is never written over.
  doc->SetModifiedFlag(true);
  host.save_as_path = (dir / "from-template.tsd").string();
  EXPECT_TRUE(manager->SaveDocument(doc));
  EXPECT_EQ(host.save_as_asked, 1);
  EXPECT_EQ(read_bytes(normal), template_bytes);
  EXPECT_TRUE(std::filesystem::exists(dir / "from-template.tsd"));
}

TEST_F(NewWorksheet, BlankWithoutTemplateAndAfterAnUnreadableOne) {
  CTessaryDoc* blank = manager->NewDocument();
  ASSERT_NE(blank, nullptr);
  EXPECT_TRUE(layout_of(*blank).empty());
  EXPECT_TRUE(host.texts.empty());

  files_test::write_bytes(dir / "broken.tst", "not a worksheet at all");
  chooser->template_chosen = true;
  chooser->template_path = q(dir / "broken.tst");
  CTessaryDoc* doc = manager->NewFromChosenTemplate(nullptr);
  ASSERT_NE(doc, nullptr);
  EXPECT_TRUE(layout_of(*doc).empty());
  EXPECT_TRUE(doc->GetPathName().empty());
  EXPECT_EQ(host.texts.size(), 1u);

  chooser->template_chosen = false;
  EXPECT_EQ(manager->NewFromChosenTemplate(nullptr), nullptr);
  EXPECT_EQ(manager->documents().size(), 2u);
}

}  // namespace
