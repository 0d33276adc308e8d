// The container's property sheet over one or more controls edited together: the pages the
// first control offers, each field's value read from the controls (a merged value when they
// disagree), the fields the user changed, and applying them: only changed fields are written,
// to every control that has the property, then each control applies its pages.
#pragma once

#include <string>
#include <vector>

#include "lwfc/control_interfaces.h"

class PropertySheetModel {
 public:
  explicit PropertySheetModel(std::vector<ts::ComPtr<IUnknown>> objects);
  ~PropertySheetModel();
  PropertySheetModel(const PropertySheetModel&) = delete;
  PropertySheetModel& operator=(const PropertySheetModel&) = delete;

  // Gathers the pages and reads every field; false when the first control offers no sheet.
  bool load();
  const std::vector<LWPageInfo>& pages() const { return pages_; }
  const std::string& value(size_t page, size_t field) const;
  // Edits a field (marks it changed when the text differs).
  void set_value(size_t page, size_t field, const std::string& text);
  bool is_modified() const { return modified_; }
  bool is_changed(size_t page, size_t field) const;
  // Writes the changed fields; false (the sheet stays modified, `error` says which property)
  // when a control refuses a value. `reason` receives the control's own explanation, if any.
  bool apply(std::string* error = nullptr, std::string* reason = nullptr);
  // Presses a button field: writes "1" to its property of every control now and reads the
  // page's fields again (edits on that page are replaced). False when no control took it.
  bool press(size_t page, size_t field);

  // The value shown when the controls disagree, by field kind.
  static std::string merged_value(LWPageField::Kind kind);

 private:
  struct FieldState {
    std::string value;
    bool changed = false;
  };
  std::string read_field(const LWPageField& field) const;
  void read_page(size_t page);

  std::vector<ts::ComPtr<IUnknown>> objects_;
  std::vector<LWPageInfo> pages_;
  std::vector<std::vector<FieldState>> states_;
  bool modified_ = false;
  bool loaded_ = false;
};
