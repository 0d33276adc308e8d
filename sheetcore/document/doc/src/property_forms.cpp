#include "textdata/property_forms.h"

#include <cstdio>

#include "sheetcore/class_catalogue.h"
#include "sheetcore/document.h"
#include "sheetcore/gui_service.h"

TS_IMPLEMENT_CATALOGUED(Serial_ParPropDefault, tsObject, 2);

namespace {

StylesByReferenceQuery by_reference_query = nullptr;

// Values stored as counts cannot be negative; indents and switches never are.
void write_count(tsArchive& ar, int32_t v) {
  const uint32_t c = v < 0 ? 0u : static_cast<uint32_t>(v);
  ar << tsCompressedUint32(c > tsCompressedUint32::maxCompressedUint32 ? tsCompressedUint32::maxCompressedUint32 : c);
}

int32_t read_count(tsArchive& ar) {
  uint32_t c = 0;
  ar >> tsCompressedUint32(&c);
  return static_cast<int32_t>(c);
}

int32_t read_i32(tsArchive& ar) {
  int32_t v = 0;
  ar >> v;
  return v;
}

void write_colour(tsArchive& ar, const tsryRGBcolor& c) { ar << c.red() << c.green() << c.blue(); }

tsryRGBcolor read_colour(tsArchive& ar) {
  uint8_t r = 0, g = 0, b = 0;
  ar >> r >> g >> b;
  return {r, g, b};
}

// Tab stops of a stored paragraph: a count, then the positions.
void read_tabs(tsArchive& ar, tArray<int>* into) {
  int32_t n = 0;
  ar >> n;
  if (n < 0 || static_cast<uint32_t>(n) > kMaxTabStops) throw tsSerialException(tsSerialException::SHORT_READ);
  tArray<int> tabs;
  for (int32_t k = 0; k < n; ++k) tabs.insert_sorted(read_i32(ar));
  if (into != nullptr) *into = tabs;
}

}  // namespace

// ---- pending texts

bool document_resolves(docDocument* doc) {
  return doc != nullptr && (doc->engine() != nullptr || !doc->owns_engine());
}

void resolve_pending(ChrPropDefault& props, docDocument* doc, bool family, bool colour, bool guarded) {
  if (!document_resolves(doc)) return;
  if (family && props.has_pending_family()) {
    const std::string name = props.take_pending_family().value_or("");
    int id = 0;
    try {
      if (!name.empty()) id = doc->guiservice()->get_fmlyid(name.c_str(), 0, installed_charset(name.c_str()));
    } catch (...) {
      if (!guarded) throw;
      id = 0;
    }
    props.set_fmly(id);
  }
  if (colour && props.has_pending_color()) {
    const std::string text = props.take_pending_color().value_or("");
    int id = 0;
    try {
      int r = 0, g = 0, b = 0;
      if (!text.empty()) {
        // Components the text does not hold stay 0.
        std::sscanf(text.c_str(), "%d,%d,%d", &r, &g, &b);
        id = doc->guiservice()->get_colrid(
            tsryRGBcolor(static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b)));
      }
    } catch (...) {
      if (!guarded) throw;
      id = 0;
    }
    props.set_colr(id);
  }
}

