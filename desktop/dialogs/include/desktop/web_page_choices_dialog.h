// The choices of one save as a web page over their model: MathML or pictures, the picture kind
// and quality, the page template, the title and whether the page opens after saving.
#pragma once

#include <QDialog>

#include "desktop/profile_store.h"
#include "sheetdialogs/web_export_dialogs.h"

struct htmlExportOptions;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace desk {

class CWebWizard : public QDialog {
  Q_OBJECT

 public:
  CWebWizard(const QString& target, const htmlExportOptions& settings, ProfileStore& store, QWidget* parent = nullptr);
  void accept() override;
  const webdlg::WebPageChoices& choices() const { return choices_; }

  QRadioButton* pictures_only;
  QRadioButton* mathml;
  QComboBox* renderer;
  QRadioButton* lossless;
  QRadioButton* compressed;
  QSpinBox* quality;
  QRadioButton* no_template;
  QRadioButton* with_template;
  QLineEdit* template_path;
  QPushButton* browse;
  QLineEdit* title;
  QCheckBox* open_after_saving;
  QLabel* target;
  QLabel* message;

 private:
  void take_controls();
  void update_controls();
  void browse_template();
  webdlg::WebPageChoices choices_;
};

// Runs the dialog for a save to `target`; on OK the choices go into `settings` and true.
bool run_web_page_choices(QWidget* parent, const QString& target, htmlExportOptions& settings,
                          ProfileStore* store = nullptr);

}  // namespace desk
