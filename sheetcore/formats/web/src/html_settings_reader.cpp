#include "web/html_settings_reader.h"

#include <strings.h>

#include <cstdio>
#include <cstdlib>

#include "docfile/document_body.h"
#include "graphs/d2_graph_format.h"
#include "graphs/graph_defaults.h"
#include "sheetcore/document.h"
#include "sheetcore/engine_builtins.h"

std::vector<AttributePair> split_attribute_pairs(const char* text) {
  std::vector<AttributePair> pairs;
  if (text == nullptr) return pairs;
  const std::string_view all(text);
  size_t start = 0;
  while (start <= all.size()) {
    size_t end = all.find(';', start);
    if (end == std::string_view::npos) end = all.size();
    const std::string_view piece = all.substr(start, end - start);
    start = end + 1;
    const size_t colon = piece.find(':');
    if (colon == std::string_view::npos) continue;
    pairs.push_back({std::string(piece.substr(0, std::min(colon, kAttributePairLimit))),
                     std::string(piece.substr(colon + 1, kAttributePairLimit))});
  }
  return pairs;
}

tsryRGBcolor parse_html_color(const char* text) {
  unsigned rgb[3] = {0, 0, 0};
  if (text != nullptr) std::sscanf(text, "#%02x%02x%02x", &rgb[0], &rgb[1], &rgb[2]);
  return tsryRGBcolor(static_cast<uint8_t>(rgb[0]), static_cast<uint8_t>(rgb[1]),
                      static_cast<uint8_t>(rgb[2]));
}

