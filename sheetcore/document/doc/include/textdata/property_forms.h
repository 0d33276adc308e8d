// The stored forms of character and paragraph properties inside text bodies, and the lazy
// resolution of the family names and colour texts that reading leaves pending.
#pragma once

#include <memory>

#include "display/text_properties.h"
#include "sheetcore/archive.h"
#include "textdata/text_style.h"

class GUIService;

// ---- pending texts

// Whether records of the document may resolve now: it has its engine, or it never gets one.
// A document still being opened keeps the pending texts for later.
bool document_resolves(docDocument* doc);
// Turns the pending family name (and/or colour text) into identifiers of the document's GUI
// service, then forgets the text. `guarded`: a failure leaves the identifier 0 instead of
// passing on.
void resolve_pending(ChrPropDefault& props, docDocument* doc, bool family, bool colour, bool guarded);
// The family name and "%d,%d,%d" colour text a record stores: its pending text, else the
// GUI service's entry of its identifier (empty without one).
std::string family_text(ChrPropDefault& props, GUIService* gui);
std::string colour_text(ChrPropDefault& props, GUIService* gui);

// ---- character-property form: owner, flags, the set values, family name, colour text

void write_chrprop_form(tsArchive& ar, ChrPropDefault& props, const tsObject* owner, GUIService* gui);
// Flagged values take their defaults; non-empty texts stay pending. Answers the owner read
// (an object of `owner_class`, or null).
tsObject* read_chrprop_form(tsArchive& ar, ChrPropDefault& props, const tsRuntimeClass* owner_class);

// ---- paragraph forms

// The 30600 form: left, first-line offset, alignment (tab stops are never kept).
void write_old_parprop_form(tsArchive& ar, const ParPropDefault& props);
void read_old_parprop_form(tsArchive& ar, ParPropDefault& props);
// The form some schema-0 bodies hold; never written.
void read_direct_parprop_form(tsArchive& ar, ParPropDefault& props);

// Where a paragraph's style goes when a file holds it by value.
void write_style_description(tsArchive& ar, TextStyle& style);
void read_style_description(tsArchive& ar, StyleDescription& out);

// Whether paragraph styles are written by reference (only while a worksheet document writes
// its whole document); the document side installs the question, by default false.
using StylesByReferenceQuery = bool (*)();
void set_styles_by_reference_query(StylesByReferenceQuery query);
bool styles_by_reference();

// Writes one set of paragraph properties in place: the values, the tab stops and the style.
class Serial_ParPropDefault : public tsObject {
  TS_DECLARE_SERIAL(Serial_ParPropDefault)
 public:
  Serial_ParPropDefault() = default;
  // `pending` receives a style read by value (may be null: such a style is dropped).
  Serial_ParPropDefault(ParPropDefault* props, std::unique_ptr<StyleDescription>* pending)
      : props_(props), pending_(pending) {}

  void read(tsArchive& ar, uint16_t version) override;
  void write(tsArchive& ar, uint16_t version) const override;

 private:
  ParPropDefault* props_ = nullptr;
  std::unique_ptr<StyleDescription>* pending_ = nullptr;
};
TS_SERIAL_READ_OPERATORS(Serial_ParPropDefault)

// Tab stops read from a file: at most this many are kept (a count above it is refused).
inline constexpr uint32_t kMaxTabStops = 4096;
