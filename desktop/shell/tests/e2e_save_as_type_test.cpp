// The program's Save As box: choosing a file type gives the typed name that type's extension,
// and the file is written under the name the box then shows.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QTimer>

#include <fstream>
#include <string>
#include <vector>

#include "desktop/main_frame.h"
#include "desktop/qt_application_host.h"
#include "desktop/save_as_filters.h"
#include "e2e_support.h"

namespace e2e {
namespace {

using SaveAsType = ProgramTest;

// Picks the file type at `index` (1-based) as a user does in the box's type list.
void choose_type(QFileDialog& dialog, int index) {
  auto* types = dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
  ASSERT_NE(types, nullptr);
  types->setCurrentIndex(index - 1);
  Q_EMIT types->activated(index - 1);
}

TEST_F(SaveAsType, ChoosingATypeGivesTheNameItsExtension) {
  start();
  host().set_save_as_answerer({});  // the program's own box
  const QString folder = dir_.path();
  std::vector<std::string> shown;
  bool found_box = false;
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (dialog == nullptr) return;
    auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    if (name == nullptr) {
      dialog->reject();
      return;
    }
    found_box = true;
    dialog->setDirectory(folder);
    name->setText(QStringLiteral("beam.tsd"));
    for (int index : {3, 2, 4, 1, 3}) {  // RTF, web page, template, worksheet, RTF
      choose_type(*dialog, index);
      shown.push_back(name->text().toStdString());
    }
    static_cast<QDialog*>(dialog)->accept();  // Save, as the button does
  });
  frame().run_command("ID_FILE_SAVE_AS");
  ASSERT_TRUE(found_box) << "no Save As box with a name field";
  EXPECT_EQ(shown, (std::vector<std::string>{"beam.rtf", "beam.htm", "beam.tst", "beam.tsd", "beam.rtf"}));
  // Saved as Rich Text, under the name the box showed.
  std::ifstream rtf(QDir(folder).filePath(QStringLiteral("beam.rtf")).toStdString(), std::ios::binary);
  std::string start(5, '\0');
  rtf.read(start.data(), 5);
  EXPECT_EQ(start, "{\\rtf");
  EXPECT_FALSE(QFileInfo::exists(QDir(folder).filePath(QStringLiteral("beam.tsd"))));
}

}  // namespace
}  // namespace e2e
