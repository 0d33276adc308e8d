#include "rtf/rtf_writer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "bitmaps/bitmap_text.h"
#include "bitmaps/metafile.h"
#include "rtf/character_stream.h"
#include "rtf/region_objects.h"
#include "rtf/rtf_keywords.h"
#include "sheetcore/document.h"
#include "sheetcore/gui_service.h"
#include "sheetcore/region.h"
#include "sheetcore/text_state.h"
#include "textdata/text_style.h"

using namespace rtf;

namespace {

// -1 unset; 1 on, any other value off.
bool attribute_set(int v) { return v != -1; }
bool script_set(int v) { return v == 1 || v == 2; }

// Every style of the text state, Normal first.
std::vector<TextStyle*> document_styles(GUIService* gui) {
  std::vector<TextStyle*> styles;
  if (gui == nullptr || gui->get_doc() == nullptr) return styles;
  TextState& state = gui->get_doc()->text_state();
  for (int i = 0; i < state.StyleCount(); ++i)
    if (TextStyle* s = state.GetStyle(i)) styles.push_back(s);
  return styles;
}

// The number of `id` in a subset table, from 1 by first use; ids pass as they are without one.
int number_in(std::optional<std::vector<int>>& table, int id) {
  if (!table || id <= 0) return id;
  const auto at = std::find(table->begin(), table->end(), id);
  if (at != table->end()) return static_cast<int>(at - table->begin()) + 1;
  table->push_back(id);
  return static_cast<int>(table->size());
}

}  // namespace

RTFParagraph rtf_indents(int left, int right, int special, int amount, int alignment) {
  RTFParagraph p;
  p.left = left == 0 ? -1 : left;
  p.right = right == 0 ? -1 : right;
  p.alignment = alignment;
  if (special == 1 && amount > 0) {
    p.first = amount;
  } else if (special == 2 && amount > 0) {
    p.first = -amount;
    p.left = std::max(left, 0) + amount;
  }
  return p;
}

RTFWriter::RTFWriter(CharacterStream& out, GUIService* gui, int resolution_x, int resolution_y, bool subsets,
                     bool with_data)
    : out_(out),
      gui_(gui),
      resolution_x_(resolution_x > 0 ? resolution_x : 96),
      resolution_y_(resolution_y > 0 ? resolution_y : 96),
      with_data_(with_data) {
  if (subsets) {
    colours_.emplace();
    fonts_.emplace();
  }
}

int RTFWriter::twips_x(int pixels) const { return static_cast<int>(int64_t{pixels} * 1440 / resolution_x_); }
int RTFWriter::twips_y(int pixels) const { return static_cast<int>(int64_t{pixels} * 1440 / resolution_y_); }

int RTFWriter::use_colour(int id) { return number_in(colours_, id); }
int RTFWriter::use_font(int id) { return number_in(fonts_, id); }

void RTFWriter::use_styles() {
  for (TextStyle* s : document_styles(gui_)) {
    const RTFCharacter chr = style_character(s);
    use_colour(chr.colour);
    use_font(chr.font);
  }
}

void RTFWriter::write_control(int id, int value) {
  const char* word = keyword_text(id);
  if (word == nullptr) return;
  out_.reserve(static_cast<int>(std::strlen(word)) + 1);
  out_.put('\\');
  out_.put(word);
  if (value != -1) out_.put(std::to_string(value).c_str());
}

RTFCharacter RTFWriter::style_character(TextStyle* style) const {
  RTFCharacter c;
  if (style == nullptr) return c;
  int uprt = 0;
  style->get_chrprops(&c.font, &c.size, &c.colour, &c.bold, &c.italic, &c.underline, &c.strike, &c.script, &uprt);
  return c;
}

RTFParagraph RTFWriter::style_paragraph(TextStyle* style) const {
  if (style == nullptr) return {};
  int left = -1, right = -1, spec = -1, amount = -1, just = -1, bullet = -1;
  tArray<int> tabs;
  style->get_parprops(&left, &right, &spec, &amount, &just, &tabs, &bullet);
  RTFParagraph p = rtf_indents(left, right, spec, amount, just);
  for (int32_t i = 0; i < tabs.count(); ++i) p.tabs.push_back(tabs.at(i));
  return p;
}

