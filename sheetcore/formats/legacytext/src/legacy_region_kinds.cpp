#include "legacytext/legacy_region_kinds.h"

#include "legacytext/legacy_text_region.h"

#include <cstring>
#include <string>

#include "graphs/d2_graph_format.h"
#include "graphs/graph_format_lines.h"
#include "graphs/plot_nodes.h"
#include "records/record_file.h"
#include "records/record_io.h"
#include "sheetcore/area_marker_io.h"
#include "sheetcore/area_records.h"
#include "sheetcore/document.h"
#include "sheetcore/include_loading.h"
#include "sheetcore/picture_regions.h"
#include "sheetcore/region_kinds.h"
#include "sheetcore/region_obj.h"
#include "sheetcore/text_region.h"
#include "sheetcore/window_proxy.h"
#include "sheetmath/eq_region.h"
#include "sheetmath/legacy_eq_form.h"
#include "sheetmath/node_kinds.h"
#include "sheetmath/tree.h"

namespace {

LegacyEquationForm g_equation{};

// The next record without taking it; false at the end of the body.
bool peek_record(TSRY_FILE* file, char* line) {
  void* mark = file->save_position();
  const bool got = readrec(file, line) == 0;
  if (mark != nullptr) file->restore_position(mark);
  return got;
}

// Takes the next record unless it is a dot line (the next object's header).
bool take_body_record(TSRY_FILE* file, char* line) {
  if (!peek_record(file, line) || line[0] == '.') return false;
  return readrec(file, line) == 0;
}

bool equation_form_installed() { return g_equation.create != nullptr; }

docRegion* make_equation(docDocument& doc, TSRY_FILE*) {
  if (equation_form_installed()) return g_equation.create(doc);
  auto* eq = RegionObj<eqRegion>::create();
  eq->Init(nullptr);
  return eq;
}

// The equation's body, then a 2-D graph's format block; redundant parentheses go.
int read_equation(docRegion& region, TSRY_FILE* file) {
  eqRegion* eq = region.castToEq();
  if (eq == nullptr) return 0;
  const LegacyEquationRead r = read_legacy_equation(*eq, file);
  if (r.ok != 1) return 0;
  if (r.graph_node != nullptr && r.ended) {
    std::unique_ptr<d2_graph_format> format = read_2d_graph_format(file, r.graph_node);
    if (format != nullptr) set_plot_node_format(r.graph_node, format.release());
  }
  eq->remove_parens(eq->get_eqn());
  return 1;
}

int write_equation(docRegion& region, TSRY_FILE* file) {
  eqRegion* eq = region.castToEq();
  if (eq == nullptr || write_legacy_equation(*eq, file, false) != 1) return 0;
  tree* top = eq->get_eqn() != nullptr ? eq->get_eqn()->right : nullptr;
  return write_plot_node_format(file, top) ? 1 : 0;
}

docRegion* make_text_or_break(docDocument& doc, TSRY_FILE* file) {
  char line[256];
  if (peek_record(file, line) && is_page_break_record(line)) return RegionObj<PageBreak>::create();
  auto* text = RegionObj<TextRegion>::create();
  text->Init(doc.page_model(), doc.guiservice(), &doc.text_state(), nullptr);
  return text;
}

template <class T>
docRegion* make(docDocument&, TSRY_FILE*) {
  return RegionObj<T>::create();
}

struct LegacyKind {
  const char* tag;
  docRegion* (*create)(docDocument&, TSRY_FILE*);
};

constexpr LegacyKind kLegacyRegionKinds[] = {
    {"EQN", &make_equation},     {"TXT", &make_text_or_break}, {"PBK", &make<PageBreak>},
    {"TXB", &make_text_or_break}, {"LOC", &make<Lock>},          {"INC", &make<Include>},
    {"WIP", &make<WindowProxy>}, {"OLE", nullptr},             {"BMP", &make<BitmapRegion>},
    {"WMF", &make<MetafileRegion>},
};

std::string include_link(const docRegion& region) {
  for (size_t i = 0; i < region.attribute_count(); ++i) {
    const docRegionAttribute* a = region.RegionAttribute(static_cast<int>(i));
    if (a != nullptr && a->kind() == kIncludeLinkKind) return a->command();
  }
  return {};
}

}  // namespace

void set_legacy_equation_form(const LegacyEquationForm& form) { g_equation = form; }
void reset_legacy_equation_form() { g_equation = {}; }

docRegion* create_typed_region(docDocument& doc, const char* tag, TSRY_FILE* file) {
  for (const LegacyKind& kind : kLegacyRegionKinds)
    if (std::strcmp(kind.tag, tag) == 0) return kind.create != nullptr ? kind.create(doc, file) : nullptr;
  return nullptr;
}

int read_region_body(docDocument& doc, docRegion& region, TSRY_FILE* file) {
  char line[256];
  switch (region.region_type()) {
    case RK_EQUATION:
      if (!equation_form_installed()) return read_equation(region, file);
      return g_equation.read != nullptr ? g_equation.read(region, file) : 0;
    case RK_TEXT:
      return read_text_region_body(doc, static_cast<TextRegion&>(region), file);
    case RK_PAGEBREAK:
      return take_body_record(file, line) ? region.castToPBreak()->read(line) : 0;
    case RK_LOCK:
      return take_body_record(file, line) ? read_area_marker(*region.castToLock(), doc.locked_areas(), line) : 0;
    case RK_INCLUDE:
      if (!take_body_record(file, line)) return 0;
      set_include_link(region, line);
      return 1;
    case RK_WINDOW_PROXY:
      return region.castToWindowProxy()->read(file);
    case RK_BITMAP:
    case RK_METAFILE:
      return static_cast<PictureRegion&>(region).read(file);
    default:
      return 0;
  }
}

bool can_write_as_60(const docRegion& region) {
  switch (region.region_type()) {
    case RK_EQUATION:
      // A control hosted in an equation has no text description: such an equation is saved
      // as its picture rather than as an equation that would not read back.
      if (!equation_form_installed()) {
        const eqRegion* eq = const_cast<docRegion&>(region).castToEq();
        return eq != nullptr && find_kind(eq->get_eqn(), nk::GUI) == nullptr;
      }
      return g_equation.write != nullptr;
    case RK_LOCK:
      // A locked marker has no text form: its password is never written as text.
      return static_cast<const Lock&>(region).CanWriteAs60() != 0;
    case RK_TEXT:
    case RK_PAGEBREAK:
    case RK_INCLUDE:
    case RK_WINDOW_PROXY:
    case RK_BITMAP:
    case RK_METAFILE:
      return true;
    default:
      return false;
  }
}

int write_region_body(docDocument& doc, docRegion& region, TSRY_FILE* file) {
  switch (region.region_type()) {
    case RK_EQUATION:
      if (!equation_form_installed()) return write_equation(region, file);
      return g_equation.write != nullptr ? g_equation.write(region, file) : 0;
    case RK_TEXT:
      return write_text_region_body(doc, static_cast<TextRegion&>(region), file);
    case RK_PAGEBREAK:
      return region.castToPBreak()->write(file);
    case RK_LOCK:
      return wrtrec_cstring(file, write_area_marker(*region.castToLock(), doc.locked_areas())) == 0 ? 1 : 0;
    case RK_INCLUDE:
      return wrtrec_cstring(file, write_include_record(include_link(region))) == 0 ? 1 : 0;
    case RK_WINDOW_PROXY:
      return region.castToWindowProxy()->write(file);
    case RK_BITMAP:
    case RK_METAFILE:
      return static_cast<PictureRegion&>(region).write(file);
    default:
      return 0;
  }
}
