// The document body in its two layouts: the oldest binary one and the later one, whose fields
// depend on the document schema.
#include <algorithm>
#include <cstdio>
#include <string>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

#include "docfile/document_body.h"
#include "docfile/region_generations.h"
#include "graphs/default_graph_formats_io.h"
#include "locators/locator.h"
#include "sheetcore/class_catalogue.h"
#include "sheetcore/document.h"
#include "sheetcore/expanded_areas.h"
#include "sheetcore/message_boxes.h"
#include "sheetcore/document_picture.h"
#include "sheetcore/picture_regions.h"
#include "sheetcore/picture_serial.h"
#include "sheetcore/serial_faults.h"
#include "valuehelpers/registry_dword.h"

namespace {

// ---- the engine's built-in values

struct BuiltInValues {
  bool has_tol = false, has_ctol = false, has_origin = false, has_colwidth = false,
       has_precision = false, has_option1 = false, has_option2 = false;
  double tol = 0, ctol = 0;
  int32_t origin = 0, colwidth = 0, precision = 0, option1 = 0, option2 = 0;
};

template <class I>
I* engine_interface(const docDocument& doc) {
  ICEngServer2* engine = doc.engine();
  if (engine == nullptr) return nullptr;
  void* out = nullptr;
  if (FAILED(engine->QueryInterface(I::iid, &out))) return nullptr;
  return static_cast<I*>(out);
}

BuiltInValues get_builtins(const docDocument& doc) {
  BuiltInValues v;
  IBuiltIn* b = engine_interface<IBuiltIn>(doc);
  if (b == nullptr) return v;
  v.has_tol = SUCCEEDED(b->get_TOL(&v.tol));
  v.has_ctol = SUCCEEDED(b->get_CTOL(&v.ctol));
  v.has_origin = SUCCEEDED(b->get_ORIGIN(&v.origin));
  v.has_colwidth = SUCCEEDED(b->get_PRNCOLWIDTH(&v.colwidth));
  v.has_precision = SUCCEEDED(b->get_PRNPRECISION(&v.precision));
  v.has_option1 = SUCCEEDED(b->get_Seed(&v.option1));
  v.has_option2 = SUCCEEDED(b->get_UnitSystem(&v.option2));
  b->Release();
  return v;
}

// The engine works in the folder of the file being read.
void set_working_folder(IBuiltIn* b, tsArchive& ar) {
  const Locator* where = ar.getBaseLocator();
  if (where == nullptr) return;
  const std::string folder = where->GetTruePath();
  if (!folder.empty()) b->put_CWD(folder.c_str());
}

void put_builtins(docDocument& doc, tsArchive& ar, const BuiltInValues& v) {
  IBuiltIn* b = engine_interface<IBuiltIn>(doc);
  if (b == nullptr) return;
  set_working_folder(b, ar);
  if (v.has_tol) b->put_TOL(v.tol);
  if (v.has_ctol) b->put_CTOL(v.ctol);
  if (v.has_origin) b->put_ORIGIN(v.origin);
  if (v.has_colwidth) b->put_PRNCOLWIDTH(v.colwidth);
  if (v.has_precision) b->put_PRNPRECISION(v.precision);
  if (v.has_option1) b->put_Seed(v.option1);
  if (v.has_option2) b->put_UnitSystem(v.option2);
  b->Release();
}

uint8_t get_option3(const docDocument& doc) {
  IBuiltInEx* b = engine_interface<IBuiltInEx>(doc);
  if (b == nullptr) return body_fields_of(doc).option3;
  int32_t v = 0;
  const bool ok = SUCCEEDED(b->get_ExactEquality(&v));
  b->Release();
  return ok ? static_cast<uint8_t>(v) : 0;
}

void put_option3(docDocument& doc, uint8_t v) {
  body_fields_of(doc).option3 = v;
  if (IBuiltInEx* b = engine_interface<IBuiltInEx>(doc)) {
    b->put_ExactEquality(v);
    b->Release();
  }
}

// ---- parts other libraries own

void write_colour(tsArchive& ar, const tsryRGBcolor& c) {
  ar << c.red() << c.green() << c.blue();
}

tsryRGBcolor read_colour(tsArchive& ar) {
  uint8_t r = 0, g = 0, b = 0;
  ar >> r >> g >> b;
  return tsryRGBcolor{r, g, b};
}

template <class T>
void write_text_state(tsArchive& ar, const docDocument& doc, const T& state) {
  if constexpr (std::is_base_of_v<tsObject, T>) {
    ar << static_cast<const tsObject&>(state);
  } else {
    if (document_body_parts().write_text_state == nullptr)
      throw tsSerialException(tsSerialException::WRITE_FAILED);
    document_body_parts().write_text_state(ar, doc);
  }
}

template <class T>
void read_text_state(tsArchive& ar, docDocument& doc, T& state) {
  state = T();
  if constexpr (std::is_base_of_v<tsObject, T>) {
    ar.Open(tsArchive::reading);
    ar.ReadObject(static_cast<tsObject&>(state));
  } else {
    if (document_body_parts().read_text_state == nullptr)
      throw tsSerialException(tsSerialException::WRONG_REFERENCE);
    document_body_parts().read_text_state(ar, doc);
  }
}

template <class PM>
const tsObject* page_model_object(const docDocument& doc, PM* model) {
  if constexpr (std::is_base_of_v<tsObject, PM>) return model;
  (void)model;
  return body_fields_of(doc).page_model;
}

template <class PM>
void adopt_page_model(docDocument& doc, tsObject* read) {
  DocumentBodyFields& f = body_fields_of(doc);
  if constexpr (std::is_base_of_v<tsObject, PM>) {
    if (auto* model = dynamic_cast<PM*>(read)) {
      std::unique_ptr<tsObject> owned = f.release(read);
      if (owned != nullptr) {
        owned.release();
        doc.set_page_model(std::unique_ptr<PM>(model));
        return;
      }
    }
  }
  f.page_model = read;
}

// A reference to an object of the class registered under `unique_name` (or derived from it);
// any other class, or any object at all when none is registered, throws WRONG_REFERENCE. The
// object read stays alive with the document's body fields.
tsObject* read_ref(tsArchive& ar, docDocument& doc, const char* unique_name) {
  ar.Open(tsArchive::reading);
  tsObject* o = ar.ReadObject(class_named(unique_name));
  return body_fields_of(doc).adopt(o);
}

// A palette of this many colours or fewer is framed with the 20 static colours on reading.
constexpr int kFramedColours = 236;

// The document's generated palette as its stored form; null when it has none.
std::unique_ptr<SerialPalette> generated_palette_of(docDocument& doc) {
  if (doc.palettes().generated_palette_size() == 0) return nullptr;
  std::vector<PALETTEENTRY> entries;
  for (const std::string& record : doc.palettes().WriteGeneratedPalette()) {
    unsigned r = 0, g = 0, b = 0;
    if (std::sscanf(record.c_str(), "%u %u %u", &r, &g, &b) != 3) continue;
    entries.push_back(PALETTEENTRY{static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b), 0});
  }
  auto palette = std::make_unique<SerialPalette>();
  palette->palette = ts_pal(entries.data(), static_cast<int>(entries.size()));
  return palette;
}