int RTFWriter::style_number(TextStyle* style) const {
  const std::vector<TextStyle*> styles = document_styles(gui_);
  const auto at = std::find(styles.begin(), styles.end(), style);
  return at == styles.end() ? -1 : static_cast<int>(at - styles.begin());
}

void RTFWriter::write_colour_table() {
  std::vector<std::pair<int, GUIService::Rgb>> colours;
  if (gui_ != nullptr) {
    if (colours_) {
      for (int id : *colours_) {
        GUIService::Rgb rgb;
        if (gui_->get_curr_colr(id, rgb)) colours.emplace_back(id, rgb);
      }
    } else {
      int id = 0;
      GUIService::Rgb rgb;
      for (int more = gui_->get_frst_colr(id, rgb); more; more = gui_->get_next_colr(id, rgb))
        colours.emplace_back(id, rgb);
    }
  }
  if (colours.empty()) return;
  out_.put('{');
  write_control(kColourTable);
  out_.put(';');
  for (const auto& [id, rgb] : colours) {
    write_control(kRed, rgb.red);
    write_control(kGreen, rgb.green);
    write_control(kBlue, rgb.blue);
    out_.put(';');
  }
  out_.put('}');
}

void RTFWriter::write_font_table() {
  std::vector<int> ids;
  if (gui_ != nullptr) {
    if (fonts_) {
      ids = *fonts_;
    } else {
      for (int id = 1; id <= gui_->family_count(); ++id) ids.push_back(id);
    }
  }
  std::string name;
  int pitch = 0, charset = 0;
  bool opened = false;
  for (size_t k = 0; k < ids.size(); ++k) {
    if (!gui_->get_curr_fmly(ids[k], name, pitch, charset)) continue;
    if (!opened) {
      out_.put('{');
      write_control(kFontTable);
      opened = true;
    }
    out_.put('{');
    write_control(kFont, static_cast<int>(k));
    write_control(kCharset, charset);
    write_control(kFamilyNil + ((pitch >> 4) & 7));
    out_.put(' ');
    out_.reserve(static_cast<int>(name.size()) + 2);
    out_.put(name.c_str());
    out_.put(";}");
  }
  if (opened) out_.put('}');
}

void RTFWriter::write_style_sheet() {
  const std::vector<TextStyle*> styles = document_styles(gui_);
  if (styles.empty()) return;
  out_.put('{');
  write_control(kStyleSheet);
  for (size_t n = 0; n < styles.size(); ++n) {
    TextStyle* s = styles[n];
    out_.put('{');
    if (n != 0) write_control(kStyle, static_cast<int>(n));
    write_character(style_character(s), -1, true);
    write_paragraph(style_paragraph(s), true, false);
    if (TextStyle* base = s->get_base()) {
      const auto at = std::find(styles.begin(), styles.end(), base);
      write_control(kBasedOn, at == styles.end() ? 222 : static_cast<int>(at - styles.begin()));
      out_.put(' ');
    }
    out_.reserve(static_cast<int>(s->get_name().size()) + 2);
    out_.put(s->get_name().c_str());
    out_.put(";}");
  }
  out_.put('}');
}

void RTFWriter::write_header(TextStyle* style) {
  use_styles();
  const RTFCharacter chr = style_character(style);
  use_colour(chr.colour);
  const int font = chr.font > 0 ? use_font(chr.font) : 0;
  out_.put('{');
  out_.put("\\rtf1\\ansi ");
  write_control(kDefaultFont, font > 0 ? font - 1 : 0);
  write_colour_table();
  write_font_table();
  write_style_sheet();
  write_control(kPlain);
  current_ = chr;
  if (chr.colour > 0) write_control(kColour, use_colour(chr.colour));
  if (chr.size > 0) write_control(kFontSize, chr.size * 2);
  if (chr.bold == 1) write_control(kBold);
  if (chr.italic == 1) write_control(kItalic);
  if (chr.underline == 1) write_control(kUnderline);
  if (chr.strike == 1) write_control(kStrike);
  if (chr.script == 1) write_control(kDown);
  if (chr.script == 2) write_control(kUp);
  out_.put(' ');
}

bool RTFWriter::differs(const RTFCharacter& c) const {
  return (c.colour > 0 && c.colour != current_.colour) || (c.font > 0 && c.font != current_.font) ||
         (c.size > 0 && c.size != current_.size) || (attribute_set(c.bold) && c.bold != current_.bold) ||
         (attribute_set(c.italic) && c.italic != current_.italic) ||
         (attribute_set(c.underline) && c.underline != current_.underline) ||
         (attribute_set(c.strike) && c.strike != current_.strike) ||
         (script_set(c.script) && c.script != current_.script);
}

