// Worksheets restored after a crash, at a start that also opens a file: the restored ones come
// in front of it, the last of them active, each titled as recovered, and each is calculated
// (its answers shown without F9).
#include <gtest/gtest.h>

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

#include <filesystem>
#include <string>
#include <vector>

#include "desktop/child_frame.h"
#include "desktop/main_frame.h"
#include "desktop/qt_application_host.h"
#include "desktop/recovery_store.h"
#include "e2e_support.h"
#include "sheetcore/tessary_doc.h"

namespace e2e {
namespace {

class RecoveryRestore : public ProgramTest {
 protected:
  QString recovery_folder() const { return dir_.filePath(QStringLiteral("recovery")); }

  // Copies of the worksheets as an earlier run that crashed leaves them: each opened, changed,
  // its recovery copy written, the run ended without closing them.
  void leave_copies(const std::vector<std::string>& paths) {
    start();
    {
      RecoveryStore earlier_run(recovery_folder());
      for (const std::string& path : paths) {
        CTessaryDoc* doc = open(path);
        ASSERT_NE(doc, nullptr);
        doc->SetModifiedFlag(true);
        ASSERT_TRUE(earlier_run.write_copy(*doc));
      }
    }
    shell_.reset();
    ASSERT_EQ(RecoveryStore(recovery_folder()).list().size(), paths.size());
  }

  // The program started on a file with the recovery offer answered Yes.
  void start_restoring(const std::string& file) {
    desk::ApplicationShell::Options options;
    options.profile = &profile_;
    options.settings = settings_.get();
    options.recovery_folder = recovery_folder();
    options.show_splash = false;
    shell_ = std::make_unique<desk::ApplicationShell>(std::move(options));
    host().set_message_answerer([](const MessageBoxRequest& box) {
      return box.kind == MessageBoxKind::yes_no_cancel ? MessageAnswer::yes : headless_answer(box.kind);
    });
    desk::StartCommand command;
    command.files = {file};
    ASSERT_TRUE(shell_->start(command));
  }
};

TEST_F(RecoveryRestore, RestoredWorksheetsComeInFrontTitledAsRecoveredAndCalculated) {
  std::vector<std::string> copies;
  for (int i = 1; i <= 4; ++i) {
    const std::string copy = dir_.filePath(QStringLiteral("sheet-%1.tsd").arg(i)).toStdString();
    std::filesystem::copy_file(example_sheet("intro").path, copy, std::filesystem::copy_options::overwrite_existing);
    copies.push_back(copy);
  }
  leave_copies(copies);
  start_restoring(example_sheet("units").path);

  ASSERT_EQ(frame().window_count(), 5);
  std::vector<CTessaryDoc*> restored;
  CTessaryDoc* opened = nullptr;
  for (CChildFrame* f : frame().child_frames())
    (f->document()->IsModified() ? restored.push_back(f->document()) : void(opened = f->document()));
  ASSERT_EQ(restored.size(), 4u);
  ASSERT_NE(opened, nullptr);
  EXPECT_TRUE(frame().active_document()->IsModified()) << "the file opened at the start is in front";
  // In front of the file opened at the start: it is the window at the back.
  const QList<QMdiSubWindow*> stack = frame().findChild<QMdiArea*>()->subWindowList(QMdiArea::StackingOrder);
  ASSERT_FALSE(stack.isEmpty());
  EXPECT_EQ(qobject_cast<CChildFrame*>(stack.front())->document(), opened);
  // The one in front shows its answers as it is; each other one when brought to the front
  // (Window menu).
  EXPECT_EQ(wait_for_lines(*frame().active_document(), example_sheet("intro").lines), example_sheet("intro").lines);
  for (CTessaryDoc* doc : restored) {
    frame().findChild<QMdiArea*>()->setActiveSubWindow(window_of(doc));
    const QString title = frame().document_name(doc);
    EXPECT_TRUE(title.contains(QStringLiteral("Recovered"))) << title.toStdString();
    EXPECT_EQ(wait_for_lines(*doc, example_sheet("intro").lines), example_sheet("intro").lines)
        << title.toStdString() << " shows no answers";
  }
}

}  // namespace
}  // namespace e2e
