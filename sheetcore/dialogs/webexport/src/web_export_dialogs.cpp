#include "sheetdialogs/web_export_dialogs.h"

#include <cerrno>
#include <cstdlib>

#include "htmlwriter/html_export_options.h"

namespace webdlg {

namespace web_export_dialogs {
int number(const ProfileRead& read, const char* name, int fallback) {
  const std::string text = read(name, "");
  if (text.empty()) return fallback;
  char* end = nullptr;
  errno = 0;
  const long v = std::strtol(text.c_str(), &end, 10);
  if (end == text.c_str() || errno == ERANGE || v < -2147483647L || v > 2147483647L) return fallback;
  return static_cast<int>(v);
}
}  // namespace web_export_dialogs

HtmlLayoutOptions HtmlLayoutOptions::load(const ProfileRead& read) {
  namespace w = web_export_dialogs;
  HtmlLayoutOptions o;
  o.multiple_tables = w::number(read, "HTMLMultipleTables", 0) != 0;
  o.border = w::number(read, "HTMLBorder", 0);
  o.cell_spacing = w::number(read, "HTMLCellspacing", 2);
  o.filler = read("HTMLFiller", "");
  o.pixel_tolerance = w::number(read, "HTMLPixelTol", 4);
  o.width = w::number(read, "HTMLWidth", 0);
  o.margin_bottom = read("HTMLMarginBottom", "1em");
  o.margin_top = read("HTMLMarginTop", "0.5em");
  o.align = read("HTMLAlign", "");
  o.valign = read("HTMLVAlign", "");
  return o;
}

bool HtmlLayoutOptions::store(const ProfileWrite& write) const {
  bool ok = true;
  const auto put = [&](const char* name, const std::string& value) { ok = write(name, value) && ok; };
  put("HTMLMultipleTables", multiple_tables ? "1" : "0");
  put("HTMLBorder", std::to_string(border));
  put("HTMLCellspacing", std::to_string(cell_spacing));
  put("HTMLFiller", filler);
  put("HTMLPixelTol", std::to_string(pixel_tolerance));
  put("HTMLWidth", std::to_string(width));
  put("HTMLMarginBottom", margin_bottom);
  put("HTMLMarginTop", margin_top);
  put("HTMLAlign", align);
  put("HTMLVAlign", valign);
  return ok;
}

WebPageChoices::WebPageChoices(const htmlExportOptions& s, const ProfileRead& read)
    : mathml(s.mathml_output != 0), renderer(s.mathml_renderer), lossless_images(s.image_format == 1),
      quality(std::atoi(s.image_quality.c_str())), no_template(s.no_template),
      template_path(read("SaveAsWebTemplate", "")), title(s.title) {}

std::string WebPageChoices::validate() const {
  if (quality_enabled() && (quality < 10 || quality > 100)) return "The image quality must be a whole number from 10 to 100.";
  return {};
}

bool WebPageChoices::store(htmlExportOptions& s) const {
  if (!validate().empty()) return false;
  s.mathml_output = mathml ? 1 : 0;
  s.mathml_renderer = renderer;
  s.image_format = lossless_images ? 1 : 0;
  s.image_quality = std::to_string(quality);
  s.no_template = no_template;
  s.template_name = no_template ? std::string() : template_path;
  s.title = title;
  s.after_save = open_after_saving;
  return true;
}

}  // namespace webdlg
