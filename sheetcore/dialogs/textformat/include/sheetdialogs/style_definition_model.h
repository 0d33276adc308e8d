// The style definition dialog without widgets: a style's name, the style it is based on, its own
// character and paragraph values (the ones it sets over its base) and a one-line description.
// It changes nothing in the document; its caller applies the values after OK.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "display/text_properties.h"

class docDocument;
class TextState;
class TextStyle;
class TextFontModel;
class ParagraphModel;

class StyleDefinitionModel {
 public:
  // `style`: the style being modified, null for a new one.
  StyleDefinitionModel(docDocument& doc, TextStyle* style);

  // The based-on choices: the "NoStyle" text first, then every style that can be a base (for a
  // modified style neither itself nor any style based on it).
  const std::vector<std::string>& based_on_names() const { return based_on_names_; }
  const std::string& name() const { return name_; }
  const std::string& based_on_name() const { return based_on_name_; }
  TextStyle* based_on() const { return based_on_; }
  bool name_enabled() const { return style_ == nullptr; }
  bool ok_enabled() const { return ok_enabled_; }
  bool modified() const { return modified_; }
  const std::string& description() const { return description_; }

  // The name field changed (blanks at both ends are dropped).
  void set_name(const std::string& name);
  // A based-on entry chosen by its text.
  void choose_based_on(const std::string& name);

  // The own values: family, size, colour (0 unset), bold, italic, underline, strike-out, script
  // (-1 unset) and a ninth value kept at 0; paragraph values -1 unset, tab stops set when their
  // list is marked modified.
  int own_chr[9] = {0, 0, 0, -1, -1, -1, -1, -1, 0};
  ParPropDefault own_par;

  // Font: the character dialog on the effective values; chosen values that differ become own.
  // Answers whether the dialog was confirmed.
  bool edit_font(const std::function<bool(TextFontModel&)>& dialog);
  // Paragraph: the paragraph dialog on the effective values; values that differ become own.
  bool edit_paragraph(const std::function<bool(ParagraphModel&)>& dialog);

  // OK: the refusal text when a new style's name is taken (the dialog stays open).
  std::optional<std::string> ok();

  void copy_char_props(ChrPropDefault& out) const;
  void copy_par_props(ParPropDefault& out) const;

 private:
  void update_ok();
  void describe();
  bool is_based_on(TextStyle* candidate, TextStyle* base) const;
  void base_chr(int out[9]) const;
  void base_par(ParPropDefault& out) const;

  docDocument& doc_;
  TextState& state_;
  TextStyle* style_ = nullptr;
  TextStyle* based_on_ = nullptr;
  std::vector<std::string> based_on_names_;
  std::string name_;
  std::string based_on_name_;
  std::string description_;
  bool ok_enabled_ = true;
  bool modified_ = false;
};

// The trimmed name (blanks and tabs at both ends dropped).
std::string trimmed_style_name(const std::string& name);
