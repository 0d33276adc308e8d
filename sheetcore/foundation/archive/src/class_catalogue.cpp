#include "sheetcore/class_catalogue.h"

#include <cstring>

namespace {

constexpr CatalogueEntry kCatalogue[] = {
    {"tsObject", nullptr, nullptr, 0, {-1, -1, -1, -1, -1, -1}, false},
    {"MarkedRegions", "Serial_MarkedRegions", "tsObject", 0, {0, 0, 0, 0, 0, 0}, true},
    {"SerialAnyval", "Serial_Anyval", "tsObject", 0, {0, 0, 0, 0, 0, 0}, false},
    {"Serial_DisplayNode", nullptr, "tsObject", 0, {0, 0, 0, 0, 0, 0}, false},
    {"Serial_ParPropDefault", nullptr, "tsObject", 2, {-1, -1, -1, -1, -1, -1}, true},
    {"shpRect", nullptr, "tsObject", 0, {0, 0, 0, 0, 0, 0}, true},
    {"shpBox", nullptr, "shpRect", 0, {0, 0, 0, 0, 0, 0}, true},
    {"dim_format", nullptr, "tsObject", 0, {0, 0, 0, 0, 0, 0}, true},
    {"BuiltIns", nullptr, "tsObject", 2, {2, 2, 2, 2, 2, 2}, true},
    {"units_class", nullptr, "tsObject", 0, {0, 0, 0, 0, 0, 0}, true},
    {"NumericalFormat", nullptr, "tsObject", 5, {0, 1, 2, 3, 5, 5}, true},
    {"font_style", nullptr, "tsObject", 0, {0, 0, 0, 0, 0, 0}, true},
    {"font_style_list", nullptr, "tsObject", 0, {0, 0, 0, 0, 0, 0}, true},
    {"ComputeEngine", nullptr, "tsObject", 0, {0, 0, 0, 0, 0, 0}, true},
    {"docDocument", nullptr, "tsObject", 16, {4, 5, 11, 11, 13, 15}, true},
    {"SerialLocator", nullptr, "tsObject", 0, {0, 0, 0, 0, 0, 0}, true},
    {"tsPageModel", nullptr, "tsObject", 2, {0, 2, 2, 2, 2, 2}, true},
    {"CHeaderFooter", nullptr, "tsObject", 2, {-1, 1, 2, 2, 2, 2}, true},
    {"tsHeaderFooter", nullptr, "tsObject", 0, {0, 0, 0, 0, 0, 0}, true},
    {"tsDocumentObjectState", nullptr, "tsObject", 0, {0, 0, 0, 0, 0, 0}, true},
    {"docRegionAttribute", nullptr, "tsObject", 0, {0, 0, 0, 0, 0, 0}, true},
    {"docRegion", nullptr, "tsObject", 2, {1, 1, 1, 1, 1, 2}, false},
    {"PictureRegion", nullptr, "docRegion", 1, {0, 0, 1, 1, 1, 1}, false},
    {"PageBreak", nullptr, "docRegion", 0, {0, 0, 0, 0, 0, 0}, true},
    {"Lock", nullptr, "docRegion", 1, {0, 1, 1, 1, 1, 1}, true},
    {"CollapseBar", nullptr, "docRegion", 1, {-1, -1, -1, -1, -1, -1}, true},
    {"eqRegion", nullptr, "docRegion", 2, {2, 2, 2, 2, 2, 2}, true},
    {"breakpointState", nullptr, "tsObject", 0, {0, 0, 0, 0, 0, 0}, true},
    {"tree", nullptr, "tsObject", 16, {5, 9, 14, 15, 15, 16}, true},
    {"TextState", nullptr, "tsObject", 0, {0, 0, 0, 0, 0, 0}, true},
    {"TextStyle", nullptr, "tsObject", 1, {0, 1, 1, 1, 1, 1}, true},
    {"RangeData", nullptr, "tsObject", 0, {0, 0, 0, 0, 0, 0}, false},
    {"RangeElem", nullptr, "tsObject", 0, {0, 0, 0, 0, 0, 0}, true},
    {"RangeMap", nullptr, "tsObject", 0, {0, 0, 0, 0, 0, 0}, true},
    {"ParPropData", nullptr, "RangeData", 1, {0, 1, 1, 1, 1, 1}, true},
    {"ParPropMap", nullptr, "RangeMap", 1, {1, 1, 1, 1, 1, 1}, true},
    {"ChrPropData", nullptr, "RangeData", 0, {0, 0, 0, 0, 0, 0}, true},
    {"ChrPropMap", nullptr, "RangeMap", 0, {0, 0, 0, 0, 0, 0}, true},
    {"WrapData", nullptr, "RangeData", 1, {0, 1, 1, 1, 1, 1}, true},
    {"WrapMap", nullptr, "RangeMap", 0, {0, 0, 0, 0, 0, 0}, true},
    {"EmbedObjPtr", nullptr, "tsObject", 0, {0, 0, 0, 0, 0, 0}, true},
    {"EmbedObj", nullptr, "tsObject", 0, {0, 0, 0, 0, 0, 0}, true},
    {"EmbedData", nullptr, "RangeData", 0, {0, 0, 0, 0, 0, 0}, true},
    {"EmbedMap", nullptr, "RangeMap", 0, {0, 0, 0, 0, 0, 0}, true},
    {"LinkData", nullptr, "RangeData", 0, {0, 0, 0, 0, 0, 0}, true},
    {"LinkMap", nullptr, "RangeMap", 0, {0, 0, 0, 0, 0, 0}, true},
    {"CharacterData", nullptr, "RangeData", 0, {0, 0, 0, 0, 0, 0}, true},
    {"CharacterMap", nullptr, "RangeMap", 0, {0, 0, 0, 0, 0, 0}, true},
    {"InsertPoint", nullptr, "tsObject", 0, {0, 0, 0, 0, 0, 0}, true},
    {"SelectRange", nullptr, "tsObject", 0, {0, 0, 0, 0, 0, 0}, true},
    {"TextRegion", nullptr, "docRegion", 2, {1, 2, 2, 2, 2, 2}, true},
    {"axisFormat", nullptr, "tsObject", 1, {0, 0, 0, 0, 0, 1}, true},
    {"axisRange", nullptr, "tsObject", 0, {0, 0, 0, 0, 0, 0}, true},
    {"axisData", nullptr, "tsObject", 0, {0, 0, 0, 0, 0, 0}, true},
    {"trace2D", nullptr, "tsObject", 0, {0, 0, 0, 0, 0, 0}, true},
    {"graphData", nullptr, "tsObject", 0, {0, 0, 0, 0, 0, 0}, true},
    {"threeDgraphData", nullptr, "graphData", 0, {0, 0, 0, 0, 0, 0}, true},
    {"barData", nullptr, "graphData", 0, {0, 0, 0, 0, 0, 0}, true},
    {"gridderData", nullptr, "graphData", 0, {0, 0, 0, 0, 0, 0}, true},
    {"xyzTraceData", nullptr, "graphData", 0, {0, 0, 0, 0, 0, 0}, true},
    {"d2_graph_format", nullptr, "graphData", 0, {0, 0, 0, 0, 0, 0}, true},
    {"grfText", nullptr, "tsObject", 0, {0, 0, 0, 0, 0, 0}, true},
    {"graphTitle", nullptr, "grfText", 0, {0, 0, 0, 0, 0, 0}, true},
    {"axisLabel", nullptr, "grfText", 0, {0, 0, 0, 0, 0, 0}, true},
    {"grfPlot2D", nullptr, "tsObject", 0, {0, 0, 0, 0, 0, 0}, false},
    {"grfPlotXY", nullptr, "grfPlot2D", 0, {0, 0, 0, 0, 0, 0}, true},
    {"grfPlotPOLAR", nullptr, "grfPlot2D", 0, {0, 0, 0, 0, 0, 0}, true},
    {"grfGraph", nullptr, "tsObject", 0, {0, 0, 0, 0, 0, 0}, false},
    {"grfGraph2D", nullptr, "grfGraph", 0, {0, 0, 0, 0, 0, 0}, false},
    {"xyGraph", nullptr, "grfGraph2D", 0, {0, 0, 0, 0, 0, 0}, true},
    {"polarGraph", nullptr, "grfGraph2D", 0, {0, 0, 0, 0, 0, 0}, true},
    {"grfAxis", nullptr, "tsObject", 0, {0, 0, 0, 0, 0, 0}, false},
    {"grfOldAxis", nullptr, "grfAxis", 0, {0, 0, 0, 0, 0, 0}, true},
    {"grfAxis2D", nullptr, "grfAxis", 0, {0, 0, 0, 0, 0, 0}, false},
    {"grfAxisPolar", nullptr, "grfAxis2D", 0, {0, 0, 0, 0, 0, 0}, true},
    {"CLWItem", nullptr, "tsObject", 0, {0, 0, 0, 0, 0, 0}, true},
    {"CLWBuddyItem", nullptr, "CLWItem", 0, {0, 0, 0, 0, 0, 0}, true},
    {"CLWComboItem", nullptr, "CLWItem", 0, {0, 0, 0, 0, 0, 0}, true},
    {"EqItem", nullptr, "tsObject", 1, {0, 1, 1, 1, 1, 1}, false},
    {"CLWEqItem", nullptr, "EqItem", 1, {0, 1, 1, 1, 1, 1}, true},
    {"DocItem", nullptr, "docRegion", 0, {0, 0, 0, 0, 0, 0}, false},
    {"COleDocItem", nullptr, "DocItem", 0, {0, 0, 0, 0, 0, 0}, true},
    {"ts_dibitmap", nullptr, "tsObject", 0, {0, 0, 0, 0, 0, 0}, true},
    {"BitmapRegion", nullptr, "PictureRegion", 0, {0, 0, 0, 0, 0, 0}, true},
    {"MetafileRegion", nullptr, "PictureRegion", 0, {0, 0, 0, 0, 0, 0}, true},
    {"tsry_metafile", nullptr, "tsObject", 0, {0, 0, 0, 0, 0, 0}, false},
    {"ts_metafile", nullptr, "tsry_metafile", 0, {0, 0, 0, 0, 0, 0}, true},
    {"WindowProxy", nullptr, "docRegion", 0, {0, 0, 0, 0, 0, 0}, true},
    {"palrep", nullptr, "tsObject", 0, {0, 0, 0, 0, 0, 0}, true},
    {"ts_pal", nullptr, "tsObject", 0, {0, 0, 0, 0, 0, 0}, true},
    {"Include", nullptr, "docRegion", 0, {0, 0, 0, 0, 0, 0}, true},
};

}  // namespace