void RTFWriter::write_character(const RTFCharacter& c, int link, bool all) {
  bool wrote = false;
  const auto attribute = [&](int value, int current, int id) {
    if (value == -1 || (!all && value == current)) return;
    write_control(id, value == 1 ? -1 : 0);
    wrote = true;
  };
  if (c.colour > 0 && (all || c.colour != current_.colour)) {
    write_control(kColour, use_colour(c.colour));
    wrote = true;
  }
  if (c.font > 0 && (all || c.font != current_.font)) {
    write_control(kFont, use_font(c.font) - 1);
    wrote = true;
  }
  if (c.size > 0 && (all || c.size != current_.size)) {
    write_control(kFontSize, c.size * 2);
    wrote = true;
  }
  attribute(c.bold, current_.bold, kBold);
  attribute(c.italic, current_.italic, kItalic);
  attribute(c.underline, current_.underline, kUnderline);
  attribute(c.strike, current_.strike, kStrike);
  if (script_set(c.script) && (all || c.script != current_.script)) {
    write_control(c.script == 1 ? kDown : kUp);
    wrote = true;
  }
  if (link > 0) {
    write_control(kLink, link);
    wrote = true;
  }
  if (wrote) out_.put(' ');
}

void RTFWriter::write_paragraph(const RTFParagraph& p, bool all, bool with_pard) {
  bool wrote = false;
  if (with_pard) {
    write_control(kParDefault);
    write_frame();
    wrote = true;
  }
  for (int tab : p.tabs) {
    write_control(kTabStop, (1440 / resolution_x_) * tab);
    wrote = true;
  }
  const auto indent = [&](int value, int id) {
    if (value == -1 || (!all && value == 0)) return;
    write_control(id, twips_x(value));
    wrote = true;
  };
  indent(p.left, kLeftIndent);
  indent(p.first, kFirstIndent);
  indent(p.right, kRightIndent);
  if (p.alignment >= 1 && p.alignment <= 3) {
    write_control(kAlignRight + p.alignment - 1);
    wrote = true;
  }
  if (wrote) out_.put(' ');
}

void RTFWriter::write_frame() {
  if (frames_.empty()) return;
  const Frame& f = frames_.back();
  write_control(f.relative ? kColumnHorizontal : kPageHorizontal);
  write_control(f.relative ? kParagraphVertical : kMarginVertical);
  write_control(kPosX, static_cast<int>(twips_x(f.box.left) * 1.07));
  write_control(kPosY, static_cast<int>(twips_y(f.box.top) * 1.02));
  const double w = twips_x(f.box.width), h = twips_y(f.box.height);
  write_control(kAbsWidth, static_cast<int>(w + 300 + 1000 * std::exp(1 - h / 400)));
  write_control(kAbsHeight, static_cast<int>(h));
}

void RTFWriter::write_style(TextStyle* style) {
  write_control(kParDefault);
  write_frame();
  write_control(kPlain);
  if (const int n = style_number(style); n >= 0) write_control(kStyle, n);
  current_ = style_character(style);
  out_.put(' ');
  write_character(current_, -1, true);
  write_paragraph(style_paragraph(style), true, false);
}

void RTFWriter::write_run(const char* text, int length, TextStyle* style, const RTFCharacter& chr,
                          bool starts_paragraph, const RTFParagraph& par, int link, const std::string& link_target) {
  if (style != nullptr) write_style(style);
  // After a style change the paragraph's own values add to the style's.
  if (starts_paragraph) write_paragraph(par, false, style == nullptr);
  if (!link_target.empty()) begin_hyperlink(link_target);
  if (differs(chr) || link > 0) {
    out_.put('{');
    write_character(chr, link, false);
    write_text(text, length);
    out_.put('}');
  } else {
    write_text(text, length);
  }
  if (!link_target.empty()) end_hyperlink();
}

void RTFWriter::begin_hyperlink(const std::string& target) {
  out_.put("{\\field{\\*\\fldinst{HYPERLINK \"");
  // Inside the quotes a quote would end the target, and a backslash escapes in field
  // instructions too.
  for (char c : target) {
    if (c == '"') out_.put("%22");
    else if (c == '\\') out_.put("\\\\\\\\");
    else write_text(&c, 1);
  }
  out_.put("\"}}{\\fldrslt{");
}

