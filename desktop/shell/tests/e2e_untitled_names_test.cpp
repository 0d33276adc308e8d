// A new worksheet as its window names it: the question on closing it with changes names it as
// its title bar does ("Untitled-2"), and Save As starts in the user's worksheet folder, not in
// the program's working folder; Save As of a saved worksheet starts in its own folder.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QTest>
#include <QTimer>

#include "desktop/child_frame.h"
#include "desktop/file_dialog.h"
#include "desktop/main_frame.h"
#include "desktop/qt_application_host.h"
#include "desktop/save_as_filters.h"
#include "desktop/tessary_view.h"
#include "e2e_support.h"
#include "sheetcore/tessary_doc.h"

namespace e2e {
namespace {

using UntitledNames = ProgramTest;

TEST_F(UntitledNames, TheQuestionOnClosingNamesTheWindowsTitle) {
  start();
  ASSERT_TRUE(frame().run_command("ID_FILE_NEW"));
  CTessaryDoc* second = frame().active_document();
  ASSERT_NE(second, nullptr);
  const QString title = frame().document_name(second);
  ASSERT_EQ(title, QStringLiteral("Untitled-2"));
  CTessaryView* view = view_of(second);
  QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(100, 100));
  QTest::keyClicks(view, QStringLiteral("a:1"));
  QTest::keyClick(view, Qt::Key_Return);
  ASSERT_TRUE(second->IsModified());
  host().clear_messages();
  answers_.push_back(MessageAnswer::cancel);
  window_of(second)->close();
  ASSERT_FALSE(box_texts().empty()) << "closing a changed worksheet asked nothing";
  EXPECT_EQ(box_texts().front(), "Save changes to Untitled-2?");
  EXPECT_TRUE(second->IsModified());
}

// The folder the Save As box shows when it opens (it is cancelled at once).
QString save_as_folder(CMainFrame& frame) {
  QString shown;
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (dialog == nullptr) return;
    shown = QDir::cleanPath(dialog->directory().absolutePath());
    dialog->reject();
  });
  frame.run_command("ID_FILE_SAVE_AS");
  return shown;
}

TEST_F(UntitledNames, SaveAsStartsInTheWorksheetFolderOrTheWorksheetsOwn) {
  start();
  // The box of the program, not the tests' answerer.
  host().set_save_as_answerer({});
  const QString working = QDir::currentPath();
  QDir::setCurrent(dir_.path());  // a working folder no user chose
  const QString worksheets = QDir::cleanPath(desk::CTSFileDialogEx::GetDefaultWorksheetFolder());
  const QString expected = !worksheets.isEmpty() && QDir(worksheets).exists() ? worksheets : QDir::homePath();
  ASSERT_NE(expected, QDir::cleanPath(dir_.path()));
  EXPECT_EQ(save_as_folder(frame()), expected) << "a new worksheet";

  QDir(dir_.path()).mkpath(QStringLiteral("sheets"));
  const std::string saved = dir_.filePath(QStringLiteral("sheets/own.tsd")).toStdString();
  ASSERT_TRUE(frame().active_document()->DoSave(saved.c_str(), 1));
  EXPECT_EQ(save_as_folder(frame()), QDir::cleanPath(dir_.filePath(QStringLiteral("sheets")))) << "a saved worksheet";
  QDir::setCurrent(working);
}

TEST(SaveAsStartFolder, ASavedWorksheetsFolderElseTheWorksheetFolderElseHome) {
  QTemporaryDir dir;
  const QString worksheets = QDir::cleanPath(desk::CTSFileDialogEx::GetDefaultWorksheetFolder());
  const QString fallback = !worksheets.isEmpty() && QDir(worksheets).exists() ? worksheets : QDir::homePath();
  const struct {
    QString proposed;
    QString folder;
  } cases[] = {
      {dir.filePath(QStringLiteral("a.tsd")), QDir::cleanPath(dir.path())},
      {QString(), fallback},
      {QStringLiteral("Untitled-2.tsd"), fallback},
      {dir.filePath(QStringLiteral("gone/a.tsd")), fallback},
  };
  for (const auto& c : cases) EXPECT_EQ(desk::save_as_start_folder(c.proposed), c.folder) << c.proposed.toStdString();
}

}  // namespace
}  // namespace e2e