std::span<const CatalogueEntry> class_catalogue() { return kCatalogue; }

const CatalogueEntry* find_catalogue_entry(const char* unique_name) {
  if (unique_name == nullptr) return nullptr;
  for (const CatalogueEntry& e : kCatalogue)
    if (std::strcmp(e.unique_name, unique_name) == 0) return &e;
  return nullptr;
}

uint16_t catalogue_schema(const CatalogueEntry& entry, uint16_t generation) {
  for (size_t i = 0; i < std::size(kRegisteredGenerations); ++i)
    if (kRegisteredGenerations[i] == generation && entry.schemas[i] >= 0)
      return static_cast<uint16_t>(entry.schemas[i]);
  return entry.default_schema;
}

TSX_CATALOGUEINIT::TSX_CATALOGUEINIT(tsRuntimeClass* cls) {
  const CatalogueEntry* entry = cls != nullptr ? find_catalogue_entry(cls->m_lpszUniqueName) : nullptr;
  TS_ASSERT(entry != nullptr);
  if (entry == nullptr) return;
  TS_ASSERT(cls->m_wDefaultSchema == entry->default_schema);
  for (size_t i = 0; i < std::size(kRegisteredGenerations); ++i)
    if (entry->schemas[i] >= 0) TSX_SCHEMAINIT(cls, kRegisteredGenerations[i], entry->schemas[i]);
}

tsBasePartSchema::tsBasePartSchema(tsArchive& ar, const tsRuntimeClass* base)
    : m_ar(ar),
      m_previous(ar.SetSchema(ar.Mode() == tsArchive::reading
                                  ? ar.GetScannedSchema(base)
                                  : schema_for_writing(base, ar.GetVersion()))) {}

LayoutGeneration layout_for_reading(uint16_t generation) {
  return generation >= 30600 && generation <= 30602 ? LayoutGeneration::v70 : LayoutGeneration::v80;
}

LayoutGeneration layout_for_writing(uint16_t generation) {
  return generation == 30600 ? LayoutGeneration::v70 : LayoutGeneration::v80;
}

bool transfers_in_generation(uint16_t generation, bool writing) {
  return writing ? generation != 30600 : layout_for_reading(generation) != LayoutGeneration::v70;
}

uint16_t notation_written(uint16_t notation, uint16_t generation) {
  return generation == 30900 && notation == 6 ? 0 : notation;
}

int32_t trace_type_written(int32_t type, uint16_t generation) {
  const bool old = generation == 30600 || generation == 30800 || generation == 30900;
  return old && type == 7 ? 3 : type;
}

bool reads_with_mult_style_7(uint16_t generation) { return generation < 30900; }