void RTFWriter::end_hyperlink() { out_.put("}}}"); }

void RTFWriter::write_text(const char* text, int length) {
  static const char kHexDigits[] = "0123456789abcdef";
  for (int k = 0; k < length; ++k) {
    const auto c = static_cast<unsigned char>(text[k]);
    if (c == '\t') {
      write_control(kTab);
      out_.put(' ');
    } else if (c == '\r') {
      write_control(kPar);
      out_.put(' ');
    } else if (c == '\\' || c == '{' || c == '}') {
      out_.put('\\');
      out_.put(static_cast<char>(c));
    } else if (c > 127) {
      // Windows-1252, as every reader takes a byte escape.
      const char escaped[4] = {'\\', '\'', kHexDigits[c >> 4], kHexDigits[c & 15]};
      out_.reserve(4);
      out_.put(escaped, 4);
    } else {
      out_.put(static_cast<char>(c));
    }
  }
}

int RTFWriter::write_region(docRegion* region, bool as_equation, bool with_picture) {
  if (out_.holds_record_file() && out_.record_file() == nullptr) return 0;
  write_control(kParDefault);
  write_frame();
  out_.put('{');
  write_control(kObject);
  out_.put("{\\*\\objclass ");
  write_control(as_equation ? kEquation : kBitmap);
  out_.put('}');
  write_control(kResultPicture);
  out_.put("{\\*\\objdata ");
  // The archived region goes into record files only; memory text gets an empty data group.
  if (with_data_ && region != nullptr && out_.record_file() != nullptr) write_region_data(*region);
  out_.put('}');
  if (with_picture && as_equation && region != nullptr) write_picture(*region);
  out_.put('}');
  return 1;
}

void RTFWriter::write_region_data(docRegion& region) {
  const std::vector<uint8_t> bytes = archive_region_bytes(region, gui_ != nullptr ? gui_->get_doc() : nullptr);
  if (bytes.empty()) return;
  TSRY_FILE* file = out_.record_file();
  write_control(kBin, static_cast<int>(bytes.size()));
  out_.put(" \n");
  out_.flush();
  // The bytes follow as text lines of their own.
  BitsEncoder encoder;
  constexpr size_t kPiece = 999;
  for (size_t at = 0; at < bytes.size(); at += kPiece)
    encoder.write(file, bytes.data() + at, std::min(kPiece, bytes.size() - at));
  encoder.flush(file);
  if (auto* lines = dynamic_cast<TsryFileStream*>(&out_)) lines->line_ended();
}

void RTFWriter::write_picture(docRegion& region) {
  const std::unique_ptr<ts_metafile> picture = region_metafile(region);
  if (picture == nullptr) return;
  const shpBox box = region.getBox();
  const int twips_per_pixel = 1440 / resolution_x_;
  out_.put('{');
  write_control(kResult);
  out_.put(" {");
  write_control(kPicture);
  write_control(kDown, (box.bottom() - box.alignPtY()) * twips_per_pixel / 10);
  write_control(kMetafile, 8);
  write_control(kPicWidth, picture->himetric_width());
  write_control(kPicHeight, picture->himetric_height());
  write_control(kPicWidthGoal, box.width() * twips_per_pixel);
  write_control(kPicHeightGoal, box.height() * twips_per_pixel);
  out_.put(' ');
  const std::string hex = picture->bits_as_hex();
  constexpr size_t kHexLine = 64;
  for (size_t at = 0; at < hex.size(); at += kHexLine) {
    const size_t n = std::min(kHexLine, hex.size() - at);
    out_.reserve(static_cast<int>(n));
    out_.put(hex.data() + at, static_cast<int>(n));
  }
  out_.put("}}");
}

void RTFWriter::write_page_break() {
  write_control(kParDefault);
  write_control(kPage);
  write_control(kPar);
  out_.put(' ');
}

void RTFWriter::finish() {
  out_.put('}');
  out_.flush();
}

void RTFWriter::push_frame(const RTFFrameBox& box, bool relative) { frames_.push_back({box, relative}); }

void RTFWriter::pop_frame() {
  if (!frames_.empty()) frames_.pop_back();
}
