#include "desktop/file_dialog.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

#include "widget_test_app.h"
#include "scoped_user_folders.h"

namespace {

using desk::CTSFileDialogEx;
using desk::FileDialogAnswer;

constexpr QUuid kOtherKind{0x12345678, 0x1234, 0x1234, 0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC, 0xDE, 0xF0};

// Answers the next file dialog shown, from the event loop the dialog runs; looks for it a
// bounded number of times.
void answer_file_dialog(std::function<void(QFileDialog*)> answer) {
  auto* timer = new QTimer;
  auto tries = std::make_shared<int>(0);
  QObject::connect(timer, &QTimer::timeout, [timer, tries, answer] {
    for (QWidget* window : QApplication::topLevelWidgets()) {
      auto* dialog = qobject_cast<QFileDialog*>(window);
      if (dialog != nullptr && dialog->isVisible()) {
        timer->deleteLater();
        timer->stop();
        answer(dialog);
        return;
      }
    }
    if (++*tries > 1000) {
      timer->stop();
      timer->deleteLater();
      ADD_FAILURE() << "no file dialog was shown";
    }
  });
  timer->start(5);
}

class FileDialogs : public ::testing::Test {
 protected:
  void SetUp() override {
    desk::testing::widget_test_app();
    CTSFileDialogEx::ResetSavedFolders();
  }
  void TearDown() override { CTSFileDialogEx::ResetSavedFolders(); }

  // A folder under the temporary home, made, with '/' at the end.
  QString folder(const QString& name) {
    const QString path = user.home() + QLatin1Char('/') + name;
    QDir().mkpath(path);
    return path + QLatin1Char('/');
  }
  QString documents() { return user.home() + QStringLiteral("/Documents/"); }

  // Runs one dialog of `kind` answered by `answer`; the request it made.
  desk::FileDialogRequest run(const QUuid& kind, FileDialogAnswer answer,
                              const QString& initial_name = {}, bool* accepted = nullptr) {
    desk::ScriptedFileChooser chooser;
    chooser.answer(std::move(answer));
    desk::ScopedFileChooser scoped(chooser);
    CTSFileDialogEx dialog(kind, true, QStringLiteral("tsd"), initial_name);
    const bool ok = dialog.DoModal();
    if (accepted != nullptr) *accepted = ok;
    return chooser.requests().value(0);
  }

