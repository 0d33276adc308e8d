// The formatting toolbar's document operations: the lists it offers, the format of the place
// the cursor is in, and settings applied there; the default tab stops as a paragraph format.
#include <cstdlib>
#include <string>

#include "display/font_faces.h"
#include "platform/message_texts.h"
#include "format_bar_places.h"
#include "sheetcore/document.h"
#include "sheetcore/text_region.h"

namespace {

// Logical pixels per inch of the screen and twips per inch.
constexpr int kPixelsPerInch = SCREEN_DPI;
constexpr int kTwipsPerInch = 1440;

int mul_div(long a, long b, long c) { return static_cast<int>((a * b + (a * b >= 0 ? c / 2 : -c / 2)) / c); }

}  // namespace

int pixels_to_twips(int pixels) { return mul_div(pixels, kTwipsPerInch, kPixelsPerInch); }
int twips_to_pixels(int twips) { return mul_div(twips, kPixelsPerInch, kTwipsPerInch); }

bool character_setting(unsigned code, int value, CharacterSetting& out) {
  out = CharacterSetting();
  switch (code) {
    case FMT_BOLD: out.bold = value; return true;
    case FMT_ITALIC: out.italic = value; return true;
    case FMT_UNDERLINE: out.underline = value; return true;
    case FMT_SUPERSCRIPT: out.position = value != 0 ? 2 : 0; return true;
    case FMT_SUBSCRIPT: out.position = value != 0 ? 1 : 0; return true;
    case FMT_FACE: {
      font_face_list& faces = font_face_list::instance();
      if (!faces.built()) faces.fill();
      if (value < 1 || value > faces.count()) return false;
      out.face = faces.face_at(value - 1);
      return true;
    }
    case FMT_SIZE: {
      const font_size_list& sizes = font_size_list::instance();
      if (value < 0 || value >= sizes.count()) return false;
      out.points = sizes.at(value).points;
      return true;
    }
    default:
      return false;
  }
}


namespace {

// Where the cursor is, as the toolbar sees it.
enum class Place { free_space, equation, text, other };

Place place_of(docRegion* current) {
  if (current == nullptr) return Place::free_space;
  if (current->calculates()) return Place::equation;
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
  const Place place = place_of(current_);
  if (place == Place::equation) return equation_format(*this, *current_, out);
  if (place == Place::text) return text_format(*this, static_cast<TextRegion&>(*current_), out);
  if (place != Place::free_space || first_marked_ != nullptr) {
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
  const Place place = place_of(current_);
  if (place == Place::equation) return set_equation_format(*this, *current_, code, value);
  if (place == Place::text) return set_text_format(*this, static_cast<TextRegion&>(*current_), code, value);
  if (place != Place::free_space) return 0;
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
    default: {
      CharacterSetting c;
      if (!character_setting(code, value, c)) return 0;
      if (!c.face.empty()) p.face = c.face;
      if (c.points > 0) p.points = c.points;
      if (c.bold != 2) p.bold = c.bold;
      if (c.italic != 2) p.italic = c.italic;
      if (c.underline != 2) p.underline = c.underline;
      if (c.position != 99) p.position = c.position;
    }
  }
  return 1;
}

ParaFormat docDocument::GetParaFormat(std::vector<char>& kinds) const {
  ParaFormat f;
  f.mask = PFM_TABS_AND_INDENTS;
  kinds.clear();
  for (const TabStop& t : tab_stops_) {
    if (f.tab_count == ParaFormat::kMaxTabs) break;
    f.tabs[f.tab_count++] = pixels_to_twips(t.position);
    kinds.push_back(t.kind);
  }
  return f;
}

void docDocument::SetParaFormat(const ParaFormat& format, const std::vector<char>& kinds) {
  tab_stops_.clear();
  const int count = format.tab_count < 0 ? 0 : std::min<int>(format.tab_count, ParaFormat::kMaxTabs);
  for (int i = 0; i < count; ++i)
    tab_stops_.push_back({twips_to_pixels(std::abs(format.tabs[i])),
                          static_cast<size_t>(i) < kinds.size() ? kinds[static_cast<size_t>(i)] : char{0}});
  document_changed(1);
  UpdateAllViews(HINT_REDRAW);
}
