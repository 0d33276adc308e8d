// MathML of an equation's expression, and the page texts around it.
#include "sheetmath/eq_mathml.h"

#include <cstdint>
#include <cstdlib>
#include <ostream>

#include "htmlwriter/html_writer.h"
#include "settings/app_profile.h"
#include "sheetcore/document.h"
#include "sheetmath/eq_region.h"
#include "sheetmath/tree_to_cell.h"
#include "values/engine_server.h"
#include "values/views.h"

namespace {

int g_html_sequence_no = 1;

constexpr int32_t kContentFlags = 0x2A;
constexpr int32_t kPresentationFlags = 0x01;
constexpr int32_t kEscapedTwice = 0x08;

ItsAllocator* engine_allocator(eqRegion& region) {
  ICEngServer2* engine = region.get_compute_engine();
  ItsAllocator* gc = nullptr;
  if (engine == nullptr || FAILED(engine->GetAllocator(&gc))) return nullptr;
  return gc;
}

// The engine's unit system, 0 when it has no built-in variables.
int32_t engine_unit_system(eqRegion& region) {
  ICEngServer2* engine = region.get_compute_engine();
  void* object = nullptr;
  if (engine == nullptr || FAILED(engine->QueryInterface(IBuiltIn::iid, &object)) || object == nullptr) return 0;
  auto* builtin = static_cast<IBuiltIn*>(object);
  int32_t system = 0;
  if (builtin->get_UnitSystem(&system) != S_OK) system = 0;
  builtin->Release();
  return system;
}

Anyval* translate(eqRegion& region, ITsxComponent* translator, int32_t n, sAnyval** inputs) {
  ItsAllocator* gc = engine_allocator(region);
  if (translator == nullptr || gc == nullptr) return nullptr;
  XfnCallContext ctx{gc, nullptr};
  sAnyval* out = nullptr;
  if (FAILED(translator->Eval(&ctx, n, inputs, &out))) return nullptr;
  return static_cast<Anyval*>(out);
}

sAnyval* flags_word(int32_t flags) { return reinterpret_cast<sAnyval*>(static_cast<intptr_t>(flags)); }

int64_t preference_per_mille(const char* name, int fallback) {
  const std::string text = GetProfileString("Preferences", name, std::to_string(fallback));
  char* end = nullptr;
  const long value = std::strtol(text.c_str(), &end, 10);
  return end != text.c_str() ? value : fallback;
}

}  // namespace

std::string attribute_text(const char* text) { return html_escape_attribute(text != nullptr ? text : ""); }

Anyval* expression_value(eqRegion& region) {
  ItsAllocator* gc = engine_allocator(region);
  tree* top = region.topNode();
  if (gc == nullptr || top == nullptr) return nullptr;
  TreeToCellTranslator* translator = TreeToCellTranslator::make(gc, top, TranslationSettings{}, 0, true);
  if (translator == nullptr) return nullptr;
  Anyval* value = translator->result();
  translator->Release();
  return value;
}

Anyval* get_content_mathml(eqRegion& region, ITsxComponent* translator, Anyval* value) {
  sAnyval* inputs[2] = {flags_word(kContentFlags), value};
  return translate(region, translator, 2, inputs);
}

Anyval* get_presentation_mathml(eqRegion& region, ITsxComponent* translator, Anyval* value, bool for_attribute) {
  const int32_t flags = kPresentationFlags | (for_attribute ? kEscapedTwice : 0);
  sAnyval* inputs[3] = {flags_word(flags), value, flags_word(engine_unit_system(region))};
  return translate(region, translator, 3, inputs);
}

void reset_html_sequence_no() { g_html_sequence_no = 1; }

void emit_mathml_edit_region(const char* expression, std::ostream& out) {
  const int n = g_html_sequence_no++;
  out << "<table><tr><td> \n"
      << "<applet code=\"EqEdProxy.class\" width=300 height=100 id=\"In" << n << "\">\n"
      << "<param name=\"FiresScriptEvents\" value=\"true\">\n"
      << "<param name=\"expr\" value=\"" << attribute_text(expression) << "\">\n"
      << "</applet>\n"
      << "<script language=\"JavaScript\" for=\"In" << n << "\" event=\"update(id)\">\n"
      << "    regionChanged(id);\n"
      << "</script>\n"
      << "\n"
      << "<td>\n"
      << "<object classid=\"CLSID:5AFAB315-AD87-11D3-98BB-002035EFB1A4\" id=\"Out" << n << "\">\n"
      << "<param name=\"DataType\" value=\"1\">\n"
      << "<param name=\"AutoSize\" value=\"true\">\n"
      << "<param name=Data value=\"&lt;math&gt;&lt;/math&gt;\">\n"
      << "</object>\n"
      << "</tr></table>\n"
      << "\n";
}

void emit_presentation_region(eqRegion& region, int renderer, const char* mathml, bool, std::ostream& out) {
  if (renderer != 0) {
    out << (mathml != nullptr ? mathml : "");
    return;
  }
  const shpBox b = region.getBox();
  const int64_t h = static_cast<int64_t>(b.bottom() - b.top()) * preference_per_mille("MML_SCALE_Y", 1050) / 1000;
  const int64_t w = static_cast<int64_t>(b.right() - b.left()) * preference_per_mille("MML_SCALE_X", 1350) / 1000;
  const std::string data = attribute_text(mathml);
  out << "<object height=\"" << h << "\" width=\"" << w
      << "\" classid=\"clsid:5AFAB315-AD87-11D3-98BB-002035EFB1A4\">\n"
      << "<param name=\"AutoSize\" value=\"TRUE\">\n"
      << "<param name=\"DataType\" value=\"1\">\n"
      << "<param name=\"Data\" value=\"" << data << "\">\n"
      << "<embed type=\"application/x-techexplorer\"\n"
      << "       height=\"" << h << "\"\n"
      << "       width=\"" << w << "\"\n"
      << "       orvantis=\"true\"\n"
      << "       vscroll=\"false\"\n"
      << "       hscroll=\"false\"\n"
      << "       mmldata=\"" << data << "\">\n"
      << "</embed>\n"
      << "</object>";
}
