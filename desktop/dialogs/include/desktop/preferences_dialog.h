// The Preferences sheet: four pages bound to the preferences model. A page reads the profile the
// first time it is shown; OK writes the pages that were shown (a refused value keeps the sheet
// open on its page) and then shows the restart message when a language of the program changed.
#pragma once

#include <memory>

#include "desktop/preferences_model.h"
#include "desktop/property_sheet.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace desk {

// Runs the sheet modally over the program's profile; true when it was closed with OK.
bool run_preferences(QWidget* parent, const PreferencesHooks& hooks = {}, int first_page = 0);
// The same over any profile store.
bool run_preferences(QWidget* parent, ProfileStore& store, const PreferencesHooks& hooks, int first_page = 0);

// A page: fills its controls from its part of the model and takes them back.
class PreferencesPage : public QWidget {
  Q_OBJECT

 public:
  using QWidget::QWidget;
  virtual void load() = 0;
  virtual void store() = 0;
};

class CSettings : public PreferencesPage {
  Q_OBJECT

 public:
  explicit CSettings(SettingsPage& model, QWidget* parent = nullptr);
  void load() override;
  void store() override;

  QCheckBox* tip_at_start;
  QCheckBox* resources_at_start;
  QCheckBox* win_keys;
  QCheckBox* smart_equal_signs;
  QSpinBox* recent_files;
  QSpinBox* undo_limit;
  CPathLabel* folder;
  QPushButton* browse;

 private:
  void browse_folder();
  SettingsPage& model_;
};

class CWebOptions : public PreferencesPage {
  Q_OBJECT

 public:
  explicit CWebOptions(WebOptionsPage& model, QWidget* parent = nullptr);
  void load() override;
  void store() override;
  // Enables the renderer, template and quality controls from the radio choices.
  void update_enabled();

  QRadioButton* mathml[2];
  QComboBox* renderer;
  QRadioButton* images[2];
  QRadioButton* layout[2];
  QLineEdit* template_path;
  QPushButton* template_browse;
  QSpinBox* quality;

 private:
  void browse_template();
  WebOptionsPage& model_;
};

class CSecurityProps : public PreferencesPage {
  Q_OBJECT

 public:
  explicit CSecurityProps(SecurityPage& model, QWidget* parent = nullptr);
  void load() override;
  void store() override;

  QRadioButton* levels[3];
  QLabel* description;

 private:
  SecurityPage& model_;
};

class CLanguage : public PreferencesPage {
  Q_OBJECT

 public:
  explicit CLanguage(LanguagePage& model, QWidget* parent = nullptr);
  void load() override;
  void store() override;

  QComboBox* resource_language;
  QComboBox* math_language;
  QComboBox* spell_language;
  QComboBox* dialect;
  QLabel* dialect_label;

 private:
  void show_dialect();
  LanguagePage& model_;
};

class CPreferencesDlg : public CTSPropertySheet {
  Q_OBJECT

 public:
  CPreferencesDlg(ProfileStore& store, const PreferencesHooks& hooks, QWidget* parent = nullptr, int first_page = 0);
  ~CPreferencesDlg() override;

  PreferencesSheet& model() { return *model_; }
  CSettings* settings_page() const { return settings_; }
  CWebOptions* web_page() const { return web_; }
  CSecurityProps* security_page() const { return security_; }
  CLanguage* language_page() const { return languages_; }

  // OK: refused values keep the sheet open on their page with the message.
  void accept() override;

 private:
  std::unique_ptr<PreferencesSheet> model_;
  CSettings* settings_;
  CWebOptions* web_;
  CSecurityProps* security_;
  CLanguage* languages_;
};

}  // namespace desk