// References 8 of the later layout (graph formats, dimension format, palette).
void write_references(tsArchive& ar, const docDocument& doc) {
  const DocumentBodyFields& f = body_fields_of(doc);
  docDocument& d = const_cast<docDocument&>(doc);
  SerialDimFormat dims(d.settings().dims);
  write_default_graph_formats(ar, f.graph_defaults);
  ar << static_cast<const tsObject*>(&dims);
  ar.UnMapObject(&dims);
  const std::unique_ptr<SerialPalette> palette = generated_palette_of(d);
  ar << static_cast<const tsObject*>(palette.get());
  ar.UnMapObject(palette.get());
}

void read_references(tsArchive& ar, docDocument& doc) {
  DocumentBodyFields& f = body_fields_of(doc);
  f.page_model = nullptr;
  f.read_objects.clear();
  read_default_graph_formats(ar, f.graph_defaults);
  if (auto* d = static_cast<SerialDimFormat*>(read_ref(ar, doc, "dim_format"))) doc.settings().dims = d->dims;
  auto* generated = static_cast<SerialPalette*>(read_ref(ar, doc, "ts_pal"));
  if (generated == nullptr) return;
  ts_pal palette = generated->palette;
  if (palette.count() <= kFramedColours) palette.frame_with_system_colors();
  const std::vector<std::string> records = palette.write_colors();
  doc.palettes().ReadGeneratedPalette(static_cast<int>(records.size()), records);
}

