#include "desktop/save_as_filters.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>

#include <array>

#include "desktop/file_dialog.h"

#include "sheetcore/save_formats.h"

namespace desk {
namespace {

struct TypeLabel {
  unsigned save_type;
  const char* label;
};

constexpr std::array<TypeLabel, 12> kLabels = {{
    {SAVE_CURRENT_CHOSEN, "Tessary worksheet"},
    {SAVE_31005, "Worksheet of generation 31005"},
    {SAVE_31000, "Worksheet of generation 31000"},
    {SAVE_30905, "Worksheet of generation 30905"},
    {SAVE_30900, "Worksheet of generation 30900"},
    {SAVE_30800, "Worksheet of generation 30800"},
    {SAVE_30600, "Worksheet of generation 30600"},
    {SAVE_LEGACY_TEXT, "Legacy text worksheet"},
    {SAVE_TEMPLATE, "Worksheet template"},
    {SAVE_RTF, "Rich Text Format"},
    {SAVE_WEB_PAGE, "Web page"},
    {SAVE_WEB_PAGE_WITH_DATA, "Web page with worksheet data"},
}};

const char* label_of(unsigned save_type) {
  for (const TypeLabel& t : kLabels)
    if (t.save_type == save_type) return t.label;
  return "Worksheet";
}

}  // namespace

QStringList save_as_filters(bool protected_sheet) {
  QStringList filters;
  for (int index = 1;; ++index) {
    const unsigned type = save_type_of_filter_index(index, protected_sheet);
    if (type == 0) break;
    filters << QStringLiteral("%1 (*%2)").arg(QString::fromUtf8(label_of(type)),
                                            QString::fromUtf8(extension_of_filter_index(index, protected_sheet)));
  }
  return filters;
}

int save_as_filter_index_of(const QString& filter, bool protected_sheet) {
  const QStringList filters = save_as_filters(protected_sheet);
  const qsizetype at = filters.indexOf(filter);
  return at < 0 ? 0 : static_cast<int>(at) + 1;
}

QString save_as_start_folder(const QString& proposed) {
  const QFileInfo file(proposed);
  if (!proposed.isEmpty() && file.isAbsolute() && file.dir().exists()) return file.absolutePath();
  const QString worksheets = CTSFileDialogEx::GetDefaultWorksheetFolder();
  return !worksheets.isEmpty() && QDir(worksheets).exists() ? QDir::cleanPath(worksheets) : QDir::homePath();
}

void follow_save_as_type(QFileDialog& dialog, bool protected_sheet) {
  QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog, protected_sheet](const QString& filter) {
    auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    const int index = save_as_filter_index_of(filter, protected_sheet);
    if (name == nullptr || index == 0) return;
    const std::string typed = name->text().toStdString();
    const std::string renamed = name_after_type_change(typed, index, protected_sheet);
    if (renamed != typed) name->setText(QString::fromStdString(renamed));
  });
}

}  // namespace desk
