// The insertion wizard (the registered components by display name; Finish reads "Next" for a
// component with its own wizard) and the property sheet of hosted controls (one tab a page).
#pragma once

#include <QDialog>
#include <optional>
#include <string>
#include <vector>

#include "controlbase/component_choices.h"
#include "controlbase/property_sheet_model.h"

class QListWidget;
class QPushButton;
class QWidget;

namespace desk {

class InsertComponentDialog : public QDialog {
  Q_OBJECT
 public:
  explicit InsertComponentDialog(QWidget* parent = nullptr, uint32_t max_version = 100);
  InsertComponentModel& model() { return model_; }
  QListWidget* list() const { return list_; }
  QPushButton* finish_button() const { return finish_; }

 private:
  void selection_changed(int row);
  void finish();
  InsertComponentModel model_;
  QListWidget* list_ = nullptr;
  QPushButton* finish_ = nullptr;
};

// The ProgID chosen, or none when cancelled or nothing is registered.
std::optional<std::string> ask_component(QWidget* parent);

class ComponentPropertiesDialog : public QDialog {
  Q_OBJECT
 public:
  // False from load() leaves the dialog empty; `ok()` tells.
  ComponentPropertiesDialog(std::vector<ts::ComPtr<IUnknown>> controls, QWidget* parent = nullptr);
  bool ok() const { return loaded_; }
  PropertySheetModel& model() { return model_; }
  // Applies the edits; false (with a message) when a control refuses a value.
  bool apply();

 private:
  PropertySheetModel model_;
  bool loaded_ = false;
};

}  // namespace desk
