// The tip of the day, the About box and the New dialog, each over its model, with the entry
// points the program calls.
#pragma once

#include <QDialog>
#include <QString>
#include <memory>
#include <optional>

#include "desktop/profile_store.h"
#include "desktop/template_catalogue.h"
#include "desktop/tip_of_the_day.h"

class QCheckBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace desk {

// The tip of the day over the program's profile and tips file: at start only when the user
// keeps it on. Answers whether it was shown.
bool show_tip_of_the_day(QWidget* parent, bool at_start);
// The same over any store and tips file.
bool show_tip_of_the_day(QWidget* parent, bool at_start, ProfileStore& store, const QString& tips_path);
// The tips file of the program's language.
QString default_tips_path(const ProfileStore& store);

void show_about(QWidget* parent);

// The template of a new worksheet: empty for the blank worksheet; none when cancelled.
std::optional<QString> choose_new_template(QWidget* parent);
std::optional<QString> choose_new_template(QWidget* parent, const TemplateCatalogue& catalogue);
// The program's templates and the user's.
TemplateCatalogue default_template_catalogue();

class CTipDlg : public QDialog {
  Q_OBJECT

 public:
  CTipDlg(ProfileStore& store, const QString& tips_path, QWidget* parent = nullptr);
  ~CTipDlg() override;
  TipOfTheDay& model() { return *model_; }

  void accept() override;

  QCheckBox* show_at_start;
  QLabel* tip;
  QPushButton* next;

 private:
  std::unique_ptr<TipOfTheDay> model_;
};

// The About texts: the program's name and version and the About text of the resources.
struct AboutText {
  QString name, version, text;
};
AboutText about_text();

class CAboutDlg : public QDialog {
  Q_OBJECT

 public:
  explicit CAboutDlg(QWidget* parent = nullptr);
  QLabel* text;
};

class CNewDlg : public QDialog {
  Q_OBJECT

 public:
  // The first entry of the list: the blank worksheet.
  static QString blank_label();
  // The entry selected at first when it exists: the normal template.
  static QString normal_label();

  CNewDlg(const TemplateCatalogue& catalogue, QWidget* parent = nullptr);

  // After OK: the chosen template's path, empty for the blank worksheet.
  const QString& result_path() const { return result_; }
  void accept() override;

  QListWidget* list;
  QPushButton* browse;

 private:
  void browse_template();

  TemplateCatalogue catalogue_;
  QString result_;
};

}  // namespace desk