// Equation colour, number format, focus rectangle, object state and the page model ref.
void write_format_block(tsArchive& ar, const docDocument& doc) {
  write_colour(ar, doc.get_equation_color());
  SerialNumericalFormat format(const_cast<docDocument&>(doc).settings().format);
  ar << static_cast<const tsObject&>(format);
  shpRect focus = doc.focus_rect();
  ar << static_cast<const tsObject&>(focus);
  ar << static_cast<const tsObject&>(body_fields_of(doc).object_state);
  ar << page_model_object(doc, const_cast<docDocument&>(doc).page_model());
}

void read_format_block(tsArchive& ar, docDocument& doc) {
  doc.set_equation_color(read_colour(ar));
  SerialNumericalFormat format(doc.settings().format);
  ar >> format;
  doc.settings().format = format.format;
  set_imaginary_unit_letter(format.format.GetImaginary());
  shpRect focus;
  ar.Open(tsArchive::reading);
  ar.ReadObject(focus);
  doc.set_focus_rect(focus);
  ar >> body_fields_of(doc).object_state;
  adopt_page_model<tsPageModel>(doc, read_ref(ar, doc, "tsPageModel"));
}

void write_font_styles(tsArchive& ar, const docDocument& doc) {
  SerialFontStyleList list(const_cast<docDocument&>(doc).font_styles());
  ar << static_cast<const tsObject&>(list);
}

void read_font_styles(tsArchive& ar, docDocument& doc) {
  SerialFontStyleList list(doc.font_styles());
  ar >> list;
  doc.font_styles() = list.styles;
}

void write_colours(tsArchive& ar, const docDocument& doc) {
  write_colour(ar, doc.get_reg_background_color());
  write_colour(ar, doc.get_local_background_color());
  write_colour(ar, doc.get_region_hilight_color());
}

void read_colours(tsArchive& ar, docDocument& doc) {
  const tsryRGBcolor region = read_colour(ar);
  doc.set_local_background_color(read_colour(ar));
  doc.set_region_hilight_color(read_colour(ar));
  doc.set_region_background_color(region);
}

// ---- the region list

// A region whose class files cannot create would not read back: it has no stored form.
bool has_stored_form(const docRegion& region) {
  const tsRuntimeClass* cls = region.tsGetRuntimeClass();
  if (cls == nullptr) return false;
  const CatalogueEntry* entry = find_catalogue_entry(cls->m_lpszUniqueName);
  return entry == nullptr || entry->created;
}

bool region_writes_in(const docRegion& region, uint16_t generation) {
  if (!has_stored_form(region)) return false;
  auto test = document_body_parts().region_writes_in;
  return test != nullptr ? test(region, generation) : region_fits_generation(region, generation);
}

// Writes the count and the references; a region that cannot be written in this generation
// goes as a picture of itself, and a region that cannot be pictured fails the save before
// anything of the list is written.
void write_regions(tsArchive& ar, docDocument& doc, bool clear_marks_first) {
  const uint16_t generation = ar.GetVersion();
  // The oldest generation holds no collapse bars: their areas go expanded for this write.
  std::optional<RegionsExpandedForWriting> expanded;
  std::vector<docRegion*> regions;
  if (!transfers_in_generation(generation, true)) {
    expanded.emplace(doc);
    regions = expanded->regions();
    if (clear_marks_first && !doc.is_handbook())
      for (docRegion* r : regions) r->SetFlag(0, RF_USER_ADDED);
  } else {
    for (docRegion* r = doc.first_region(); r != nullptr; r = docDocument::next_region(r)) {
      if (clear_marks_first && !doc.is_handbook()) r->SetFlag(0, RF_USER_ADDED);
      if (!r->slave_region()) regions.push_back(r);
    }
  }
  const bool tested = generation == 30600 || generation == 30800 || generation == 30900;
  std::vector<std::unique_ptr<docRegion>> pictures;
  std::vector<std::string> pictured;
  std::vector<const tsObject*> written;
  for (docRegion* r : regions) {
    if (!tested ? has_stored_form(*r) : region_writes_in(*r, generation)) {
      written.push_back(r);
      continue;
    }
    std::unique_ptr<docRegion> picture(MakePictureRegionFromRegion(r).release());
    if (picture == nullptr || !region_writes_in(*picture, generation))
      throw tsSerialException(tsSerialException::WRITE_FAILED,
                              region_description(*r) + ": this format has no form for it, and no picture of it could be drawn");
    written.push_back(picture.get());
    pictures.push_back(std::move(picture));
    pictured.push_back(region_description(*r));
  }
  warn_regions_saved_as_pictures(pictured);
  ar << static_cast<uint32_t>(written.size());
  for (size_t i = 0; i < written.size(); ++i) {
    if (!clear_marks_first) regions[i]->SetFlag(0, RF_USER_ADDED);
    try {
      ar << written[i];
    } catch (const tsSerialException& e) {
      // The region that could not be written is named with the fault.
      if (!e.place().empty()) throw;
      throw tsSerialException(e.code(), region_description(*regions[i]) + ": " + serial_write_fault_text(e.code()));
    }
  }
  for (auto& p : pictures) ar.UnMapObject(p.get());
}

