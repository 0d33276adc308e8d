// The Text Styles dialog without widgets: the document's styles (Normal first) with Apply, New,
// Modify and Delete; each changes the document at once. Without a document every command does
// nothing.
#pragma once

#include <functional>
#include <string>
#include <vector>

class docDocument;
class TextStyle;
class StyleDefinitionModel;

class StyleListModel {
 public:
  // Runs a style definition dialog; true on OK.
  using DefinitionDialog = std::function<bool(StyleDefinitionModel&)>;
  static constexpr size_t kMaxNameLength = 80;

  explicit StyleListModel(docDocument* doc);

  const std::vector<std::string>& names() const { return names_; }
  int selected() const { return selected_; }
  bool text_current() const { return text_current_; }
  bool apply_enabled() const { return apply_enabled_; }
  bool modify_enabled() const { return modify_enabled_; }
  bool delete_enabled() const { return delete_enabled_; }
  // Whether Modify (else New) is the default button.
  bool modify_is_default() const { return modify_default_; }

  void select(int index);
  TextStyle* selected_style() const;

  // Each answers whether the document changed.
  bool apply();
  bool remove();
  bool create(const DefinitionDialog& dialog);
  bool modify(const DefinitionDialog& dialog);

 private:
  void fill();
  void mark_styles_changed();

  docDocument* doc_;
  std::vector<std::string> names_;
  int selected_ = -1;
  bool text_current_ = false;
  bool apply_enabled_ = false, modify_enabled_ = false, delete_enabled_ = false;
  bool modify_default_ = false;
};
