// The property sheet of the program's dialogs, shown in a 9-point font of the system's dialog
// typeface whatever its pages set, with OK and Cancel (no Apply); and the path label, which
// shortens a path in its middle so that its beginning and file name stay visible.
#pragma once

#include <QDialog>
#include <QLabel>
#include <QString>
#include <vector>

class QDialogButtonBox;
class QTabWidget;

// The dialog font at 9 points.
QFont system_dialog_font();

class CTSPropertySheet : public QDialog {
  Q_OBJECT

 public:
  // `first_page`: the page shown first once the pages are added.
  CTSPropertySheet(const QString& caption, QWidget* parent = nullptr, int first_page = 0);

  // Adds a page (the sheet owns it) under its tab title; answers its index.
  int add_page(QWidget* page, const QString& title);
  int page_count() const;
  int active_page() const;
  void set_active_page(int index);
  QWidget* page(int index) const;
  // Whether a page has been shown in this run of the sheet.
  bool page_opened(int index) const;
  QDialogButtonBox* buttons() const { return buttons_; }

 Q_SIGNALS:
  // The first time a page is shown.
  void pageOpened(int index);

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  void note_shown(int index);

  QTabWidget* tabs_;
  QDialogButtonBox* buttons_;
  int first_page_;
  std::vector<bool> opened_;
};

class CPathLabel : public QLabel {
  Q_OBJECT

 public:
  explicit CPathLabel(QWidget* parent = nullptr);
  void set_path(const QString& path);
  QString path() const { return path_; }
  // The text as it fits the label's width now.
  QString shown_text() const;

 protected:
  void paintEvent(QPaintEvent* e) override;
  QSize minimumSizeHint() const override;

 private:
  QString path_;
};