// The regions read, destroyed unless they reach the document.
class ReadRegions {
 public:
  ~ReadRegions() {
    for (docRegion* r : regions) r->destroy();
  }
  std::vector<docRegion*> take() { return std::exchange(regions, {}); }
  std::vector<docRegion*> regions;
};

void read_regions(tsArchive& ar, docDocument& doc, const GridScale& scale) {
  uint32_t n = 0;
  ar >> n;
  ReadRegions read;
  std::unordered_set<const docRegion*> seen;
  for (uint32_t i = 0; i < n; ++i) read.regions.push_back(read_region_reference(ar, seen));
  if (!scale.identity())
    for (docRegion* r : read.regions) r->setBox(rescale_box(r->getBox(), scale));
  std::vector<docRegion*> regions = read.take();
  doc.MergeRegions(regions, 0);
}

void after_regions(docDocument& doc) {
  if (doc.palettes().generated_palette_size() > 0) doc.palettes().LimboPaletteFromGeneratedPalette();
  if (!doc.get_inhibit()) doc.Parsed(false);
}

void ebook_adjustment(docDocument& doc) {
  DocumentBodyFields& f = body_fields_of(doc);
  if (doc.is_handbook()) {
    if (doc.get_last_region_tag() == 0) doc.set_handbook_region_tag_ub(0);
    return;
  }
  if (doc.get_protected() < 2) doc.set_handbook_region_tag_ub(doc.get_last_region_tag());
  doc.enable_single_click_navigation(0);
  f.candelete_original = 1;
  f.candelete_user = 1;
}

uint32_t handbook_bound_written(const docDocument& doc) {
  const unsigned long bound = doc.get_handbook_region_tag_ub();
  if (!doc.is_handbook() && doc.get_protected() < 2)
    return static_cast<uint32_t>(std::max(bound, doc.get_last_region_tag()));
  return static_cast<uint32_t>(bound);
}

uint16_t flag_word(const docDocument& doc) {
  uint16_t w = 0;
  for (int bit = 0; bit < 16; ++bit)
    if (doc.test_flag(static_cast<uint16_t>(1u << bit))) w |= static_cast<uint16_t>(1u << bit);
  return w;
}

void set_flag_word(docDocument& doc, uint16_t w) {
  doc.clr_flag(0xFFFF);
  doc.set_flag(w);
}

}  // namespace

bool exact_equality(const docDocument& doc) { return get_option3(doc) != 0; }
void set_exact_equality(docDocument& doc, bool on) { put_option3(doc, on ? 1 : 0); }

// ---- dispatch

void read_document_body(docDocument& doc, tsArchive& ar, uint16_t version) {
  if (layout_for_reading(version) == LayoutGeneration::v70)
    read_body70(doc, ar);
  else
    read_body80(doc, ar);
}

void write_document_body(const docDocument& doc, tsArchive& ar, uint16_t version) {
  if (layout_for_writing(version) == LayoutGeneration::v70)
    write_body70(doc, ar);
  else
    write_body80(doc, ar);
}

// ---- the later layout

