// The settings of a web-page export, read from the Preferences section of the profile.
#pragma once

#include <string>

struct htmlExportOptions {
  // Reads the settings; `plain` makes a page without worksheet data.
  explicit htmlExportOptions(bool plain);
  // Defaults only, nothing read (tests, callers that set the fields themselves).
  htmlExportOptions() = default;

  // Sets every field in one call (the no-template flag clears the template name).
  void set(int mathml_output, int mathml_renderer, int image_format, const std::string& image_quality,
           bool embed_data, bool plain, bool no_template, const std::string& template_name,
           const std::string& title, int border, int cell_spacing, const std::string& filler,
           const std::string& margin_bottom, const std::string& margin_top, const std::string& align,
           const std::string& valign, int pixel_tolerance, int width, bool multiple_tables);

  int mathml_output = 0;
  int mathml_renderer = 1;
  int image_format = 1;  // 0 JPEG, 1 PNG
  std::string image_quality = "75";
  bool embed_data = true;
  bool plain = false;
  bool no_template = true;
  std::string template_name;
  std::string title;
  bool after_save = false;
  int border = 0;
  int cell_spacing = 2;
  std::string filler;
  std::string margin_bottom = "1em";
  std::string margin_top = "0.5em";
  std::string align;
  std::string valign;
  int pixel_tolerance = 4;
  int width = 0;
  bool multiple_tables = false;
};
