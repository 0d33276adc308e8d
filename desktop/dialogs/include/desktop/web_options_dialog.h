// The HTML options dialog: the ten layout values of web pages, modeless, at most one open.
#pragma once

#include <QDialog>

#include "desktop/profile_store.h"
#include "sheetdialogs/web_export_dialogs.h"

class QCheckBox;
class QLineEdit;
class QSpinBox;

namespace desk {

// Brings the open dialog to the front, or opens one over the store (the program's profile when
// none is given); answers the dialog.
class CWebOptionsEx;
CWebOptionsEx* show_web_options(QWidget* parent, ProfileStore* store = nullptr);
// The open dialog, or null.
CWebOptionsEx* open_web_options();

class CWebOptionsEx : public QDialog {
  Q_OBJECT

 public:
  CWebOptionsEx(ProfileStore& store, QWidget* parent = nullptr);
  void accept() override;

  QCheckBox* multiple_tables;
  QSpinBox* border;
  QSpinBox* cell_spacing;
  QLineEdit* filler;
  QSpinBox* pixel_tolerance;
  QSpinBox* width;
  QLineEdit* margin_bottom;
  QLineEdit* margin_top;
  QLineEdit* align;
  QLineEdit* valign;

 private:
  ProfileStore& store_;
};

}  // namespace desk