  desk::testing::ScopedUserFolders user;
};

TEST_F(FileDialogs, EachKindStartsInTheFolderLastChosenInThatKind) {
  const QString one = folder(QStringLiteral("one"));
  const QString two = folder(QStringLiteral("two"));
  run(desk::DLGID_NULL, FileDialogAnswer::files({one + "a.tsd"}));
  run(desk::DLGID_FILEIO, FileDialogAnswer::files({two + "b.csv"}));
  EXPECT_EQ(run(desk::DLGID_NULL, FileDialogAnswer::cancel()).folder, one);
  EXPECT_EQ(run(desk::DLGID_FILEIO, FileDialogAnswer::cancel()).folder, two);
  // A kind of the caller's own with nothing remembered starts in the documents folder.
  EXPECT_EQ(run(kOtherKind, FileDialogAnswer::cancel()).folder, documents());
  EXPECT_TRUE(QDir(documents()).exists());
  // A later choice replaces the remembered folder.
  run(desk::DLGID_NULL, FileDialogAnswer::files({two + "c.tsd"}));
  EXPECT_EQ(CTSFileDialogEx::SavedFolder(desk::DLGID_NULL), two);
}

TEST_F(FileDialogs, AWorksheetDialogStartsInTheDefaultWorksheetFolderElseTheDocuments) {
  EXPECT_EQ(run(desk::DLGID_WORKSHEET, FileDialogAnswer::cancel()).folder, documents());
  const QString sheets = folder(QStringLiteral("sheets"));
  CTSFileDialogEx::SetDefaultWorksheetFolder(sheets);
  EXPECT_EQ(CTSFileDialogEx::GetDefaultWorksheetFolder(), sheets);
  EXPECT_EQ(run(desk::DLGID_WORKSHEET, FileDialogAnswer::cancel()).folder, sheets);
  CTSFileDialogEx::SetDefaultWorksheetFolder(sheets.chopped(1));
  EXPECT_EQ(CTSFileDialogEx::GetDefaultWorksheetFolder(), sheets);
  // Only the worksheet kind has a default of its own.
  EXPECT_EQ(run(desk::DLGID_NULL, FileDialogAnswer::cancel()).folder, documents());
  // A remembered folder wins over the default.
  const QString chosen = folder(QStringLiteral("chosen"));
  run(desk::DLGID_WORKSHEET, FileDialogAnswer::files({chosen + "x.tsd"}));
  EXPECT_EQ(run(desk::DLGID_WORKSHEET, FileDialogAnswer::cancel()).folder, chosen);
}

TEST_F(FileDialogs, AProposedNameWithAFolderOfItsOwnStartsThere) {
  const QString remembered = folder(QStringLiteral("remembered"));
  run(desk::DLGID_NULL, FileDialogAnswer::files({remembered + "a.tsd"}));
  const QString own = folder(QStringLiteral("own")) + "proposed.tsd";
  const auto request = run(desk::DLGID_NULL, FileDialogAnswer::cancel(), own);
  EXPECT_TRUE(request.folder.isEmpty());
  EXPECT_EQ(request.initial_name, own);
  // A bare name keeps the remembered folder.
  EXPECT_EQ(run(desk::DLGID_NULL, FileDialogAnswer::cancel(), "bare.tsd").folder, remembered);
}

TEST_F(FileDialogs, CancellingOrChoosingInAWebFolderRemembersNothing) {
  const QString first = folder(QStringLiteral("first"));
  run(desk::DLGID_NULL, FileDialogAnswer::files({first + "a.tsd"}));
  bool accepted = true;
  run(desk::DLGID_NULL, FileDialogAnswer::cancel(), {}, &accepted);
  EXPECT_FALSE(accepted);
  run(desk::DLGID_NULL, FileDialogAnswer::url(QUrl("https://example.test/dav/sheet.tsd")), {},
      &accepted);
  EXPECT_TRUE(accepted);
  EXPECT_EQ(CTSFileDialogEx::SavedFolder(desk::DLGID_NULL), first);
  // An accepted answer naming nothing counts as a cancel.
  FileDialogAnswer empty;
  empty.accepted = true;
  run(desk::DLGID_NULL, empty, {}, &accepted);
  EXPECT_FALSE(accepted);
}

TEST_F(FileDialogs, GetOpenFileGivesThePathAndTheUrlOnlyForWebItems) {
  const QString local = folder(QStringLiteral("local")) + "sheet.tsd";
  desk::ScriptedFileChooser chooser;
  chooser.answer(FileDialogAnswer::files({local}));
  chooser.answer(FileDialogAnswer::url(QUrl("http://example.test/dav/web.tsd")));
  chooser.answer(FileDialogAnswer::cancel());
  desk::ScopedFileChooser scoped(chooser);

  QString path, url = QStringLiteral("unchanged");
  ASSERT_TRUE(desk::GetOpenFile(path, url, nullptr, "tsd", "Worksheets (*.tsd)", "Open"));
  EXPECT_EQ(path, local);
  EXPECT_EQ(url, "unchanged");
  const auto& asked = chooser.requests().at(0);
  EXPECT_TRUE(asked.open);
  EXPECT_TRUE(asked.file_must_exist);
  EXPECT_FALSE(asked.multiple);
  EXPECT_EQ(asked.title, "Open");
  EXPECT_EQ(asked.filter, "Worksheets (*.tsd)");

  ASSERT_TRUE(desk::GetOpenFile(path, url, nullptr, "tsd", {}, {}));
  EXPECT_EQ(url, "http://example.test/dav/web.tsd");
  EXPECT_EQ(path, url);

  path = url = QStringLiteral("kept");
  EXPECT_FALSE(desk::GetOpenFile(path, url, nullptr, "tsd", {}, {}));
  EXPECT_EQ(path, "kept");
  EXPECT_EQ(url, "kept");
}

TEST_F(FileDialogs, OpenManyAndSaveAsAskTheChooserAndAnswerItsChoice) {
  const QString here = folder(QStringLiteral("here"));
  desk::ScriptedFileChooser chooser;
  chooser.answer(FileDialogAnswer::files({here + "a.tsd", here + "b.tsd"}));
  chooser.answer(FileDialogAnswer::files({here + "saved.rtf"}, 3));
  desk::ScopedFileChooser scoped(chooser);

  EXPECT_EQ(desk::get_open_file_names(nullptr, "Open", "All (*)"),
            (QStringList{here + "a.tsd", here + "b.tsd"}));
  EXPECT_TRUE(chooser.requests().at(0).multiple);

  int filter = 2;
  EXPECT_EQ(desk::get_save_file_name(nullptr, "Save As", "A (*.tsd);;B (*.htm);;C (*.rtf)",
                                     "Untitled.tsd", "tsd", &filter),
            here + "saved.rtf");
  EXPECT_EQ(filter, 3);
  const auto& save = chooser.requests().at(1);
  EXPECT_FALSE(save.open);
  EXPECT_TRUE(save.confirm_overwrite);
  EXPECT_EQ(save.filter_index, 2);
  EXPECT_EQ(save.initial_name, "Untitled.tsd");
  EXPECT_EQ(save.default_suffix, "tsd");
  // The save started in the folder the open dialog (same kind) chose.
  EXPECT_EQ(save.folder, here);
  // Nothing left to answer: a cancel, the filter left alone.
  EXPECT_TRUE(desk::get_save_file_name(nullptr, {}, {}, {}, {}, &filter).isEmpty());
  EXPECT_EQ(filter, 3);
}

TEST_F(FileDialogs, ScopedChoosersNestAndRestore) {
  desk::ScriptedFileChooser outer, inner;
  {
    desk::ScopedFileChooser a(outer);
    {
      desk::ScopedFileChooser b(inner);
      EXPECT_EQ(&desk::file_chooser(), &inner);
    }
    EXPECT_EQ(&desk::file_chooser(), &outer);
  }
  EXPECT_NE(dynamic_cast<desk::QtFileChooser*>(&desk::file_chooser()), nullptr);
}

TEST_F(FileDialogs, TheQtDialogStartsInTheChosenFolderAndAnswersTheUsersFile) {
  const QString start = folder(QStringLiteral("start"));
  const QString file = start + "pick.tsd";
  QFile touch(file);
  ASSERT_TRUE(touch.open(QIODevice::WriteOnly));
  touch.close();
  CTSFileDialogEx::SetDefaultWorksheetFolder(start);

  QString seen_folder;
  // The dialog is answered from the event loop it runs, as a user would.
  answer_file_dialog([&](QFileDialog* dialog) {
    seen_folder = dialog->directory().absolutePath() + QLatin1Char('/');
    dialog->selectFile(QStringLiteral("pick.tsd"));
    static_cast<QDialog*>(dialog)->accept();  // QFileDialog hides it
  });
  QString path, url;
  ASSERT_TRUE(desk::GetOpenFile(path, url, nullptr, "tsd", "Worksheets (*.tsd)", "Open"));
  EXPECT_EQ(seen_folder, start);
  EXPECT_EQ(path, file);
  EXPECT_TRUE(url.isEmpty());
  EXPECT_EQ(CTSFileDialogEx::SavedFolder(desk::DLGID_WORKSHEET), start);

  // Rejected: nothing chosen.
  answer_file_dialog([](QFileDialog* dialog) { dialog->reject(); });
  EXPECT_TRUE(desk::get_open_file_names(nullptr, {}, {}).isEmpty());
}

}  // namespace
