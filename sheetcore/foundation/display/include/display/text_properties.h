// Character and paragraph property sets with a "not set" value per property, bound to a text
// region or a document. Resolving the pending family name and colour read from a file, and the
// named styles, belong to the text regions; each set owns its own pending texts, so copies
// never share them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "sheetcore/growable_arrays.h"

class TextRegion;
class docDocument;
class TextStyle;

class ChrPropDefault {
 public:
  ChrPropDefault() = default;
  ChrPropDefault(int fmly, int size, int colr, int bold, int ital, int undr, int strk, int scrp,
                 int uprt)
      : fmly(fmly), colr(colr), size(size), bold(bold), ital(ital), undr(undr), strk(strk),
        scrp(scrp), uprt(uprt) {}
  explicit ChrPropDefault(const ChrPropDefault* other) {
    if (other) *this = *other;
  }
  ChrPropDefault(const ChrPropDefault&) = default;
  ChrPropDefault& operator=(const ChrPropDefault&) = default;
  virtual ~ChrPropDefault() = default;

  // All nine properties in constructor order (family and colour through the virtual reads).
  virtual void get_data(int* fmly, int* size, int* colr, int* bold, int* ital, int* undr,
                        int* strk, int* scrp, int* uprt);
  virtual int get_fmly() { return fmly; }
  virtual int get_colr() { return colr; }

  // Null pointers leave a value; pending texts are not touched.
  void set_data(const int* fmly, const int* size, const int* colr, const int* bold, const int* ital,
                const int* undr, const int* strk, const int* scrp, const int* uprt);
  // Every value unset (uprt 0 or -1); pending texts are not looked at.
  bool IsDefaultData() const;

  void set_fmly(int v) { fmly = v; }
  void set_colr(int v) { colr = v; }
  int get_size() const { return size; }
  void set_size(int v) { size = v; }
  int get_bold() const { return bold; }
  void set_bold(int v) { bold = v; }
  int get_ital() const { return ital; }
  void set_ital(int v) { ital = v; }
  int get_undr() const { return undr; }
  void set_undr(int v) { undr = v; }
  int get_strk() const { return strk; }
  void set_strk(int v) { strk = v; }
  int get_scrp() const { return scrp; }
  void set_scrp(int v) { scrp = v; }
  int get_uprt() const { return uprt; }
  void set_uprt(int v) { uprt = v; }

  // A family name and a colour text ("%d,%d,%d") read from a file, waiting to be resolved.
  void set_pending_family(const char* name);
  void set_pending_color(const char* text);
  bool has_pending_family() const { return pending_family.has_value(); }
  bool has_pending_color() const { return pending_color.has_value(); }
  // Hands the pending text to the resolver and forgets it (each is resolved once per set).
  std::optional<std::string> take_pending_family();
  std::optional<std::string> take_pending_color();
  // The pending texts, kept (none: empty).
  const std::optional<std::string>& pending_family_text() const { return pending_family; }
  const std::optional<std::string>& pending_color_text() const { return pending_color; }

 protected:
  int fmly = 0;
  int colr = 0;
  int size = 0;
  int bold = -1, ital = -1, undr = -1, strk = -1, scrp = -1;
  int uprt = 0;
  std::optional<std::string> pending_family;
  std::optional<std::string> pending_color;
};

// Bound to a text region.
class TxtChrPropDefault : public ChrPropDefault {
 public:
  TxtChrPropDefault() = default;
  TxtChrPropDefault(TextRegion* context, int fmly, int size, int colr, int bold, int ital,
                    int undr, int strk, int scrp, int uprt)
      : ChrPropDefault(fmly, size, colr, bold, ital, undr, strk, scrp, uprt), context(context) {}
  void set_context(TextRegion* c) { context = c; }
  TextRegion* get_context() const { return context; }

 private:
  TextRegion* context = nullptr;
};

// Bound to a document.
class DocChrPropDefault : public ChrPropDefault {
 public:
  DocChrPropDefault() = default;
  DocChrPropDefault(docDocument* context, int fmly, int size, int colr, int bold, int ital,
                    int undr, int strk, int scrp, int uprt)
      : ChrPropDefault(fmly, size, colr, bold, ital, undr, strk, scrp, uprt), context(context) {}
  void set_context(docDocument* c) { context = c; }
  docDocument* get_context() const { return context; }

 private:
  docDocument* context = nullptr;
};

class ParPropDefault {
 public:
  ParPropDefault() = default;
  ParPropDefault(int left, int right, int spec, int specBy, int just, const tArray<int>* tabs,
                 int bullet, TextStyle* style);
  explicit ParPropDefault(const ParPropDefault* other) {
    if (other) *this = *other;
  }
  ParPropDefault(const ParPropDefault&) = default;
  ParPropDefault& operator=(const ParPropDefault&) = default;
  virtual ~ParPropDefault() = default;

  // Null pointers leave a member (or read nothing for it).
  void set_data(const int* left, const int* right, const int* spec, const int* specBy,
                const int* just, const tArray<int>* tabs, const int* bullet, TextStyle* const* style);
  void get_data(int* left, int* right, int* spec, int* specBy, int* just, tArray<int>* tabs,
                int* bullet, TextStyle** style) const;
  // left to just and bullet unset; tabs and style are not looked at.
  bool IsDefaultData() const {
    return left == -1 && right == -1 && spec == -1 && specBy == -1 && just == -1 && bullet == -1;
  }

  void set_left(int v) { left = v; }
  void set_right(int v) { right = v; }
  void set_spec(int v) { spec = v; }
  void set_specBy(int v) { specBy = v; }
  void set_just(int v) { just = v; }
  void set_bullet(int v) { bullet = v; }
  void set_style(TextStyle* s) { style = s; }
  int get_left() const { return left; }
  int get_right() const { return right; }
  int get_spec() const { return spec; }
  int get_specBy() const { return specBy; }
  int get_just() const { return just; }
  int get_bullet() const { return bullet; }
  TextStyle* get_style() const { return style; }
  // A copy of the stops, or (null) no stops and their storage freed.
  void set_tabs(const tArray<int>* t) { tabs = t ? *t : tArray<int>(); }
  const tArray<int>& get_tabs() const { return tabs; }

 private:
  int left = -1, right = -1, spec = -1, specBy = -1, just = -1;
  tArray<int> tabs;
  int bullet = -1;
  TextStyle* style = nullptr;
};
