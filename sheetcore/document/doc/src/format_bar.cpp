// The formatting toolbar's document operations: the lists it offers, the format of the place
// the cursor is in, and settings applied there; the default tab stops as a paragraph format.
#include <cstdlib>
#include <string>

#include "display/font_faces.h"
#include "platform/message_texts.h"
#include "sheetcore/document.h"
#include "sheetmath/eq_region.h"

namespace {

// Logical pixels per inch of the screen and twips per inch.
constexpr int kPixelsPerInch = SCREEN_DPI;
constexpr int kTwipsPerInch = 1440;

int mul_div(long a, long b, long c) { return static_cast<int>((a * b + (a * b >= 0 ? c / 2 : -c / 2)) / c); }

}  // namespace

namespace {

// Where the cursor is, as the toolbar sees it.
enum class Place { free_space, equation, text, other };

Place place_of(docRegion* current) {
  if (current == nullptr) return Place::free_space;
  if (current->castToEq() != nullptr) return Place::equation;
  if (current->region_type() == RK_TEXT) return Place::text;
  return Place::other;
}

}  // namespace

// The entry of the list for `code` at `index` or, for math styles, the next offered one at or
// after it; 0 past the end.
static int format_entry(docDocument& doc, Place place, unsigned code, int& index, std::string& text) {
  switch (code) {
    case FMT_STYLE:
      if (place == Place::equation) {
        for (; index < FONT_STYLE_COUNT; ++index)
          if (font_style_list::IsUserStyle(index)) {
            text = doc.font_styles()[index].name;
            return 1;
          }
        return 0;
      }
      if (place == Place::free_space || place == Place::text) {
        if (index >= doc.text_state().count()) return 0;
        text = doc.text_state().name(index);
        return 1;
      }
      return index == 0 ? 1 : 0;
    case FMT_FACE: {
      font_face_list& faces = font_face_list::instance();
      if (!faces.built()) faces.fill();
      if (index >= faces.count()) return 0;
      text = faces.face_at(index);
      return 1;
    }
    case FMT_SIZE: {
      const font_size_list& sizes = font_size_list::instance();
      if (index >= sizes.count()) return 0;
      text = std::to_string(sizes.at(index).points);
      return 1;
    }
    default:
      return 0;
  }
}

int docDocument::GetFirstRegionFormat(unsigned code, int& index, std::string& text) {
  index = 0;
  text.clear();
  return format_entry(*this, place_of(current_), code, index, text);
}

int docDocument::GetNextRegionFormat(unsigned code, int& index, std::string& text) {
  ++index;
  text.clear();
  return format_entry(*this, place_of(current_), code, index, text);
}

int docDocument::GetCurRegionFormat(RegionFormat& out) {
  out = RegionFormat();
  out.stale = format_bar_stale_;
  format_bar_stale_ = 0;
  if (place_of(current_) != Place::free_space || first_marked_ != nullptr) {
    // Equations report their current name's style once the equation editor is in place;
    // text regions their selection once they are built.
    out.kind = FK_NONE;
    return 0;
  }
  out.kind = FK_FREE_SPACE;
  TextStyleFormat f = text_state_.pending;
  const int named = text_state_.find(text_state_.pending_name);
  if (named >= 0) f.complete_from(text_state_.format(named));
  f.complete_from(text_state_.format(0));
  out.size = f.points;
  out.bold = f.bold;
  out.italic = f.italic;
  out.underline = f.underline;
  out.position = f.position;
  out.alignment = f.alignment;
  out.bullets = f.bullets;
  out.face_name = f.face;
  out.style_name = text_state_.pending_name.empty() ? Msg("NormalStyle") : text_state_.pending_name;
  out.style_number = named >= 0 ? named : 0;
  return 1;
}

int docDocument::SetRegionFormat(unsigned code, int value) {
  if (place_of(current_) != Place::free_space) return 0;
  TextStyleFormat& p = text_state_.pending;
  switch (code) {
    case FMT_ALIGN_LEFT: p.alignment = 0; break;
    case FMT_ALIGN_RIGHT: p.alignment = 2; break;
    case FMT_ALIGN_CENTER: p.alignment = 1; break;
    case FMT_BULLETS: p.bullets = 1; break;
    case FMT_NUMBERING: p.bullets = 2; break;
    case FMT_STYLE:
      if (value < 0 || value >= text_state_.count()) return 0;
      text_state_.pending_name = text_state_.name(value);
      break;
    case FMT_BOLD: p.bold = value; break;
    case FMT_ITALIC: p.italic = value; break;
    case FMT_UNDERLINE: p.underline = value; break;
    case FMT_SUPERSCRIPT: p.position = value != 0 ? 2 : 0; break;
    case FMT_SUBSCRIPT: p.position = value != 0 ? 1 : 0; break;
    case FMT_FACE: {
      font_face_list& faces = font_face_list::instance();
      if (!faces.built()) faces.fill();
      if (value < 1 || value > faces.count()) return 0;
      p.face = faces.face_at(value - 1);
      break;
    }
    case FMT_SIZE: {
      const font_size_list& sizes = font_size_list::instance();
      if (value < 0 || value >= sizes.count()) return 0;
      p.points = sizes.at(value).points;
      break;
    }
    default:
      return 0;
  }
  return 1;
}

ParaFormat docDocument::GetParaFormat(std::vector<char>& kinds) const {
  ParaFormat f;
  f.mask = PFM_TABS_AND_INDENTS;
  kinds.clear();
  for (const TabStop& t : tab_stops_) {
    if (f.tab_count == ParaFormat::kMaxTabs) break;
    f.tabs[f.tab_count++] = mul_div(t.position, kTwipsPerInch, kPixelsPerInch);
    kinds.push_back(t.kind);
  }
  return f;
}

void docDocument::SetParaFormat(const ParaFormat& format, const std::vector<char>& kinds) {
  tab_stops_.clear();
  const int count = format.tab_count < 0 ? 0 : std::min<int>(format.tab_count, ParaFormat::kMaxTabs);
  for (int i = 0; i < count; ++i)
    tab_stops_.push_back({mul_div(std::abs(format.tabs[i]), kPixelsPerInch, kTwipsPerInch),
                          static_cast<size_t>(i) < kinds.size() ? kinds[static_cast<size_t>(i)] : char{0}});
  document_changed(1);
  UpdateAllViews(HINT_REDRAW);
}