void write_body80(const docDocument& document, tsArchive& ar) {
  docDocument& doc = const_cast<docDocument&>(document);
  const DocumentBodyFields& f = body_fields_of(document);
  const uint16_t s = ar.GetSchema();
  const shpPoint units = machine_grid_units();
  ar << f.word << static_cast<uint32_t>(units.x) << static_cast<uint32_t>(units.y);
  ar << static_cast<uint32_t>(doc.get_last_region_tag()) << handbook_bound_written(doc);
  ar << flag_word(doc);
  ar.Write_Bits(f.candelete_original, f.candelete_user);
  if (s < 12)
    ar.Write_Bits(f.canprint, f.cancopy, f.cansave);
  else
    ar.Write_Bits(f.canprint, f.cancopy, f.cansave, f.fourth);
  write_references(ar, doc);
  write_format_block(ar, doc);
  if (s > 11) ar << static_cast<uint32_t>(doc.ce_version());
  if (s > 12) ar.Write_Bits(f.strict_singularity);
  const BuiltInValues v = get_builtins(doc);
  ar.Write_Bits(v.has_tol, v.has_ctol, v.has_origin, v.has_colwidth, v.has_precision, v.has_option1,
                v.has_option2);
  if (v.has_tol) ar << v.tol;
  if (v.has_ctol) ar << v.ctol;
  if (v.has_origin) ar << v.origin;
  if (v.has_colwidth) ar << static_cast<uint32_t>(v.colwidth);
  if (v.has_precision) ar << static_cast<uint32_t>(v.precision);
  if (v.has_option1) ar << static_cast<uint32_t>(v.option1);
  if (v.has_option2) ar << static_cast<uint32_t>(v.option2);
  write_text_state(ar, doc, doc.text_state());
  write_colours(ar, doc);
  write_font_styles(ar, doc);
  write_regions(ar, doc, true);
  if (s > 5) {
    ar << static_cast<int32_t>(doc.MultStyle());
    ar << static_cast<uint8_t>(doc.PartialDerivative()) << static_cast<uint8_t>(doc.DefineIsEquals())
       << static_cast<uint8_t>(doc.GlobeqIsEquals()) << static_cast<uint8_t>(doc.LocalDefineIsEquals())
       << static_cast<uint8_t>(doc.ConstraintIsEquals());
  }
  if (s > 6) ar << static_cast<uint8_t>(doc.QueryRulerActivation() & 0xFF);
  if (s > 7) {
    ar << static_cast<int16_t>(doc.tab_guides().size());
    for (const docDocument::TabGuide& g : doc.tab_guides()) ar << g.x << static_cast<uint8_t>(g.shown);
  }
  if (s > 8) ar << static_cast<int32_t>(doc.GetRulerUnits());
  if (s > 9)
    ar.Write_Bits(f.derive_options[0] != 0, f.derive_options[1] != 0, f.derive_options[2] != 0,
                  f.derive_options[3] != 0);
  if (s > 10) ar << static_cast<uint8_t>(doc.SmallLiteralSubscript());
  if (s > 13) {
    if (s == 14)
      ar.Write_Bits(doc.get_protected() != 0);
    else
      ar << static_cast<uint8_t>(doc.get_protected());
    if (doc.get_protected() != 0) ar.Write_String(doc.get_protect_password());
  }
  if (s > 15) ar << get_option3(doc);
}

