// The HTML options dialog's ten layout values (read and written through the caller's profile
// functions, section "Preferences") and the save-as-web-page choices of one save.
#pragma once

#include <functional>
#include <string>

struct htmlExportOptions;

namespace webdlg {

using ProfileRead = std::function<std::string(const std::string& name, const std::string& fallback)>;
using ProfileWrite = std::function<bool(const std::string& name, const std::string& value)>;

struct HtmlLayoutOptions {
  bool multiple_tables = false;
  int border = 0;
  int cell_spacing = 2;
  std::string filler;
  int pixel_tolerance = 4;
  int width = 0;
  std::string margin_bottom = "1em";
  std::string margin_top = "0.5em";
  std::string align;
  std::string valign;

  // The stored values, each missing or unreadable one at its default.
  static HtmlLayoutOptions load(const ProfileRead& read);
  // Writes all ten; false when a write failed.
  bool store(const ProfileWrite& write) const;
};

// The choices of one save as a web page.
class WebPageChoices {
 public:
  // From the save's settings; the template path from the profile value "SaveAsWebTemplate".
  WebPageChoices(const htmlExportOptions& settings, const ProfileRead& read);
  bool renderer_enabled() const { return mathml; }
  bool quality_enabled() const { return !lossless_images; }
  bool template_enabled() const { return !no_template; }
  // Empty when the choices can be taken, else the message.
  std::string validate() const;
  // Writes the choices into the settings; false (settings unchanged) when they do not validate.
  bool store(htmlExportOptions& settings) const;

  bool mathml = false;
  int renderer = 0;
  bool lossless_images = true;  // image kind 1
  int quality = 75;
  bool no_template = true;
  std::string template_path;
  std::string title;
  bool open_after_saving = false;
};

}  // namespace webdlg
