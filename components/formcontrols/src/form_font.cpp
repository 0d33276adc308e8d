// The stock Font of the form controls: its properties by name, its stored form and the font
// the face is drawn with.
#include <algorithm>
#include <cctype>
#include <charconv>
#include <string_view>

#include "compbase/prop_exchange.h"
#include "formcontrols/form_control.h"

namespace forms {

namespace form_font_detail {

// Pixels of a size in points on a 96 dots-per-inch screen.
int32_t pixels_of_points(int32_t points) { return (points * 96 + 36) / 72; }

bool parse_flag(const std::string& text, bool& out) {
  if (text != "0" && text != "1") return false;
  out = text == "1";
  return true;
}

struct FlagProperty {
  const char* name;
  bool FormFont::*member;
};
constexpr FlagProperty kFontFlags[] = {
    {"FontBold", &FormFont::bold},
    {"FontItalic", &FormFont::italic},
    {"FontUnderline", &FormFont::underline},
    {"FontStrikethrough", &FormFont::strikethrough},
};

// Dispatch ids of the font's members, below the shared style properties' (0x7F01 on).
constexpr FormMember kFontMembers[] = {
    {"FontName", 0x7E00, FormType::text},     {"FontSize", 0x7E01, FormType::integer},
    {"FontBold", 0x7E02, FormType::boolean},  {"FontItalic", 0x7E03, FormType::boolean},
    {"FontUnderline", 0x7E04, FormType::boolean}, {"FontStrikethrough", 0x7E05, FormType::boolean},
};

bool same_font_name(const std::string& a, const char* b) {
  const std::string_view v(b);
  return a.size() == v.size() && std::equal(a.begin(), a.end(), v.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

}  // namespace form_font_detail

const FormMember* MyControl::font_member(int32_t id) const {
  if (!has_font_property()) return nullptr;
  for (const FormMember& m : form_font_detail::kFontMembers)
    if (m.id == id) return &m;
  return nullptr;
}

const FormMember* MyControl::font_member(const std::string& name) const {
  if (!has_font_property()) return nullptr;
  for (const FormMember& m : form_font_detail::kFontMembers)
    if (form_font_detail::same_font_name(name, m.name)) return &m;
  return nullptr;
}

int32_t MyControl::text_height() const {
  return has_font() ? std::max(1, form_font_detail::pixels_of_points(font_.size)) : kTextHeight;
}

int32_t MyControl::char_width() const { return has_font() ? std::max(1, text_height() / 2) : kCharWidth; }

LWFont MyControl::design_font(int32_t face_height) const {
  LWFont f;
  if (has_font()) {
    f.face = font_.name;
    f.height = text_height();
    f.bold = font_.bold;
    f.italic = font_.italic;
    f.underline = font_.underline;
    f.strikethrough = font_.strikethrough;
    return f;
  }
  // The system dialog font (the canvas's own face), no taller than the face less 6 pixels.
  f.height = face_height - 6 < kTextHeight ? std::max(1, face_height - 6) : kTextHeight;
  return f;
}

bool MyControl::get_font_property(const std::string& name, std::string& value) const {
  if (!has_font_property()) return false;
  if (name == "FontName") {
    value = font_.name;
    return true;
  }
  if (name == "FontSize") {
    value = std::to_string(font_.size);
    return true;
  }
  for (const auto& flag : form_font_detail::kFontFlags)
    if (name == flag.name) {
      value = font_.*flag.member ? "1" : "0";
      return true;
    }
  return false;
}

bool MyControl::put_font_property(const std::string& name, const std::string& value, bool& refused) {
  if (!has_font_property()) return false;
  FormFont next = font_;
  if (name == "FontName") {
    refused = value.size() > kLongestFontName;
    next.name = value;
    // A face without a size takes the dialog font's.
    if (next.size == 0) next.size = 10;
  } else if (name == "FontSize") {
    int32_t size = 0;
    const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), size);
    refused = ec != std::errc() || end != value.data() + value.size() || size < 1 || size > kLargestFontSize;
    next.size = size;
  } else {
    bool found = false;
    for (const auto& flag : form_font_detail::kFontFlags)
      if (name == flag.name) {
        found = true;
        refused = !form_font_detail::parse_flag(value, next.*flag.member);
      }
    if (!found) return false;
  }
  if (!refused && next != font_) {
    font_ = std::move(next);
    Changed();
  }
  return true;
}

void MyControl::exchange_font(CPropExchange& px) {
  if (!has_font_property()) return;
  FormFont f = font_;
  px.PX_String("FontName", f.name);
  px.PX_Long("FontSize", f.size);
  for (const auto& flag : form_font_detail::kFontFlags) px.PX_Bool(flag.name, f.*flag.member);
  if (!px.IsLoading()) return;
  // A stored font out of reason leaves the control without one.
  if (f.name.size() > kLongestFontName || f.size < 1 || f.size > kLargestFontSize) f = FormFont{};
  font_ = std::move(f);
}

}  // namespace forms
