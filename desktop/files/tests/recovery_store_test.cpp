#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QSysInfo>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "desktop/recovery_autosave.h"
#include "desktop/recovery_store.h"
#include "files_test_support.h"

namespace {

using files_test::fixture;
using files_test::layout_of;
using files_test::read_bytes;
using Recovery = files_test::FilesTest;

TEST_F(Recovery, CopiesOfModifiedDocumentsAreOfferedToTheNextRun) {
  const auto path = copy_of(fixture("worksheet.tsd"), "work.tsd");
  const std::string original = read_bytes(path);
  CTessaryDoc* doc = manager->OpenDocumentFile(q(path));
  CTessaryDoc* clean = manager->OpenDocumentFile(q(copy_of(fixture("worksheet.tsd"), "clean.tsd")));
  ASSERT_NE(doc, nullptr);
  ASSERT_NE(clean, nullptr);
  const auto layout = layout_of(*doc);
  doc->SetModifiedFlag(true);

  const QString folder = q(dir / "recovery");
  auto run = std::make_unique<RecoveryStore>(folder);
  EXPECT_EQ(run->update(*manager), 1);
  EXPECT_TRUE(run->has_copy(*doc));
  EXPECT_FALSE(run->has_copy(*clean));
  // The document is as it was: its name, its file, its unsaved changes.
  EXPECT_TRUE(doc->IsModified());
  EXPECT_EQ(doc->GetPathName(), path.string());
  EXPECT_EQ(read_bytes(path), original);
  EXPECT_TRUE(host.texts.empty());

  // A second program running beside this one leaves the copies alone.
  EXPECT_TRUE(RecoveryStore(folder).list().empty());
  run.reset();  // as if the program ended without closing its documents

  RecoveryStore next(folder);
  const std::vector<RecoveryEntry> entries = next.list();
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].original_path, q(path));
  EXPECT_EQ(entries[0].title, "work.tsd");

  CTessaryDoc* restored = next.restore(0, *manager);
  ASSERT_NE(restored, nullptr);
  EXPECT_EQ(layout_of(*restored), layout);
  EXPECT_TRUE(restored->IsModified());
  EXPECT_TRUE(restored->GetPathName().empty());
  EXPECT_TRUE(next.list().empty());
  // Save proposes the original's name and asks.
  host.save_as_path = (dir / "restored.tsd").string();
  EXPECT_TRUE(manager->SaveDocument(restored));
  EXPECT_EQ(host.proposed, path.string());
  EXPECT_EQ(restored->GetPathName(), host.save_as_path);
}

// A folder an older run left readable by others becomes the user's alone, its files too, and
// the lock of a run whose process is gone is removed at start.
TEST_F(Recovery, TheFolderIsPrivateAndLocksOfEndedRunsGo) {
  namespace fs = std::filesystem;
  const fs::path folder = dir / "recovery";
  fs::create_directories(folder);
  fs::permissions(folder, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                              fs::perms::others_read | fs::perms::others_exec);
  std::ofstream(folder / "old-copy.tsd") << "copy";
  fs::permissions(folder / "old-copy.tsd", fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                                               fs::perms::others_read);
  // A lock of a process that has ended.
  const pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  ASSERT_GT(child, 0);
  ::waitpid(child, nullptr, 0);
  std::ofstream(folder / "ended.lock") << child << "\n" << QCoreApplication::applicationName().toStdString() << "\n"
                                       << QSysInfo::machineHostName().toStdString() << "\n";

  CTessaryDoc* doc = manager->OpenDocumentFile(q(copy_of(fixture("worksheet.tsd"), "work.tsd")));
  ASSERT_NE(doc, nullptr);
  doc->SetModifiedFlag(true);
  RecoveryStore run(q(folder));
  EXPECT_EQ(fs::status(folder).permissions() & fs::perms::all, fs::perms::owner_all);
  EXPECT_FALSE(fs::exists(folder / "ended.lock"));
  EXPECT_EQ(run.update(*manager), 1);
  for (const auto& entry : fs::directory_iterator(folder)) {
    if (entry.path().extension() == ".lock") continue;
    EXPECT_EQ(entry.status().permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write)
        << entry.path();
  }
}

TEST_F(Recovery, SavingOrClosingRemovesTheCopyAndDiscardForgetsOne) {
  CTessaryDoc* a = manager->OpenDocumentFile(q(copy_of(fixture("worksheet.tsd"), "a.tsd")));
  CTessaryDoc* b = manager->OpenDocumentFile(q(copy_of(fixture("worksheet.tsd"), "b.tsd")));
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  a->SetModifiedFlag(true);
  b->SetModifiedFlag(true);
  const QString folder = q(dir / "recovery");
  auto run = std::make_unique<RecoveryStore>(folder);
  RecoveryAutosave autosave(*manager, *run, 3600 * 1000);
  EXPECT_EQ(autosave.write_now(), 2);
  EXPECT_TRUE(manager->SaveDocument(a));
  EXPECT_FALSE(run->has_copy(*a));
  manager->DiscardDocument(b);
  EXPECT_FALSE(run->has_copy(*b));
  run.reset();
  EXPECT_TRUE(RecoveryStore(folder).list().empty());
}

TEST_F(Recovery, ForeignAndDamagedFilesAreSkippedAndDiscardRemoves) {
  const std::filesystem::path folder = dir / "recovery";
  std::filesystem::create_directories(folder);
  // Left by a run that ended: one good copy, one without description, one unreadable copy.
  std::filesystem::copy_file(fixture("worksheet.tsd"), folder / "1x1-1.tsd");
  files_test::write_bytes(folder / "1x1-1.tsd.info", "/somewhere/sheet.tsd\nsheet.tsd\n");
  std::filesystem::copy_file(fixture("worksheet.tsd"), folder / "1x1-2.tsd");
  files_test::write_bytes(folder / "1x1-3.tsd", "damaged");
  files_test::write_bytes(folder / "1x1-3.tsd.info", "\nUntitled\n");
  files_test::write_bytes(folder / "1x1-4.tsd", "x");
  files_test::write_bytes(folder / "1x1-4.tsd.info", std::string(20000, 'x'));

  RecoveryStore store(q(folder));
  std::vector<RecoveryEntry> entries = store.list();
  ASSERT_EQ(entries.size(), 2u);
  const int damaged = entries[0].title == "Untitled" ? 0 : 1;
  host.texts.clear();
  EXPECT_EQ(store.restore(damaged, *manager), nullptr);
  EXPECT_EQ(host.texts.size(), 1u);
  EXPECT_TRUE(manager->documents().empty());
  EXPECT_EQ(store.list().size(), 2u);  // a copy that cannot be read stays until discarded
  EXPECT_TRUE(store.discard(damaged));
  entries = store.list();
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].original_path, "/somewhere/sheet.tsd");
  store.discard_all();
  EXPECT_TRUE(store.list().empty());
  EXPECT_FALSE(std::filesystem::exists(folder / "1x1-1.tsd"));
}

}  // namespace