void read_body80(docDocument& doc, tsArchive& ar) {
  const uint16_t s = ar.GetSchema();
  if (s <= 4) {
    read_body70(doc, ar);
    return;
  }
  DocumentBodyFields& f = body_fields_of(doc);
  uint32_t word = 0, hx = 8, hy = 8, tag = 0, bound = 0;
  uint16_t flags = 0;
  ar >> word >> hx >> hy >> tag >> bound >> flags;
  const GridScale scale = grid_scale(hx, hy, machine_grid_units());
  f.word = word;
  doc.set_last_region_tag(tag);
  doc.set_handbook_region_tag_ub(bound);
  set_flag_word(doc, flags);
  ar.Read_Bits(f.candelete_original, f.candelete_user);
  if (s < 12)
    ar.Read_Bits(f.canprint, f.cancopy, f.cansave);
  else
    ar.Read_Bits(f.canprint, f.cancopy, f.cansave, f.fourth);
  read_references(ar, doc);
  read_format_block(ar, doc);
  unsigned long generation = 0;
  if (s < 12) {
    generation = static_cast<unsigned long>(read_registry_dword("Preferences", "DEBUGUseComputeEngine", 10));
  } else {
    uint32_t v = 0;
    ar >> v;
    generation = v;
  }
  // An engine of another generation is replaced by one of the generation read.
  const bool reload = doc.owns_engine() && doc.engine() != nullptr && generation != doc.ce_version();
  if (reload) doc.unload_compute_engine(false);
  doc.set_ce_version(generation);
  if (s < 13) {
    f.strict_singularity = read_registry_dword("Preferences", "DEBUGStrictSingularity", 1) != 0;
  } else {
    int strict = 0;
    ar.Read_Bits(strict);
    f.strict_singularity = strict != 0;
  }
  if (reload) doc.load_compute_engine();
  BuiltInValues v;
  int b[7] = {};
  ar.Read_Bits(b[0], b[1], b[2], b[3], b[4], b[5], b[6]);
  v.has_tol = b[0] != 0;
  v.has_ctol = b[1] != 0;
  v.has_origin = b[2] != 0;
  v.has_colwidth = b[3] != 0;
  v.has_precision = b[4] != 0;
  v.has_option1 = b[5] != 0;
  v.has_option2 = b[6] != 0;
  if (v.has_tol) ar >> v.tol;
  if (v.has_ctol) ar >> v.ctol;
  if (v.has_origin) ar >> v.origin;
  if (v.has_colwidth) ar >> v.colwidth;
  if (v.has_precision) ar >> v.precision;
  if (v.has_option1) ar >> v.option1;
  if (v.has_option2) ar >> v.option2;
  put_builtins(doc, ar, v);
  read_text_state(ar, doc, doc.text_state());
  read_colours(ar, doc);
  read_font_styles(ar, doc);
  read_regions(ar, doc, scale);
  after_regions(doc);
  uint8_t option3 = 0;
  if (s >= 6) {
    int32_t style = 0;
    uint8_t p[5] = {};
    ar >> style >> p[0] >> p[1] >> p[2] >> p[3] >> p[4];
    doc.MultStyle(style);
    doc.PartialDerivative(p[0] != 0);
    doc.DefineIsEquals(p[1] != 0);
    doc.GlobeqIsEquals(p[2] != 0);
    doc.LocalDefineIsEquals(p[3] != 0);
    doc.ConstraintIsEquals(p[4] != 0);
  }
  if (s >= 7) {
    uint8_t ruler = 0;
    ar >> ruler;
    doc.NotifyRulerActivation(ruler);
  }
  if (s >= 8) {
    int16_t count = 0;
    ar >> count;
    if (count < 0) throw tsSerialException(tsSerialException::SHORT_READ);
    std::vector<docDocument::TabGuide> guides;
    for (int16_t i = 0; i < count; ++i) {
      docDocument::TabGuide g{};
      uint8_t shown = 0;
      ar >> g.x >> shown;
      g.shown = shown != 0;
      guides.push_back(g);
    }
    doc.tab_guides() = std::move(guides);
  }
  if (s >= 9) {
    int32_t units = 0;
    ar >> units;
    doc.SetRulerUnits(units);
  }
  if (s >= 10) {
    int d[4] = {};
    ar.Read_Bits(d[0], d[1], d[2], d[3]);
    for (int i = 0; i < 4; ++i) f.derive_options[i] = static_cast<uint8_t>(d[i]);
  }
  if (s >= 11) {
    uint8_t small = 0;
    ar >> small;
    doc.SmallLiteralSubscript(small != 0);
  }
  if (s >= 14) {
    if (s == 14) {
      int level = 0;
      ar.Read_Bits(level);
      doc.put_protected(level != 0 ? 3 : 0);
    } else {
      uint8_t level = 0;
      ar >> level;
      doc.put_protected(level);
    }
    doc.set_protect_password({});
    if (doc.get_protected() != 0) doc.set_protect_password(ar.Read_NZString());
  }
  if (s >= 16) ar >> option3;
  if (s >= 7) put_option3(doc, option3);
  ebook_adjustment(doc);
}

// ---- the oldest binary layout

