// The insertion wizard (the registered components by display name; Finish reads "Next" for a
// component with its own wizard) and the property sheet of hosted controls (one tab a page; Help
// shows the shown page's help, and the caption is the page's own where it has one).
#pragma once

#include <QDialog>
#include <optional>
#include <string>
#include <vector>

#include "sheetmath/component_sheets.h"

class QListWidget;
class QPushButton;
class QWidget;
class eqRegion;

namespace desk {

class InsertComponentDialog : public QDialog {
  Q_OBJECT
 public:
  explicit InsertComponentDialog(QWidget* parent = nullptr);
  const ComponentInsertion& model() const { return model_; }
  // The ProgID finished with; empty until then.
  const std::string& prog_id() const { return prog_id_; }
  QListWidget* list() const { return list_; }
  QPushButton* finish_button() const { return finish_; }
  QPushButton* help_button() const { return help_; }

 private:
  void selection_changed(int row);
  void finish();
  ComponentInsertion model_;
  std::string prog_id_;
  QListWidget* list_ = nullptr;
  QPushButton* finish_ = nullptr;
  QPushButton* help_ = nullptr;
};

// The ProgID chosen, or none when cancelled or nothing is registered.
std::optional<std::string> ask_component(QWidget* parent);

class ComponentPropertiesDialog : public QDialog {
  Q_OBJECT
 public:
  // The sheet of the control a component equation hosts; `ok()` is false without one.
  explicit ComponentPropertiesDialog(eqRegion* component_equation, QWidget* parent = nullptr);
  bool ok() const { return model_.ok(); }
  ComponentSheet& model() { return model_; }
  // Applies the edits; false (with a message) when a control refuses a value.
  bool apply();
  // Shows the help of page `p`.
  void show_page_help(int p);

 private:
  // Help and the caption follow the page shown.
  void follow_page(int p);
  QPushButton* help_ = nullptr;
  ComponentSheet model_;
};

}  // namespace desk
