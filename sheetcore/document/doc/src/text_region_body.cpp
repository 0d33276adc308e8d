// The archive bodies of text regions: the region part, the grid units of the writing machine,
// six layout values, the five maps and the region's style record; the later layout adds the
// page-width and push-down flags.
#include <limits>

#include "sheetcore/class_catalogue.h"
#include "sheetcore/document.h"
#include "sheetcore/grid_units.h"
#include "sheetcore/gui_service.h"
#include "sheetcore/text_region.h"
#include "sheetcore/text_state.h"
#include "textdata/property_forms.h"

tsRuntimeClass* region_base_class() { return &docRegion::tsclassdocRegion; }

tsObject* TextRegion::tsCreateObject() { return ts_create_object<TextRegion, true>(); }
tsRuntimeClass TextRegion::tsclassTextRegion = {"TextRegion", "TextRegion", static_cast<int32_t>(sizeof(TextRegion)),
                                                2, 0, 0, &TextRegion::tsCreateObject, &docRegion::tsclassdocRegion,
                                                nullptr, 0, nullptr};
static TSX_CLASSINIT ts_classinit_TextRegion(&TextRegion::tsclassTextRegion);
TS_CATALOGUE_SCHEMAS(TextRegion);

namespace {

GridUnitsQuery grid_units_query = nullptr;

// Stored grid units that cannot rescale (as the document body refuses them).
constexpr int32_t kBadGridUnits = 9;

// value * this machine's unit / stored unit, refused when a product leaves 32 bits.
int32_t rescaled(int32_t value, int64_t factor) {
  const int64_t v = static_cast<int64_t>(value) * factor / 1000;
  if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max())
    throw tsSerialException(kBadGridUnits);
  return static_cast<int32_t>(v);
}

int64_t factor_of(uint32_t here, uint32_t stored) {
  if (stored == 0 || stored > 100000) throw tsSerialException(kBadGridUnits);
  return static_cast<int64_t>(here) * 1000 / stored;
}

}  // namespace

void set_text_grid_units_query(GridUnitsQuery query) { grid_units_query = query; }

// This machine's grid units are the document body's unless a query is installed.
shpPoint text_grid_units() { return grid_units_query != nullptr ? grid_units_query() : machine_grid_units(); }

void TextRegion::read_common_part(tsArchive& ar) { docRegion::read70(ar, ar.GetVersion()); }
void TextRegion::write_common_part(tsArchive& ar) const { docRegion::write70(ar, ar.GetVersion()); }

void TextRegion::write(tsArchive& ar, uint16_t version) const {
  if (layout_for_writing(version) == LayoutGeneration::v70) write70(ar);
  else write80(ar);
}

void TextRegion::read(tsArchive& ar, uint16_t version) {
  if (layout_for_reading(version) == LayoutGeneration::v70) read70(ar);
  else read80(ar);
}

void TextRegion::write_text_body(tsArchive& ar) const {
  write_common_part(ar);
  const shpPoint units = text_grid_units();
  ar << static_cast<uint32_t>(units.x) << static_cast<uint32_t>(units.y);
  for (const int32_t v : {attach_after, wrap_width, laid_width, laid_height, drawn_width, drawn_height}) ar << v;
  ar << static_cast<const tsObject&>(chars_);
  ar << static_cast<const tsObject&>(*chrprops_);
  ar << static_cast<const tsObject&>(parprops_);
  ar << static_cast<const tsObject&>(embedded_);
  ar << static_cast<const tsObject&>(links_);
  write70textstyle(ar);
}

void TextRegion::read_text_body(tsArchive& ar, bool grid_units_stored) {
  const RegionReadScope reading(this);
  read_common_part(ar);
  uint32_t sh = 8, sv = 8;
  if (grid_units_stored) ar >> sh >> sv;
  int32_t l[6] = {};
  for (int32_t& v : l) ar >> v;
  archived_style_.reset();
  ar >> chars_;
  ar >> *chrprops_;
  ar >> parprops_;
  ar >> embedded_;
  ar >> links_;
  // Every map covers the text exactly; embedded regions stand inside it.
  const int32_t length = chars_.total_length();
  if (chrprops_->total_length() != length || parprops_.total_length() != length || links_.total_length() != length)
    throw tsSerialException(tsSerialException::SHORT_READ);
  for (RangeElem* e = embedded_.head(); e != nullptr; e = e->next) {
    const auto* d = static_cast<const EmbedData*>(e->data);
    if (e->length > 0 && (d->position < 0 || d->position >= length))
      throw tsSerialException(tsSerialException::SHORT_READ);
    if (e->length > 0 && d->object.region() != nullptr) d->object.region()->set_embedding_region(this);
  }
  chrprops_->set_region(this);
  lines_.reset(length);
  needs_rewrap_ = 1;
  read70textstyle(ar);
  const shpPoint here = text_grid_units();
  if (static_cast<uint32_t>(here.x) != sh || static_cast<uint32_t>(here.y) != sv) {
    const int64_t fx = factor_of(static_cast<uint32_t>(here.x), sh), fy = factor_of(static_cast<uint32_t>(here.y), sv);
    l[1] = rescaled(l[1], fy);
    l[3] = rescaled(l[3], fy);
    l[5] = rescaled(l[5], fy);
    l[2] = rescaled(l[2], fx);
    l[4] = rescaled(l[4], fx);
  }
  attach_after = l[0];
  wrap_width = l[1];
  laid_width = l[2];
  laid_height = l[3];
  drawn_width = l[4];
  drawn_height = l[5];
}