namespace {

bool is(const std::string& text, const char* word) { return strcasecmp(text.c_str(), word) == 0; }
int number(const std::string& v) { return std::atoi(v.c_str()); }

// One attribute's pairs, each handed to `take` (key, value).
template <class F>
void each_pair(const std::string& text, F take) {
  for (const AttributePair& p : split_attribute_pairs(text.c_str())) take(p.key, p.value);
}

// "true" or "false" (any case) into a switch; other values leave it.
template <class Set>
void switch_word(const std::string& value, Set set) {
  if (is(value, "true")) set(true);
  if (is(value, "false")) set(false);
}

// A two-word setting: `on` sets it, `off` clears it, anything else leaves it.
template <class Set>
void choice(const std::string& value, const char* on, const char* off, Set set) {
  if (is(value, on)) set(true);
  if (is(value, off)) set(false);
}

void set_status_word(docDocument& doc, int value) {
  for (int bit = 0; bit < 16; ++bit)
    doc.flag_to(static_cast<uint16_t>(1u << bit), (value & (1 << bit)) != 0);
}

void read_number_format(const std::string& text, NumericalFormat& f) {
  each_pair(text, [&](const std::string& k, const std::string& v) {
    if (is(k, "notation")) f.SetNotation(static_cast<uint16_t>(number(v)));
    if (is(k, "decimals")) f.SetDisplayPrecision(static_cast<uint32_t>(number(v)));
    if (is(k, "trailingzero")) switch_word(v, [&](bool on) { f.SetTrailingZeros(on ? 1 : 0); });
    if (is(k, "accuracy")) f.SetFractionPrecision(static_cast<uint32_t>(number(v)));
    if (is(k, "mixednum")) switch_word(v, [&](bool on) { f.SetUseMixedNumbers(on ? 1 : 0); });
    if (is(k, "threshold")) f.SetThreshold(static_cast<uint32_t>(number(v)));
  });
}

void read_display_options(const std::string& text, NumericalFormat& f) {
  each_pair(text, [&](const std::string& k, const std::string& v) {
    if (is(k, "matdisp")) f.SetViewAsMatrix(static_cast<uint32_t>(number(v)));
    if (is(k, "expand")) switch_word(v, [&](bool on) { f.SetExpandNested(on ? 1 : 0); });
    if (is(k, "imag") && (is(v, "i") || is(v, "j"))) {
      const char letter = is(v, "i") ? 'i' : 'j';
      f.SetImaginary(letter);
      f.SetDimChar(letter);
    }
    if (is(k, "radix") && !v.empty()) f.SetRadix(v[0]);
  });
}

void read_builtins(const std::string& text, docDocument& doc) {
  const ts::ComPtr<IBuiltIn> b = engine_builtins(doc.engine());
  IBuiltIn* e = b.Get();
  if (e == nullptr) return;
  each_pair(text, [&](const std::string& k, const std::string& v) {
    if (is(k, "origin")) e->put_ORIGIN(static_cast<int32_t>(std::atol(v.c_str())));
    if (is(k, "tol")) e->put_TOL(std::atof(v.c_str()));
    if (is(k, "ctol")) e->put_CTOL(std::atof(v.c_str()));
    if (is(k, "seed")) e->put_Seed(number(v));
    if (is(k, "prnprecision")) e->put_PRNPRECISION(number(v));
    if (is(k, "prncolwidth")) e->put_PRNCOLWIDTH(number(v));
  });
}

void read_calc_options(const std::string& text, docDocument& doc) {
  each_pair(text, [&](const std::string& k, const std::string& v) {
    if (is(k, "auto")) switch_word(v, [&](bool on) {
        doc.flag_to(DF_INHIBIT, !on);
        SetCompStatus(on ? 0 : 2);
      });
    if (is(k, "optimize")) switch_word(v, [&](bool on) { doc.flag_to(DF_OPTIMIZE, on); });
    if (is(k, "strict")) switch_word(v, [&](bool on) { doc.check_stability(on); });
  });
}

void read_math_display(const std::string& text, docDocument& doc) {
  each_pair(text, [&](const std::string& k, const std::string& v) {
    if (is(k, "mult")) doc.MultStyle(number(v));
    if (is(k, "deriv")) choice(v, "partial", "deriv", [&](bool on) { doc.PartialDerivative(on); });
    if (is(k, "litsub"))
      choice(v, "small", "large", [&](bool on) { doc.SmallLiteralSubscript(on); });
    if (is(k, "define")) choice(v, "equal", "colon", [&](bool on) { doc.DefineIsEquals(on); });
    if (is(k, "globeq")) choice(v, "equal", "triple", [&](bool on) { doc.GlobeqIsEquals(on); });
    if (is(k, "local"))
      choice(v, "equal", "arrow", [&](bool on) { doc.LocalDefineIsEquals(on); });
    if (is(k, "equal")) choice(v, "equal", "bold", [&](bool on) { doc.ConstraintIsEquals(on); });
  });
}

void read_unit_system(const std::string& text, docDocument& doc) {
  each_pair(text, [&](const std::string& k, const std::string& v) {
    if (!is(k, "default")) return;
    const ts::ComPtr<IBuiltIn> b = engine_builtins(doc.engine());
    int32_t system = 0;
    if (!b || FAILED(b->get_UnitSystem(&system))) return;
    if (system != number(v)) b->put_UnitSystem(number(v));
  });
}

constexpr const char* kDimensionKeys[] = {"mass", "length", "time", "current",
                                          "temp", "lum",    "subst"};

void read_dimension_names(const std::string& text, dim_format& dims) {
  each_pair(text, [&](const std::string& k, const std::string& v) {
    if (is(k, "display")) switch_word(v, [&](bool on) { dims.set_display_dim(on ? 1 : 0); });
    for (int d = 0; d < 7; ++d)
      if (is(k, kDimensionKeys[d])) dims.set_dimension_name(d, v.c_str());
  });
}

void read_document_properties(const std::string& text, docDocument& doc) {
  DocumentBodyFields& body = body_fields_of(doc);
  each_pair(text, [&](const std::string& k, const std::string& v) {
    if (is(k, "lrtag")) doc.set_last_region_tag(static_cast<unsigned long>(number(v)));
    if (is(k, "lhbtag")) doc.set_handbook_region_tag_ub(static_cast<unsigned long>(number(v)));
    if (is(k, "status")) set_status_word(doc, number(v));
    if (is(k, "delorig")) body.candelete_original = number(v);
    if (is(k, "deluser")) body.candelete_user = number(v);
    if (is(k, "cp")) body.canprint = number(v);
    if (is(k, "cc")) body.cancopy = number(v);
    if (is(k, "cs")) body.cansave = number(v);
  });
}

void read_ruler(const std::string& text, docDocument& doc) {
  std::vector<docDocument::TabStop>& stops = doc.default_tab_stops();
  stops.clear();
  each_pair(text, [&](const std::string& k, const std::string& v) {
    if (is(k, "visible")) doc.NotifyRulerActivation(number(v));
    if (is(k, "units")) doc.SetRulerUnits(number(v));
    if (strncasecmp(k.c_str(), "tab", 3) == 0) stops.push_back({number(v), char{0}});
    if (strncasecmp(k.c_str(), "guide", 5) == 0) stops.push_back({number(v), kGuideStopKind});
  });
}

void read_derive_options(const std::string& text, docDocument& doc) {
  uint8_t* options = body_fields_of(doc).derive_options;
  static constexpr const char* kKeys[] = {"ip", "sc", "dv", "os"};
  each_pair(text, [&](const std::string& k, const std::string& v) {
    for (int i = 0; i < 4; ++i)
      if (is(k, kKeys[i])) options[i] = number(v) != 0 ? 1 : 0;
  });
}

void read_colours(const std::string& text, docDocument& doc) {
  each_pair(text, [&](const std::string& k, const std::string& v) {
    if (is(k, "eq")) doc.set_equation_color(parse_html_color(v.c_str()));
    if (is(k, "bg")) doc.set_local_background_color(parse_html_color(v.c_str()));
    if (is(k, "rg")) doc.set_region_hilight_color(parse_html_color(v.c_str()));
  });
}

// The four texts of one default graph format; the format is made when one of them is there.
void read_graph_defaults(const AttributeSource& attribute, docDocument& doc, int32_t kind,
                         const std::string& suffix) {
  DocGraphDefaults& defaults = body_fields_of(doc).graph_defaults;
  const auto text_of = [&](const char* name) -> std::optional<std::string> {
    std::optional<std::string> v = attribute((name + suffix).c_str());
    if (v && v->empty()) v.reset();
    return v;
  };
  if (auto v = text_of("tsd:grf"))
    if (d2_graph_format* f = defaults.get(kind)) read_graph_text(v->c_str(), *f);
  if (auto v = text_of("tsd:xaxis"))
    if (d2_graph_format* f = defaults.get(kind)) read_axis_text(v->c_str(), f->x_axis);
  if (auto v = text_of("tsd:yaxis"))
    if (d2_graph_format* f = defaults.get(kind)) read_axis_text(v->c_str(), f->y_axis);
  if (auto v = text_of("tsd:traces"))
    if (d2_graph_format* f = defaults.get(kind)) read_traces_text(v->c_str(), *f);
}

}  // namespace

