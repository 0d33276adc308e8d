#include "htmlwriter/html_export_options.h"

#include <cstdlib>

#include "settings/app_profile.h"

namespace {

constexpr const char* kSection = "Preferences";

std::string text(const char* name, const char* fallback) { return GetProfileString(kSection, name, fallback); }

int number(const char* name, int fallback) {
  const std::string value = GetProfileString(kSection, name);
  if (value.empty()) return fallback;
  char* end = nullptr;
  const long n = std::strtol(value.c_str(), &end, 10);
  return end == value.c_str() ? fallback : static_cast<int>(n);
}

}  // namespace

htmlExportOptions::htmlExportOptions(bool plain_page) {
  set(number("SaveAsMathML", 0), number("MathMLRenderer", 1), number("SaveAsWebImages", 1),
      text("SaveAsWebImagesQuality", "75"), true, plain_page, number("SaveAsWebLayout", 0) == 0,
      text("SaveAsWebTemplate", ""), "", number("HTMLBorder", 0), number("HTMLCellspacing", 2),
      text("HTMLFiller", ""), text("HTMLMarginBottom", "1em"), text("HTMLMarginTop", "0.5em"),
      text("HTMLAlign", ""), text("HTMLVAlign", ""), number("HTMLPixelTol", 4), number("HTMLWidth", 0),
      number("HTMLMultipleTables", 0) != 0);
}

void htmlExportOptions::set(int mathml_output_, int mathml_renderer_, int image_format_,
                            const std::string& image_quality_, bool embed_data_, bool plain_, bool no_template_,
                            const std::string& template_name_, const std::string& title_, int border_,
                            int cell_spacing_, const std::string& filler_, const std::string& margin_bottom_,
                            const std::string& margin_top_, const std::string& align_, const std::string& valign_,
                            int pixel_tolerance_, int width_, bool multiple_tables_) {
  mathml_output = mathml_output_;
  mathml_renderer = mathml_renderer_;
  image_format = image_format_;
  image_quality = image_quality_;
  embed_data = embed_data_;
  plain = plain_;
  no_template = no_template_;
  template_name = no_template_ ? std::string() : template_name_;
  title = title_;
  border = border_;
  cell_spacing = cell_spacing_;
  filler = filler_;
  margin_bottom = margin_bottom_;
  margin_top = margin_top_;
  align = align_;
  valign = valign_;
  pixel_tolerance = pixel_tolerance_;
  width = width_;
  multiple_tables = multiple_tables_;
}
