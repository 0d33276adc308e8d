// Named text styles: a set of character and paragraph properties based on another style; a
// root style has every property set, a derived style only the ones it changes. A style's
// family and colour are identifiers of its document's GUI service.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "display/text_properties.h"
#include "sheetcore/archive.h"
#include "sheetcore/colors.h"

class GUIService;

// A style described by value, as files carry it: read with a paragraph or a text region and
// turned into a style once the region meets its document. Unset values as in a style.
struct StyleDescription {
  int32_t fmly = 0;  // the writing document's identifiers
  int32_t colr = 0;
  std::string name;
  std::string family;
  tsryRGBcolor rgb{255, 255, 255};
  int32_t size = 0, bold = -1, ital = -1, undr = -1, strk = -1, scrp = -1, uprt = 0;
  int32_t left = 0, right = 0, just = 0, bullet = 0;
  std::string base;
  // A region's style record: every paragraph takes the style when it is resolved (the record
  // reader sets it; the later layout clears it, its paragraphs keep their own styles).
  bool apply_to_paragraphs = false;
};

class TextStyle : public tsObject {
  TS_DECLARE_SERIAL(TextStyle)
 public:
  TextStyle() = default;
  // The nine values of `chr` (pending texts resolved) and the paragraph values of `par`.
  TextStyle(docDocument* doc, const std::string& name, TextStyle* base, ChrPropDefault* chr,
            const ParPropDefault* par);
  // The family by name through the document's GUI service (0 without a name).
  TextStyle(docDocument* doc, const std::string& name, TextStyle* base, const char* font_name, int size,
            int colr, int bold, int ital, int undr, int strk, int scrp, int uprt, int left, int right,
            int spec, int specBy, int just, const tArray<int>* tabs, int bullet);
  TextStyle(const TextStyle&) = default;
  TextStyle& operator=(const TextStyle&) = default;

  void UpdateStyle(TextStyle* base, ChrPropDefault* chr, const ParPropDefault* par);
  // The effective properties through the base chain (nine in canonical order); 1.
  int get_chrprops(int* fmly, int* size, int* colr, int* bold, int* ital, int* undr, int* strk, int* scrp,
                   int* uprt);
  int get_parprops(int* left, int* right, int* spec, int* specBy, int* just, tArray<int>* tabs, int* bullet);
  int get_size();
  int get_bold();

  const std::string& get_name() const { return name_; }
  void set_name(const std::string& n) { name_ = n; }
  TextStyle* get_base() const { return base_; }
  void set_base(TextStyle* b) { base_ = b; }
  int get_system() const { return system_; }
  void set_system(int s) { system_ = s; }
  DocChrPropDefault& export_chrprop() { return chrprops_; }
  ParPropDefault& export_parprop() { return parprops_; }
  const ParPropDefault& export_parprop() const { return parprops_; }
  docDocument* get_document() const { return chrprops_.get_context(); }
  GUIService* get_guiservice() const;

  void read(tsArchive& ar, uint16_t version) override;
  void write(tsArchive& ar, uint16_t version) const override;
  // Whether a text state owns the style (a style has one owner at most).
  bool kept = false;
  void read70(tsArchive& ar);
  void write70(tsArchive& ar) const;
  void read80(tsArchive& ar);
  void write80(tsArchive& ar) const;

 private:
  // The definition from property records; null ones leave their values unset.
  void define(ChrPropDefault* chr, const ParPropDefault* par);
  void define(int fmly, int size, int colr, int bold, int ital, int undr, int strk, int scrp, int uprt, int left,
              int right, int spec, int specBy, int just, const tArray<int>* tabs, int bullet);

  std::string name_;
  TextStyle* base_ = nullptr;
  int32_t system_ = 0;
  DocChrPropDefault chrprops_;
  ParPropDefault parprops_;
};
TS_SERIAL_READ_OPERATORS(TextStyle)

// While it lives, every style read completely is listed in `styles` (the reader of a text
// state takes over those that no state owns, bases included).
class StylesReadScope {
 public:
  explicit StylesReadScope(std::vector<TextStyle*>& styles);
  ~StylesReadScope();
  StylesReadScope(const StylesReadScope&) = delete;
  StylesReadScope& operator=(const StylesReadScope&) = delete;
};

// The character set of the installed face of that name; 0 when it is not installed.
int installed_charset(const char* face);
