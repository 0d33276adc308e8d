// What the window shows of components: the registered components a worksheet may insert (the
// insertion wizard's list and choice) and the property sheet of hosted controls (pages of
// fields, values shared by the controls, edits applied to them).
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/unknown.h"

class CLWItem;
class eqRegion;

class ComponentInsertion {
 public:
  struct Choice {
    std::string display;
    std::string prog_id;
    bool has_wizard = false;
  };
  ComponentInsertion();
  ~ComponentInsertion();
  const std::vector<Choice>& choices() const { return choices_; }
  // -1 when nothing is selected; the first choice is selected to begin with.
  int selected() const { return selected_; }
  void select(int index);
  bool selection_has_wizard() const;
  // The ProgID of the selection; empty when nothing is selected.
  std::string finish() const;
  // The choice a typed name means, ignoring case: the first whose name starts with it, else the
  // first with a word starting with it, else one whose whole name ends it at a word ("2D Vexo
  // Graph" means "Vexo Graph", the wizard that makes it); -1 when none does.
  int find(std::string_view typed) const;

 private:
  std::vector<Choice> choices_;
  int selected_ = -1;
};

class ComponentSheet {
 public:
  // A font field holds a font description as text; a button acts when pressed (`press`).
  enum class Kind { text, integer, real, check, radio, font, button };
  struct Field {
    Kind kind = Kind::text;
    std::string property;
    std::string label;
    std::vector<std::string> choices;
    bool enabled = true;
  };
  struct Page {
    std::string title;
    std::vector<Field> fields;
    std::string help_topic;  // none: no help for the page
    std::string caption;     // the sheet's caption while the page is shown; empty: its own
  };
  // The controls the items host (stand-ins are left out).
  explicit ComponentSheet(const std::vector<CLWItem*>& items);
  // The control a component equation hosts.
  explicit ComponentSheet(eqRegion* component_equation);
  // A control's own sheet (the sheet a control opens by its Properties command).
  explicit ComponentSheet(IUnknown* control);
  ~ComponentSheet();
  ComponentSheet(const ComponentSheet&) = delete;
  ComponentSheet& operator=(const ComponentSheet&) = delete;

  // False when the first control offers no sheet.
  bool ok() const { return ok_; }
  const std::vector<Page>& pages() const { return pages_; }
  // "2" for a check box and "-1" for radio buttons where the controls disagree.
  const std::string& value(size_t page, size_t field) const;
  void set_value(size_t page, size_t field, const std::string& text);
  bool is_modified() const;
  // Writes the changed fields; false (`error` names the field, `reason` gives the control's own
  // explanation when it has one) when a control refuses one.
  bool apply(std::string* error = nullptr, std::string* reason = nullptr);
  // Presses a button field; the page's values are read again. False when no control took it.
  bool press(size_t page, size_t field);

 private:
  explicit ComponentSheet(std::vector<ts::ComPtr<IUnknown>> controls);
  struct Model;
  std::unique_ptr<Model> model_;
  std::vector<Page> pages_;
  bool ok_ = false;
};
