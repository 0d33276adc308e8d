// The "tsd:" attributes of the document's settings and default graph formats: the page writer's
// document attributes, registered when the library loads.
#include <cstdio>
#include <cstdlib>
#include <map>

#include "docfile/document_body.h"
#include "graphs/d2_graph_format.h"
#include "graphs/graph_defaults.h"
#include "sheetcore/document.h"
#include "sheetcore/engine_builtins.h"
#include "htmlwriter/html_attribute_items.h"
#include "htmlwriter/html_format_writer.h"
#include "web/html_settings_reader.h"

namespace {

using Items = HtmlAttributeItems;

std::string word(bool on) { return html_attribute_word(on); }
std::string num(long v) { return std::to_string(v); }

// A double in the fewest digits that read back (atof) as the same value.
std::string exact_double(double v) {
  char text[32];
  for (int digits = 1; digits <= 17; ++digits) {
    std::snprintf(text, sizeof text, "%.*g", digits, v);
    if (std::strtod(text, nullptr) == v) break;
  }
  return text;
}

Items number_format_items(const NumericalFormat& f) {
  const NumericalFormat d;
  Items i;
  if (f.GetNotation() != d.GetNotation()) i.add("notation:" + num(f.GetNotation()));
  if (f.GetDisplayPrecision() != d.GetDisplayPrecision())
    i.add("decimals:" + num(f.GetDisplayPrecision()));
  if (f.GetTrailingZeros() != d.GetTrailingZeros())
    i.add("trailingzero:" + word(f.GetTrailingZeros() != 0));
  if (f.GetFractionPrecision() != d.GetFractionPrecision())
    i.add("accuracy:" + num(f.GetFractionPrecision()));
  if (f.GetUseMixedNumbers() != d.GetUseMixedNumbers())
    i.add("mixednum:" + word(f.GetUseMixedNumbers() != 0));
  if (f.GetThreshold() != d.GetThreshold()) i.add("threshold:" + num(f.GetThreshold()));
  return i;
}

Items display_option_items(const NumericalFormat& f) {
  const NumericalFormat d;
  Items i;
  if (f.GetViewAsMatrix() != d.GetViewAsMatrix()) i.add("matdisp:" + num(f.GetViewAsMatrix()));
  if (f.GetExpandNested() != d.GetExpandNested())
    i.add("expand:" + word(f.GetExpandNested() != 0));
  if (f.GetImaginary() != d.GetImaginary()) i.add(std::string("imag:") + f.GetImaginary());
  if (f.GetRadix() != d.GetRadix()) i.add(std::string("radix:") + f.GetRadix());
  return i;
}

Items builtin_items(const docDocument& doc) {
  Items i;
  const ts::ComPtr<IBuiltIn> b = engine_builtins(doc.engine());
  if (!b) return i;
  int32_t v = 0;
  double x = 0;
  if (SUCCEEDED(b->get_ORIGIN(&v))) i.add("origin:" + num(v));
  if (SUCCEEDED(b->get_TOL(&x)) && x != 0.001) i.add("tol:" + exact_double(x));
  if (SUCCEEDED(b->get_CTOL(&x)) && x != 0.001) i.add("ctol:" + exact_double(x));
  if (SUCCEEDED(b->get_Seed(&v)) && v != 1) i.add("seed:" + num(v));
  if (SUCCEEDED(b->get_PRNPRECISION(&v)) && v != 4) i.add("prnprecision:" + num(v));
  if (SUCCEEDED(b->get_PRNCOLWIDTH(&v)) && v != 8) i.add("prncolwidth:" + num(v));
  return i;
}

Items math_display_items(const docDocument& doc) {
  Items i;
  i.add("mult:" + num(doc.MultStyle()));
  i.add(std::string("deriv:") + (doc.PartialDerivative() ? "partial" : "deriv"));
  i.add(std::string("litsub:") + (doc.SmallLiteralSubscript() ? "small" : "large"));
  i.add(std::string("define:") + (doc.DefineIsEquals() ? "equal" : "colon"));
  i.add(std::string("globeq:") + (doc.GlobeqIsEquals() ? "equal" : "triple"));
  i.add(std::string("local:") + (doc.LocalDefineIsEquals() ? "equal" : "arrow"));
  i.add(std::string("equal:") + (doc.ConstraintIsEquals() ? "equal" : "bold"));
  return i;
}

long status_word(const docDocument& doc) {
  long word = 0;
  for (int bit = 0; bit < 16; ++bit)
    if (doc.test_flag(static_cast<uint16_t>(1u << bit))) word |= 1L << bit;
  return word;
}

constexpr const char* kDimensionKeys[] = {"mass", "length", "time", "current",
                                          "temp", "lum",    "subst"};

std::string axis_text(const axisFormat& a) {
  return num(a.log_scale) + " " + num(a.grid_lines) + " " + num(a.numbered) + " " +
         num(a.autoscale) + " " + num(a.auto_grid) + " " + num(a.grid_count) + " " +
         num(a.show_markers) + " " + num(a.show_label) + " " + num(a.axis_option) + " " +
         a.label;
}

// "tsd:grf", "tsd:xaxis", "tsd:yaxis" and "tsd:traces", each followed by `name`.
int write_graph_format_attributes(HtmlFormatWriter& w, const d2_graph_format& format, const char* name) {
  const std::string n = name != nullptr ? name : "";
  const d2_graph_format& f = format;
  const std::string graph = num(f.hide_arguments) + " " + num(f.hide_legend) + " " +
                            num(f.axes_style) + " " + num(f.width) + " " + num(f.height) + " " +
                            num(f.left_indent) + " " + num(f.kind) + " " + num(f.title_flags) +
                            " " + num(f.equal_scales) + " " + f.title;
  std::string traces;
  // A trace the table does not hold is written with its numbered style; the format stays as
  // it is.
  const std::map<int, trace2D>& table = format.trace_table();
  for (int t = 0; t < kTraceCount; ++t) {
    const auto it = table.find(t);
    const trace2D numbered = it == table.end() ? trace2D::numbered(t) : trace2D();
    const trace2D& r = it == table.end() ? numbered : it->second;
    if (t != 0) traces += '\n';
    traces += num(r.symbol) + " " + num(r.line_style) + " " + num(r.colour) + " " + num(r.type) +
              " " + num(r.line_weight) + " " + num(r.saved_weight) + " " + r.name.value_or("");
  }
  return w.put_attribute(("tsd:grf" + n).c_str(), graph) +
         w.put_attribute(("tsd:xaxis" + n).c_str(), axis_text(f.x_axis)) +
         w.put_attribute(("tsd:yaxis" + n).c_str(), axis_text(f.y_axis)) +
         w.put_attribute(("tsd:traces" + n).c_str(), traces);
}

// Called by the writer in worksheet-data mode only.
int write_document_attributes(HtmlFormatWriter& w, docDocument& doc) {
  int written = 0;
  // The math font styles' own attribute, its value escaped.
  {
    static constexpr std::string_view kHead = "tsd:mathfonts=\"";
    std::string fonts = doc.font_styles().write_font_html();
    if (fonts.rfind(kHead, 0) == 0) fonts.erase(0, kHead.size());
    while (!fonts.empty() && (fonts.back() == '\n' || fonts.back() == '"')) fonts.pop_back();
    written += w.put_attribute("tsd:mathfonts", fonts);
  }
  DocumentSettings& s = doc.settings();
  const NumericalFormat& f = s.format;
  written += w.put_attribute("tsd:numberformat", number_format_items(f).text());
  written += w.put_attribute("tsd:displayoptions", display_option_items(f).text());
  {
    const NumericalFormat d;
    Items i;
    if (f.GetFormatUnits() != d.GetFormatUnits()) i.add("format:" + word(f.GetFormatUnits() != 0));
    if (f.GetReduceUnits() != d.GetReduceUnits())
      i.add("simplify:" + word(f.GetReduceUnits() != 0));
    written += w.put_attribute("tsd:unitformat", i.text());
  }
  {
    const NumericalFormat d;
    Items i;
    if (f.GetComplexTol() != d.GetComplexTol()) i.add("complex:" + num(f.GetComplexTol()));
    if (f.GetZeroTol() != d.GetZeroTol()) i.add("zero:" + num(f.GetZeroTol()));
    written += w.put_attribute("tsd:tolerance", i.text());
  }
  written += w.put_attribute("tsd:builtinvars", builtin_items(doc).text());
  {
    Items i;
    i.add("auto:" + word(!doc.test_flag(DF_INHIBIT)));
    i.add("optimize:" + word(doc.test_flag(DF_OPTIMIZE)));
    i.add("strict:" + word(doc.check_stability()));
    written += w.put_attribute("tsd:calcoptions", i.text());
  }
  written += w.put_attribute("tsd:mathdisplay", math_display_items(doc).text());
  {
    Items i;
    const ts::ComPtr<IBuiltIn> b = engine_builtins(doc.engine());
    int32_t system = 0;
    if (b && SUCCEEDED(b->get_UnitSystem(&system)))
      i.add("default:" + num(system));
    written += w.put_attribute("tsd:unitsystem", i.text());
  }
  {
    Items i;
    i.add("display:" + word(s.dims.get_display_dim() != 0));
    for (int d = 0; d < 7; ++d)
      i.add(std::string(kDimensionKeys[d]) + ":" + s.dims.get_dimension_name(d));
    written += w.put_attribute("tsd:dimnames", i.text());
  }
  const DocumentBodyFields& body = body_fields_of(doc);
  {
    Items i;
    i.add("lrtag:" + num(static_cast<long>(doc.get_last_region_tag())));
    i.add("lhbtag:" + num(static_cast<long>(doc.get_handbook_region_tag_ub())));
    i.add("status:" + num(status_word(doc)));
    i.add("delorig:" + num(body.candelete_original));
    i.add("deluser:" + num(body.candelete_user));
    i.add("cp:" + num(body.canprint));
    i.add("cc:" + num(body.cancopy));
    i.add("cs:" + num(body.cansave));
    written += w.put_attribute("tsd:docprops", i.text());
  }
  {
    Items i;
    i.add("visible:" + num(doc.QueryRulerActivation()));
    i.add("units:" + num(doc.GetRulerUnits()));
    int n = 0;
    for (const docDocument::TabStop& t : doc.default_tab_stops())
      i.add(std::string(t.kind == kGuideStopKind ? "guide" : "tab") + num(++n) + ":" +
            num(t.position));
    written += w.put_attribute("tsd:ruler", i.text());
  }
  {
    Items i;
    static constexpr const char* kKeys[] = {"ip", "sc", "dv", "os"};
    for (int k = 0; k < 4; ++k) i.add(std::string(kKeys[k]) + ":" + num(body.derive_options[k]));
    written += w.put_attribute("tsd:derivopts", i.text());
  }
  {
    Items i;
    i.add("eq:" + html_attribute_colour(doc.get_equation_color()));
    i.add("bg:" + html_attribute_colour(doc.get_local_background_color()));
    i.add("rg:" + html_attribute_colour(doc.get_region_hilight_color()));
    written += w.put_attribute("tsd:doccolors", i.text());
  }
  if (const d2_graph_format* xy = body.graph_defaults.stored(0))
    written += write_graph_format_attributes(w, *xy, "xy");
  if (const d2_graph_format* polar = body.graph_defaults.stored(1))
    written += write_graph_format_attributes(w, *polar, "polar");
  return written;
}

struct HtmlDocumentAttributesRegistration {
  HtmlDocumentAttributesRegistration() { register_html_document_attributes(&write_document_attributes); }
};
const HtmlDocumentAttributesRegistration html_document_attributes_registration;

}  // namespace