void TextRegion::write70(tsArchive& ar) const { write_text_body(ar); }

void TextRegion::read70(tsArchive& ar) { read_text_body(ar, ar.GetSchema() == 1); }

void TextRegion::write80(tsArchive& ar) const {
  write_text_body(ar);
  ar << static_cast<uint16_t>(page_width_mode) << static_cast<uint16_t>(push_down);
}

void TextRegion::read80(tsArchive& ar) {
  const uint16_t schema = ar.GetSchema();
  read_text_body(ar, schema != 0);
  archived_style_->apply_to_paragraphs = false;
  if (schema >= 2) {
    uint16_t page_width = 0, push = 0;
    ar >> page_width >> push;
    page_width_mode = static_cast<uint8_t>(page_width);
    push_down = static_cast<uint8_t>(push);
  }
}

// ---- the region's style record

void TextRegion::write70textstyle(tsArchive& ar) const {
  TextStyle* style = style_;
  docDocument* doc = document();
  if (style == nullptr && doc != nullptr) style = doc->text_state().GetNormalStyle();
  int fmly = 0, size = 0, colr = 0, bold = -1, ital = -1, undr = -1, strk = -1, scrp = -1, uprt = 0;
  int left = 0, right = 0, just = 0;
  if (style != nullptr) {
    style->get_chrprops(&fmly, &size, &colr, &bold, &ital, &undr, &strk, &scrp, &uprt);
    style->get_parprops(&left, &right, nullptr, nullptr, &just, nullptr, nullptr);
  }
  ar.Write_Bits(size == 0, bold == -1, ital == -1, undr == -1, strk == -1, scrp == -1, uprt == -1 || uprt == 0);
  ar.Write_Bits(left == 0, right == 0, just == 0);
  ar << static_cast<uint32_t>(fmly) << static_cast<uint32_t>(colr);
  ar.Write_String(style != nullptr ? style->get_name() : std::string());
  // The family's name in this document's table; a family still waiting for its identifier
  // goes by its pending name.
  std::string family;
  GUIService* gui = style != nullptr ? style->get_guiservice() : gui_;
  for (TextStyle* s = style; s != nullptr && family.empty(); s = s->get_base())
    family = family_text(s->export_chrprop(), gui);
  ar.Write_String(family);
  tsryRGBcolor rgb(255, 255, 255);
  if (gui != nullptr && colr != 0) gui->get_curr_colr(colr, rgb);
  ar << rgb.red() << rgb.green() << rgb.blue();
  for (const auto& [absent, v] :
       {std::pair{size == 0, size}, {bold == -1, bold}, {ital == -1, ital}, {undr == -1, undr}, {strk == -1, strk},
        {scrp == -1, scrp}, {uprt == -1 || uprt == 0, uprt}, {left == 0, left}, {right == 0, right}, {just == 0, just}})
    if (!absent) ar << tsCompressedUint32(static_cast<uint32_t>(v < 0 ? 0 : v));
}

void TextRegion::read70textstyle(tsArchive& ar) {
  auto d = std::make_unique<StyleDescription>();
  int c[7] = {}, p[3] = {};
  ar.Read_Bits(c[0], c[1], c[2], c[3], c[4], c[5], c[6]);
  ar.Read_Bits(p[0], p[1], p[2]);
  uint32_t fmly = 0, colr = 0;
  ar >> fmly >> colr;
  d->fmly = static_cast<int32_t>(fmly);
  d->colr = static_cast<int32_t>(colr);
  d->name = ar.Read_String();
  d->family = ar.Read_String();
  uint8_t r = 0, g = 0, b = 0;
  ar >> r >> g >> b;
  d->rgb = tsryRGBcolor(r, g, b);
  const auto value = [&ar](int absent, int32_t otherwise) {
    if (absent != 0) return otherwise;
    uint32_t v = 0;
    ar >> tsCompressedUint32(&v);
    return static_cast<int32_t>(v);
  };
  d->size = value(c[0], 0);
  d->bold = value(c[1], -1);
  d->ital = value(c[2], -1);
  d->undr = value(c[3], -1);
  d->strk = value(c[4], -1);
  d->scrp = value(c[5], -1);
  d->uprt = value(c[6], 0);
  d->left = value(p[0], 0);
  d->right = value(p[1], 0);
  d->just = value(p[2], 0);
  d->apply_to_paragraphs = true;
  archived_style_ = std::move(d);
}
