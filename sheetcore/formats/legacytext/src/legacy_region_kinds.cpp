#include "legacytext/legacy_region_kinds.h"

#include "legacytext/legacy_equation_check.h"
#include "legacytext/legacy_lines.h"
#include "legacytext/legacy_region_conversion.h"
#include "legacytext/legacy_text_region.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "bitmaps/bitmap_text.h"
#include "bitmaps/bmp_reader.h"
#include "bitmaps/dibitmap.h"
#include "bitmaps/metafile.h"
#include "docfile/document_body.h"
#include "docfile/region_generations.h"
#include "draw/units.h"
#include "graphs/d2_graph_format.h"
#include "graphs/graph_defaults.h"
#include "graphs/graph_format_lines.h"
#include "graphs/old_3d_plot_rebuild.h"
#include "graphs/plot3d_data_lines.h"
#include "graphs/plot3d_format_line.h"
#include "graphs/plot_data_records.h"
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
#include "sheetmath/tree_factory.h"
#include "sheetmath/tree_services.h"

namespace {

LegacyEquationForm g_equation{};
constexpr int kScreenDotsPerInch = 96;
// Largest embedded object read from an old equation.
constexpr unsigned long kLegacyObjectLimit = 64UL << 20;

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

DocGraphDefaults* graph_defaults_of(docRegion& region) {
  docDocument* doc = region.document();
  return doc != nullptr ? &body_fields_of(*doc).graph_defaults : nullptr;
}

// How many of the next `wanted` lines are no dot line (the next object's header), without
// taking them.
int lines_before_dot_line(TSRY_FILE* file, int wanted) {
  void* mark = file->save_position();
  if (mark == nullptr) return 0;
  char line[256];
  int n = 0;
  while (n < wanted && readrec(file, line) == 0 && line[0] != '.') ++n;
  file->restore_position(mark);
  file->free_position(mark);
  return n;
}

// Files before 303020000 wrote contour plots in the oldest generation whatever the line's shape.
constexpr unsigned kOldestContourLinesBefore = 30302;
constexpr int kContourPlot = 3;

bool is_old_contour_line(const char* line) {
  Plot3DFormat f;
  return legacy_body_version() / 10000 < kOldestContourLinesBefore && parse_plot3d_format(line, f) &&
         f.kind == kContourPlot;
}

// A plot size of the old character set: its height counted in the old half lines.
void convert_old_3d_plot_size(char* line, size_t capacity) {
  const GridUnits grid{kLegacyColumn, kLegacyLine};
  int32_t width = 0;
  int32_t height = 0;
  if (!read_3d_plot_size(line, capacity, grid, width, height) || height > INT32_MAX / 2) return;
  set_3d_plot_format_size(line, capacity, width, height * 2, grid);
}

// The format line of an old 3-D plot brought to the current form, and the data records it
// announces, which follow the equation's body (a count larger than the records there does not
// take the next region's lines).
void read_surface_records(tree* surface, TSRY_FILE* file, bool old_characters) {
  char line[kPlot3DLineSize] = {};
  std::snprintf(line, sizeof line, "%s", surface->text_or_empty());
  if (line[0] == '\0') return;
  if (is_old_contour_line(line)) upgrade_oldest_3d_plot_format(line, sizeof line);
  if (old_characters) convert_old_3d_plot_size(line, sizeof line);
  const int records = upgrade_3d_plot_format(line, sizeof line);
  set_node_text(surface, line);
  auto data = std::make_unique<threeDgraphData>();
  read_records(file, *data, lines_before_dot_line(file, std::min(records, threeDgraphData::kMaxRecords)));
  if (data->count() > 0) set_surface_node_data(surface, data.release());
}

// The data after an imported picture's or a metafile's kind code in an old equation, kept
// with the node until the region is converted.
// An embedded object's bytes (`count`, decoded in chunks), then the picture it showed: a record
// "{height width (unused) border}" and the bitmap's text form. False when either is missing.
bool read_object_node_data(tree* node, const std::string& header, TSRY_FILE* file, LegacyNodePicture& data) {
  char platform[64] = {};
  int number = 0;
  unsigned long count = 0;
  if (std::sscanf(header.c_str(), "%63s %d %lu", platform, &number, &count) != 3 || count > kLegacyObjectLimit)
    return false;
  // Only objects of this platform's own description are kept; others show their picture.
  const bool kept = std::strcmp(platform, "Microsoft_Windows") == 0 && number <= 0;
  BitsDecoder decoder;
  decoder.start(file);
  std::vector<uint8_t> bytes;
  uint8_t chunk[128];
  for (unsigned long done = 0; done < count;) {
    const size_t want = static_cast<size_t>(std::min<unsigned long>(sizeof chunk, count - done));
    if (decoder.read(file, chunk, want) != want) return false;
    if (kept) bytes.insert(bytes.end(), chunk, chunk + want);
    done += want;
  }
  char line[256];
  if (readrec(file, line) != 0 || line[0] != '{') return false;
  std::string picture_header(line + 1);
  picture_header.resize(std::min(picture_header.size(), picture_header.find('}')));
  data.bitmap = read_dibitmap_from_body(file, nullptr);
  if (data.bitmap == nullptr) return false;
  data.object = std::move(bytes);
  if (!kept && node->NTYPE() == nw::GUI) {
    // Shown as the picture it was.
    tree::SetNType(*node, nw::IMPORT_TS_BITMAP);
    set_node_text(node, picture_header.c_str());
  }
  return true;
}

bool read_picture_node_data(tree* node, const std::string& header, TSRY_FILE* file) {
  auto picture = std::make_unique<LegacyNodePicture>();
  if (node->NTYPE() == nw::GUI) {
    if (!read_object_node_data(node, header, file, *picture)) return false;
  } else if (node->NTYPE() == nw::VEXO && file != nullptr) {
    // An old graph's object is read past: the graph control is made anew for the plot type, and
    // the picture the object showed is not needed.
    if (!read_object_node_data(node, header, file, *picture)) return false;
    picture->bitmap.reset();
    picture->object.clear();
  } else if (node->NTYPE() == nw::VEXO) {
    // An old graph's plot record of its plot type and series count, joining its object's data.
    // A series count past what any plot type draws gives a record without series.
    int plot_type = 0;
    int series = 0;
    if (std::sscanf(header.c_str(), "%d %d", &plot_type, &series) < 1) return false;
    if (series < 0 || series > kMaxGraphProductSeries) series = 0;
    if (std::unique_ptr<LegacyNodePicture> kept = take_legacy_picture(node)) picture = std::move(kept);
    picture->plot_data = std::make_unique<VexoPlotData>(plot_type, series);
  } else if (node->NTYPE() == nw::METAFILE) {
    int height = 0, width = 0, border = 0, map_mode = 0, y = 0, x = 0;
    long count = 0;
    if (std::sscanf(header.c_str(), "%d %d %ld %d %d %d %d", &height, &width, &count, &border, &map_mode, &y, &x) !=
            7 ||
        map_mode < MM_TEXT || map_mode > MM_ANISOTROPIC)
      return false;
    picture->metafile = read_metafile_bits(file, count, map_mode);
    if (picture->metafile == nullptr) return false;
    const int32_t mode = map_mode == MM_ISOTROPIC || map_mode == MM_ANISOTROPIC ? MM_HIMETRIC : map_mode;
    DEVPOINT natural{x, y};
    if (!device_to_logical(mode, kScreenDotsPerInch, kScreenDotsPerInch, &natural, 1)) return false;
    picture->metafile->set_width(natural.x);
    picture->metafile->set_height(natural.y);
  } else {
    // The header completed to its four numbers: height, width, (unused), border.
    int height = 0, width = 0, border = 0;
    long unused = 0;
    std::sscanf(header.c_str(), "%d %d %ld %d", &height, &width, &unused, &border);
    char text[128];
    std::snprintf(text, sizeof text, "%d %d %ld %d", height, width, unused, border);
    set_node_text(node, text);
    // Kind 59 keeps the bitmap's file bytes raw in the body; kind 61 its text form.
    if (node->NTYPE() == nw::IMPORT_BITMAP) {
      picture->bitmap = read_binary_dibitmap(file);
      if (picture->bitmap != nullptr && !picture->bitmap->IsValid()) picture->bitmap.reset();
    } else {
      picture->bitmap = read_dibitmap_from_body(file, nullptr);
    }
    if (picture->bitmap == nullptr) return false;
  }
  attach_legacy_picture(node, std::move(picture));
  return true;
}

// The axis operands of a graph of the oldest files; an axis whose limits are automatic shows
// its old limits as markers.
void convert_old_axes(tree* plot) {
  d2_graph_format* format = plot_node_format(plot);
  const bool x_automatic = format != nullptr && format->x_axis.autoscale != 0;
  const bool y_automatic = format != nullptr && format->y_axis.autoscale != 0;
  const OldPlotAxes done = convert_old_plot_axes(plot, x_automatic, y_automatic);
  if (format == nullptr) return;
  if (done.x && x_automatic) format->x_axis.show_markers = 1;
  if (done.y && y_automatic) format->y_axis.show_markers = 1;
}

// The equation's body, then a 2-D graph's format block or an old 3-D plot's data records;
// redundant parentheses go.
int read_equation(docRegion& region, TSRY_FILE* file) {
  eqRegion* eq = region.castToEq();
  if (eq == nullptr) return 0;
  const LegacyEquationRead r = read_legacy_equation(*eq, file, &read_picture_node_data);
  if (r.malformed) return kDamagedRegionBody;
  if (r.ok != 1) return 0;
  if (r.picture_unread && legacy_body_version() == kLegacyWriteVersion) return kUnreadablePicture;
  // The oldest files describe a graph in one line inside the equation.
  if (r.described_plot != nullptr && plot_node_format(r.described_plot) == nullptr) {
    std::unique_ptr<d2_graph_format> format =
        read_old_plot_descriptor(graph_defaults_of(region), r.graph_descriptor.c_str());
    if (format != nullptr) set_plot_node_format(r.described_plot, format.release());
  }
  // Only a graph that is the equation's top has its format written after the body; one inside
  // an expression takes the default (the next region's lines are not taken for a format).
  const bool top_graph = r.graph_node != nullptr && skip_error_wrappers(eq->get_eqn()->right) == r.graph_node;
  if (r.graph_node != nullptr && r.ended) {
    std::unique_ptr<d2_graph_format> format = top_graph ? read_2d_graph_format(file, r.graph_node) : nullptr;
    if (format == nullptr) format = format_from_default(graph_defaults_of(region), 0);
    if (format != nullptr) set_plot_node_format(r.graph_node, format.release());
  }
  tree* top = eq->topNode();
  if (top != nullptr && top->NTYPE() == nw::PLOT && legacy_body_version() / 10000 < kMiddleBlockVersion)
    convert_old_axes(top);
  // Only a picture that is the whole equation becomes a picture region: one inside an
  // expression keeps no data.
  if (top != nullptr)
    top->visit([top](tree* n) {
      if (n != top && (n->NTYPE() == nw::IMPORT_TS_BITMAP || n->NTYPE() == nw::METAFILE)) take_legacy_picture(n);
      return false;
    });
  if (r.ended && top != nullptr && top->kind() == nk::SURFACE && surface_node_data(top) == nullptr)
    read_surface_records(top, file, r.old_characters);
  eq->remove_parens(eq->get_eqn());
  return 1;
}

int write_equation(docRegion& region, TSRY_FILE* file) {
  eqRegion* eq = region.castToEq();
  if (eq == nullptr) return 0;
  // An old 3-D plot's format line announces the records written after the body.
  tree* surface = eq->topNode();
  threeDgraphData* data = nullptr;
  if (surface != nullptr && surface->kind() == nk::SURFACE && surface->text != nullptr) {
    data = surface_node_data(surface);
    char line[kPlot3DLineSize] = {};
    std::snprintf(line, sizeof line, "%s", surface->text_or_empty());
    update_3d_format_data_count(line, sizeof line, data);
    if (std::strcmp(line, surface->text_or_empty()) != 0) set_node_text(surface, line);
  }
  if (write_legacy_equation(*eq, file, false) != 1) return 0;
  tree* top = eq->get_eqn() != nullptr ? eq->get_eqn()->right : nullptr;
  if (!write_plot_node_format(file, top)) return 0;
  return data == nullptr || write_3d_plot_data(file, surface->text_or_empty(), data) ? 1 : 0;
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
bool legacy_equation_form_replaced() { return equation_form_installed(); }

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

// A control in the equation itself; an answer's table is shown, not written.
static bool holds_written_control(const tree* root) {
  std::vector<const tree*> stack{root};
  while (!stack.empty()) {
    const tree* t = stack.back();
    stack.pop_back();
    if (t == nullptr || t->NTYPE() == nw::ODISP) continue;
    if (t->kind() == nk::GUI) return true;
    // An error wrapper's left link points at the node it blames, which hangs elsewhere.
    if (t->kind() != nk::SERROR && t->kind() != nk::NERROR) stack.push_back(t->left);
    stack.push_back(t->right);
  }
  return false;
}

bool can_write_as_60(const docRegion& region) {
  // Nodes, markers and embedded regions the text generations do not know go as pictures.
  if (!region_fits_generation(region, static_cast<uint16_t>(kLegacyWriteVersion / 10000))) return false;
  switch (region.region_type()) {
    case RK_EQUATION:
      // A control hosted in an equation has no text description, and a tree whose text reads
      // back as another one is no text either: such an equation is saved as its picture
      // rather than as an equation that would not read back alike.
      if (!equation_form_installed()) {
        eqRegion* eq = const_cast<docRegion&>(region).castToEq();
        docDocument* doc = region.document();
        return eq != nullptr && !holds_written_control(eq->get_eqn()) &&
               (doc == nullptr || legacy_text_fault(*doc, *eq) == 0);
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
