// Headers and footers of printed pages: the legacy definition (plain texts with two-character
// codes, kept in the "HEADER_FOOTER" configuration line) and the current records (three rich
// or plain parts with braced field codes and pictures), with the emptiness pass, printing
// through a rich-edit control and the placement of pictures.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "sheetcore/geometry.h"
#include "sheetcore/archive.h"

class docDocument;
class dspGraphicsContext;
class RichEditControl;
class ts_dibitmap;
class tsPageModel;

enum HeaderFooterSection { PART_LEFT = 0, PART_CENTRE = 1, PART_RIGHT = 2 };

class tsHeaderFooter : public tsObject {
  TS_DECLARE_SERIAL(tsHeaderFooter)
 public:
  enum Flags : uint32_t { ENABLED = 1, IS_HEADER = 2, LEFT_SET = 4, CENTRE_SET = 8, RIGHT_SET = 16 };
  // Lines 1, enabled.
  tsHeaderFooter();
  // The page model's records: lines 0.
  tsHeaderFooter(docDocument* document, uint32_t flags);
  ~tsHeaderFooter() override;
  tsHeaderFooter(const tsHeaderFooter&) = delete;
  tsHeaderFooter& operator=(const tsHeaderFooter&) = delete;

  // The part's text, null when unset.
  const char* part(int which) const;
  const char* left() const { return part(PART_LEFT); }
  const char* centre() const { return part(PART_CENTRE); }
  const char* right() const { return part(PART_RIGHT); }
  // A copy of the text (lines raised to 1 + its "|N" codes), or null to unset.
  void set_part(int which, const char* text);
  void set_left(const char* text) { set_part(PART_LEFT, text); }
  void set_centre(const char* text) { set_part(PART_CENTRE, text); }
  void set_right(const char* text) { set_part(PART_RIGHT, text); }
  int lines() const { return lines_; }
  void set_lines(int lines) { lines_ = lines; }
  uint32_t flags() const { return flags_; }
  void set_flags(uint32_t flags) { flags_ = flags; }
  bool enabled() const { return (flags_ & ENABLED) != 0; }
  void set_enabled(bool on) { flags_ = on ? flags_ | ENABLED : flags_ & ~uint32_t{ENABLED}; }
  docDocument* document() const { return document_; }
  void set_document(docDocument* document) { document_ = document; }
  // Lines times the character height plus half a character height.
  int lines_height(dspGraphicsContext* ctx) const;

  void read(tsArchive& ar, uint16_t version) override;
  void write(tsArchive& ar, uint16_t version) const override;

 private:
  std::array<std::unique_ptr<char[]>, 3> parts_;
  int lines_ = 1;
  uint32_t flags_ = ENABLED;
  docDocument* document_ = nullptr;
};
TS_SERIAL_READ_OPERATORS(tsHeaderFooter)

// The configuration text of both legacy records (ten fields, blanks as ^, unset parts as
// "*empty*").
std::string format_header_footer_config(const tsHeaderFooter& header, const tsHeaderFooter& footer);
// The same into a caller's buffer of `size` bytes: never more than size - 1 characters and a
// terminator; answers the length of the whole text.
size_t format_header_footer_config(char* out, size_t size, const tsHeaderFooter& header,
                                   const tsHeaderFooter& footer);
// Reads the ten fields back into both records (enabled bits, line counts 1, parts); false when
// the text does not hold ten fields.
bool parse_header_footer_config(const std::string& text, tsHeaderFooter& header, tsHeaderFooter& footer);
// "|P" -> "{n}", "|F" -> "{f}", "|D" -> "{d}", "|T" -> "{t}" (the first of each), every "|N" a
// line feed.
std::string convert_legacy_field_codes(const std::string& text);

// Page number and page count as the field codes print them.
struct PageNumbers {
  int page = 1;
  int count = 1;
};

// Where a record's parts print: the page rectangle and the part's rectangle (twips), which
// the page model sets for each part.
struct FormatRange {
  dspGraphicsContext* target = nullptr;
  const tsPageModel* model = nullptr;
  shpRect page;
  shpRect rect;
};

class CHeaderFooter : public tsObject {
  TS_DECLARE_SERIAL(CHeaderFooter)
 public:
  CHeaderFooter();
  explicit CHeaderFooter(int kind);
  ~CHeaderFooter() override;
  CHeaderFooter(const CHeaderFooter& other);
  CHeaderFooter& operator=(const CHeaderFooter& other);

  std::array<int, 3> empty{0, 0, 0};
  int kind = -1;
  std::array<std::string, 3> text;
  int plain = 0;
  int full_width = 0;

  ts_dibitmap* picture(int which) const { return pictures_.at(static_cast<size_t>(which)).get(); }
  // Replaces the part's picture by a copy of `bitmap` (none for null).
  void set_image(int which, const ts_dibitmap* bitmap);
  void set_left_image(const ts_dibitmap* b) { set_image(PART_LEFT, b); }
  void set_centre_image(const ts_dibitmap* b) { set_image(PART_CENTRE, b); }
  void set_right_image(const ts_dibitmap* b) { set_image(PART_RIGHT, b); }
  bool is_header() const { return kind == 0 || kind == 2; }

  void column_span(int which, int* first, int* last) const;
  void find_empty_parts(docDocument* document, RichEditControl& control);
  void print_parts(docDocument* document, RichEditControl& control, FormatRange& range,
                   const PageNumbers& numbers);
  // Where the part's picture goes inside `area`; 0 when the part has none.
  int image_rect(int which, const shpRect& area, shpRect* part_rect, shpRect* picture_rect) const;

  void read(tsArchive& ar, uint16_t version) override;
  void write(tsArchive& ar, uint16_t version) const override;

 private:
  std::array<std::unique_ptr<ts_dibitmap>, 3> pictures_;
};
TS_SERIAL_READ_OPERATORS(CHeaderFooter)

// Replaces the field codes in the control's text, each everywhere, forward and case-sensitively.
void expand_field_codes(docDocument* document, RichEditControl& control, const PageNumbers& numbers);
// Loads a plain part with its alignment and the document's header (kind 0) or footer font.
void load_plain_part(docDocument* document, RichEditControl& control, int kind, int which,
                     const std::string& text);