std::string family_text(ChrPropDefault& props, GUIService* gui) {
  if (props.has_pending_family()) return *props.pending_family_text();
  int fmly = 0;
  props.get_data(&fmly, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
  std::string name;
  int pitch = 0, charset = 0;
  if (gui != nullptr && fmly >= 1 && fmly <= gui->family_count()) gui->get_curr_fmly(fmly, name, pitch, charset);
  return name;
}

std::string colour_text(ChrPropDefault& props, GUIService* gui) {
  if (props.has_pending_color()) return *props.pending_color_text();
  int colr = 0;
  props.get_data(nullptr, nullptr, &colr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
  tsryRGBcolor c;
  if (gui == nullptr || colr == 0 || gui->get_curr_colr(colr, c) == 0) return "";
  char text[40];
  std::snprintf(text, sizeof text, "%d,%d,%d", c.red(), c.green(), c.blue());
  return text;
}

// ---- character-property form

void write_chrprop_form(tsArchive& ar, ChrPropDefault& props, const tsObject* owner, GUIService* gui) {
  // An owner that is not persistent goes as none, and so does a document not written already
  // (it would be written whole inside this record).
  const bool referable = owner != nullptr && owner->tsGetRuntimeClass() != nullptr &&
                         (dynamic_cast<const docDocument*>(owner) == nullptr || ar.IsWritten(owner));
  ar << (referable ? owner : nullptr);
  const int size = props.get_size(), bold = props.get_bold(), ital = props.get_ital(), undr = props.get_undr(),
            strk = props.get_strk(), scrp = props.get_scrp(), uprt = props.get_uprt();
  ar.Write_Bits(size == 0, bold == -1, ital == -1, undr == -1, strk == -1, scrp == -1, uprt == -1 || uprt == 0);
  for (const auto& [absent, v] : {std::pair{size == 0, size}, {bold == -1, bold}, {ital == -1, ital},
                                  {undr == -1, undr}, {strk == -1, strk}, {scrp == -1, scrp},
                                  {uprt == -1 || uprt == 0, uprt}})
    if (!absent) ar << static_cast<int32_t>(v);
  ar.Write_String(family_text(props, gui));
  ar.Write_String(colour_text(props, gui));
}

tsObject* read_chrprop_form(tsArchive& ar, ChrPropDefault& props, const tsRuntimeClass* owner_class) {
  tsObject* owner = ar.ReadObject(owner_class);
  int f[7] = {};
  ar.Read_Bits(f[0], f[1], f[2], f[3], f[4], f[5], f[6]);
  const int32_t size = f[0] ? 0 : read_i32(ar), bold = f[1] ? -1 : read_i32(ar), ital = f[2] ? -1 : read_i32(ar),
                undr = f[3] ? -1 : read_i32(ar), strk = f[4] ? -1 : read_i32(ar), scrp = f[5] ? -1 : read_i32(ar),
                uprt = f[6] ? 0 : read_i32(ar);
  props.set_size(size);
  props.set_bold(bold);
  props.set_ital(ital);
  props.set_undr(undr);
  props.set_strk(strk);
  props.set_scrp(scrp);
  props.set_uprt(uprt);
  props.set_fmly(0);
  props.set_colr(0);
  const std::string family = ar.Read_String();
  const std::string colour = ar.Read_String();
  props.set_pending_family(family.empty() ? nullptr : family.c_str());
  props.set_pending_color(colour.empty() ? nullptr : colour.c_str());
  return owner;
}

// ---- paragraph forms

void write_old_parprop_form(tsArchive& ar, const ParPropDefault& props) {
  const auto set = [](int v) { return v == -1 ? 0 : v; };
  int32_t left = set(props.get_left()), offset = 0;
  const int32_t amount = set(props.get_specBy()), just = set(props.get_just());
  switch (props.get_spec()) {
    case 1: offset = amount; break;
    case 2: left += amount, offset = -amount; break;
    default: break;
  }
  ar.Write_Bits(left == 0, offset == 0, just == 0);
  for (const int32_t v : {left, offset, just})
    if (v != 0) ar << v;
  ar << int32_t{0};
}

void read_old_parprop_form(tsArchive& ar, ParPropDefault& props) {
  int f[3] = {};
  ar.Read_Bits(f[0], f[1], f[2]);
  const int32_t left = f[0] ? 0 : read_i32(ar), offset = f[1] ? 0 : read_i32(ar), just = f[2] ? 0 : read_i32(ar);
  read_tabs(ar, nullptr);
  props.set_just(just);
  props.set_right(0);
  props.set_bullet(0);
  if (offset == 0) {
    props.set_spec(0);
    props.set_specBy(0);
    props.set_left(left);
  } else if (offset > 0) {
    props.set_spec(1);
    props.set_specBy(offset);
    props.set_left(left);
  } else {
    props.set_spec(2);
    props.set_specBy(-static_cast<int64_t>(offset) > INT32_MAX ? INT32_MAX : -offset);
    props.set_left(static_cast<int32_t>(static_cast<int64_t>(left) + offset));
  }
}

void read_direct_parprop_form(tsArchive& ar, ParPropDefault& props) {
  int f[5] = {};
  ar.Read_Bits(f[0], f[1], f[2], f[3], f[4]);
  int32_t v[5];
  for (int k = 0; k < 5; ++k) v[k] = f[k] ? 0 : read_i32(ar);
  tArray<int> tabs;
  read_tabs(ar, &tabs);
  props.set_data(&v[0], &v[1], &v[2], &v[3], &v[4], &tabs, nullptr, nullptr);
}

// ---- style descriptions

void write_style_description(tsArchive& ar, TextStyle& style) {
  int fmly = 0, size = 0, colr = 0, bold = -1, ital = -1, undr = -1, strk = -1, scrp = -1, uprt = 0;
  style.get_chrprops(&fmly, &size, &colr, &bold, &ital, &undr, &strk, &scrp, &uprt);
  int left = -1, right = -1, just = -1, bullet = -1;
  style.get_parprops(&left, &right, nullptr, nullptr, &just, nullptr, &bullet);
  GUIService* gui = style.get_guiservice();
  ar.Write_Bits(size == 0, bold == -1, ital == -1, undr == -1, strk == -1, scrp == -1, uprt == -1 || uprt == 0);
  ar.Write_Bits(left == -1, right == -1, just == -1, bullet == -1);
  ar << static_cast<uint32_t>(fmly) << static_cast<uint32_t>(colr);
  ar.Write_String(style.get_name());
  ar.Write_String(family_text(style.export_chrprop(), gui));
  tsryRGBcolor c;
  if (gui != nullptr && colr != 0) gui->get_curr_colr(colr, c);
  write_colour(ar, c);
  for (const auto& [absent, v] :
       {std::pair{size == 0, size}, {bold == -1, bold}, {ital == -1, ital}, {undr == -1, undr}, {strk == -1, strk},
        {scrp == -1, scrp}, {uprt == -1 || uprt == 0, uprt}, {left == -1, left}, {right == -1, right},
        {just == -1, just}, {bullet == -1, bullet}})
    if (!absent) write_count(ar, v);
  ar.Write_String(style.get_base() != nullptr ? style.get_base()->get_name() : std::string());
}

void read_style_description(tsArchive& ar, StyleDescription& d) {
  int c[7] = {}, p[4] = {};
  ar.Read_Bits(c[0], c[1], c[2], c[3], c[4], c[5], c[6]);
  ar.Read_Bits(p[0], p[1], p[2], p[3]);
  uint32_t fmly = 0, colr = 0;
  ar >> fmly >> colr;
  d.fmly = static_cast<int32_t>(fmly);
  d.colr = static_cast<int32_t>(colr);
  d.name = ar.Read_String();
  d.family = ar.Read_String();
  d.rgb = read_colour(ar);
  d.size = c[0] ? 0 : read_count(ar);
  int32_t* flagged[] = {&d.bold, &d.ital, &d.undr, &d.strk, &d.scrp};
  for (int k = 0; k < 5; ++k) *flagged[k] = c[k + 1] ? -1 : read_count(ar);
  d.uprt = c[6] ? 0 : read_count(ar);
  int32_t* paragraph[] = {&d.left, &d.right, &d.just, &d.bullet};
  for (int k = 0; k < 4; ++k) *paragraph[k] = p[k] ? 0 : read_count(ar);
  d.base = ar.Read_String();
}

void set_styles_by_reference_query(StylesByReferenceQuery query) { by_reference_query = query; }
bool styles_by_reference() { return by_reference_query != nullptr && by_reference_query(); }

// ---- Serial_ParPropDefault

void Serial_ParPropDefault::write(tsArchive& ar, uint16_t) const {
  const ParPropDefault& p = *props_;
  const int32_t v[6] = {p.get_left(), p.get_right(), p.get_spec(), p.get_specBy(), p.get_just(), p.get_bullet()};
  ar.Write_Bits(v[0] == 0, v[1] == 0, v[2] == 0, v[3] == 0, v[4] == 0, v[5] == 0);
  for (const int32_t x : v)
    if (x != 0) ar << x;
  const tArray<int>& tabs = p.get_tabs();
  ar << static_cast<int32_t>(tabs.count());
  for (int32_t k = 0; k < tabs.count(); ++k) ar << static_cast<int32_t>(tabs.at(k));
  const uint16_t schema = ar.GetSchema();
  if (schema == 0) return;
  TextStyle* style = p.get_style();
  if (schema == 1) {
    ar << static_cast<const tsObject*>(style);
    return;
  }
  if (style == nullptr) {
    ar.Write_Bits(0, 0);
  } else if (styles_by_reference()) {
    ar.Write_Bits(1, 1);
    ar << static_cast<const tsObject*>(style);
  } else {
    ar.Write_Bits(1, 0);
    write_style_description(ar, *style);
  }
}

void Serial_ParPropDefault::read(tsArchive& ar, uint16_t) {
  ParPropDefault scratch;
  ParPropDefault& p = props_ != nullptr ? *props_ : scratch;
  int f[6] = {};
  ar.Read_Bits(f[0], f[1], f[2], f[3], f[4], f[5]);
  int32_t v[6];
  for (int k = 0; k < 6; ++k) v[k] = f[k] ? 0 : read_i32(ar);
  tArray<int> tabs;
  read_tabs(ar, &tabs);
  p.set_data(&v[0], &v[1], &v[2], &v[3], &v[4], &tabs, &v[5], nullptr);
  const uint16_t schema = ar.GetSchema();
  if (schema == 0) return;
  TextStyle* style = nullptr;
  if (schema == 1) {
    ar >> style;
    p.set_style(style);
    return;
  }
  int has_style = 0, by_reference = 0;
  ar.Read_Bits(has_style, by_reference);
  if (has_style == 0) {
    p.set_style(nullptr);
  } else if (by_reference != 0) {
    ar >> style;
    p.set_style(style);
  } else {
    auto d = std::make_unique<StyleDescription>();
    read_style_description(ar, *d);
    p.set_style(nullptr);
    if (pending_ != nullptr) *pending_ = std::move(d);
  }
}
