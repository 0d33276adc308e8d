// The Reference dialog over its model: the worksheet to include, Browse and the relative check.
#pragma once

#include <QDialog>
#include <functional>
#include <optional>
#include <string>

#include "sheetdialogs/reference_model.h"

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace desk {

// Chooses a worksheet; empty when none was chosen. Unset: the open-file box.
using WorksheetChooser = std::function<std::string(QWidget* parent)>;

// The model after OK with a path; none on Cancel or without a path.
std::optional<ReferenceModel> run_reference_dialog(QWidget* parent, bool relative_allowed,
                                                   WorksheetChooser choose = {});

class CReferenceDialog : public QDialog {
  Q_OBJECT

 public:
  CReferenceDialog(bool relative_allowed, WorksheetChooser choose, QWidget* parent = nullptr);
  const ReferenceModel& model();

  QLineEdit* path;
  QCheckBox* relative;
  QPushButton* browse;

 private:
  ReferenceModel model_;
  WorksheetChooser choose_;
};

}  // namespace desk