void write_body70(const docDocument& document, tsArchive& ar) {
  docDocument& doc = const_cast<docDocument&>(document);
  const DocumentBodyFields& f = body_fields_of(document);
  const shpPoint units = machine_grid_units();
  ar << f.word << static_cast<uint32_t>(units.x) << static_cast<uint32_t>(units.y)
     << static_cast<uint32_t>(doc.get_last_region_tag()) << handbook_bound_written(doc);
  ar << flag_word(doc);
  ar.Write_Bits(f.candelete_original, f.candelete_user);
  ar.Write_Bits(f.canprint, f.cancopy, f.cansave);
  write_references(ar, doc);
  write_format_block(ar, doc);
  ComputeEngine engine;
  const BuiltInValues v = get_builtins(doc);
  if (v.has_option2) engine.units.unit_system = v.option2;
  if (v.has_tol) engine.builtins.entries[BuiltIns::TOL].set_real(v.tol);
  if (v.has_origin) engine.builtins.entries[BuiltIns::ORIGIN].set_real(v.origin);
  if (v.has_precision) engine.builtins.entries[BuiltIns::PRNPRECISION].set_real(v.precision);
  if (v.has_colwidth) engine.builtins.entries[BuiltIns::PRNCOLWIDTH].set_real(v.colwidth);
  if (v.has_option1) engine.builtins.option1 = static_cast<uint32_t>(v.option1);
  ar << static_cast<const tsObject&>(engine);
  write_text_state(ar, doc, doc.text_state());
  write_colours(ar, doc);
  write_font_styles(ar, doc);
  write_regions(ar, doc, false);
}

void read_body70(docDocument& doc, tsArchive& ar) {
  const uint16_t s = ar.GetSchema();
  DocumentBodyFields& f = body_fields_of(doc);
  uint32_t word = 0, hx = 8, hy = 8, tag = 0, bound = 0;
  uint16_t flags = 0;
  ar >> word;
  if (s == 3) ar >> tag;
  if (s == 4) ar >> hx >> hy >> tag;
  const GridScale scale = grid_scale(hx, hy, machine_grid_units());
  ar >> bound >> flags;
  f.word = word;
  doc.set_last_region_tag(tag);
  doc.set_handbook_region_tag_ub(bound);
  set_flag_word(doc, flags);
  if (s <= 1) {
    int single_click = 0;  // read and dropped
    ar.Read_Bits(single_click, f.candelete_original, f.candelete_user);
    doc.enable_single_click_navigation(0);
  } else {
    ar.Read_Bits(f.candelete_original, f.candelete_user);
  }
  ar.Read_Bits(f.canprint, f.cancopy, f.cansave);
  read_references(ar, doc);
  read_format_block(ar, doc);
  f.strict_singularity = read_registry_dword("Preferences", "DEBUGStrictSingularity", 1) != 0;
  ComputeEngine engine;
  ar >> engine;
  BuiltInValues v;
  v.has_option2 = v.has_tol = v.has_origin = v.has_precision = v.has_colwidth = v.has_option1 = true;
  v.option2 = engine.units.unit_system;
  v.tol = engine.builtins.entries[BuiltIns::TOL].real;
  v.origin = truncated_setting(engine.builtins.entries[BuiltIns::ORIGIN].real);
  v.precision = truncated_setting(engine.builtins.entries[BuiltIns::PRNPRECISION].real);
  v.colwidth = truncated_setting(engine.builtins.entries[BuiltIns::PRNCOLWIDTH].real);
  v.option1 = static_cast<int32_t>(engine.builtins.option1);
  put_builtins(doc, ar, v);
  read_text_state(ar, doc, doc.text_state());
  if (s >= 1 && s <= 4) {
    read_colours(ar, doc);
    read_font_styles(ar, doc);
  }
  if (!doc.is_handbook()) {
    doc.set_handbook_region_tag_ub(doc.get_last_region_tag());
    doc.enable_single_click_navigation(0);
    f.candelete_original = 1;
    f.candelete_user = 1;
  }
  const bool tagless_ebook = doc.is_handbook() && doc.get_last_region_tag() == 0;
  read_regions(ar, doc, scale);
  if (tagless_ebook) doc.set_handbook_region_tag_ub(doc.get_last_region_tag());
  after_regions(doc);
}