void read_document_settings(docDocument& doc, const AttributeSource& attribute) {
  const auto text_of = [&](const char* name) -> std::optional<std::string> {
    std::optional<std::string> v = attribute(name);
    if (v && v->empty()) v.reset();
    return v;
  };
  if (auto v = text_of("tsd:mathfonts")) doc.font_styles().read_font_html(v->c_str());
  NumericalFormat format = doc.settings().format;
  if (auto v = text_of("tsd:numberformat")) read_number_format(*v, format);
  if (auto v = text_of("tsd:displayoptions")) read_display_options(*v, format);
  if (auto v = text_of("tsd:unitformat")) {
    each_pair(*v, [&](const std::string& k, const std::string& value) {
      if (is(k, "format")) switch_word(value, [&](bool on) { format.SetFormatUnits(on ? 1 : 0); });
      if (is(k, "simplify"))
        switch_word(value, [&](bool on) { format.SetReduceUnits(on ? 1 : 0); });
    });
  }
  if (auto v = text_of("tsd:tolerance")) {
    each_pair(*v, [&](const std::string& k, const std::string& value) {
      if (is(k, "complex")) format.SetComplexTol(static_cast<uint32_t>(number(value)));
      if (is(k, "zero")) format.SetZeroTol(static_cast<uint32_t>(number(value)));
    });
  }
  if (auto v = text_of("tsd:builtinvars")) read_builtins(*v, doc);
  if (auto v = text_of("tsd:calcoptions")) read_calc_options(*v, doc);
  if (auto v = text_of("tsd:mathdisplay")) read_math_display(*v, doc);
  if (auto v = text_of("tsd:unitsystem")) read_unit_system(*v, doc);
  if (auto v = text_of("tsd:dimnames")) read_dimension_names(*v, doc.settings().dims);
  if (auto v = text_of("tsd:docprops")) read_document_properties(*v, doc);
  if (auto v = text_of("tsd:ruler")) read_ruler(*v, doc);
  if (auto v = text_of("tsd:derivopts")) read_derive_options(*v, doc);
  if (auto v = text_of("tsd:doccolors")) read_colours(*v, doc);
  read_graph_defaults(attribute, doc, 0, "xy");
  read_graph_defaults(attribute, doc, 1, "polar");
  doc.settings().format = format;
}
