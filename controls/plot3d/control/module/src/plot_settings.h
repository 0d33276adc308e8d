// The plot's per-user settings under Software\Orvantis\3-D Plot of the current user: 32-bit
// values ("ForceSoftwareRendering", "HighResolutionPrinting", "ShowExportMenu") and the texts
// "Font3DWeight" and "Font3DScale".
#pragma once

#include <cstdint>
#include <optional>

namespace plot3d {

inline constexpr const char* kPlotSettingsKey = "Software\\Orvantis\\3-D Plot";

// None when the key or the value is missing or not a 32-bit value.
std::optional<uint32_t> read_plot_setting(const char* name);
// Creates the key when needed; false when the value could not be written.
bool write_plot_setting(const char* name, uint32_t value);

// The weight and the height scale of the axis titles' glyphs.
struct PlotTextSettings {
  int weight = 400;
  double scale = 2.0;
  friend bool operator==(const PlotTextSettings&, const PlotTextSettings&) = default;
};
// "Font3DWeight" and "Font3DScale": the number at the start of each text (at most 10
// characters); a missing value is written as "400" or "2.00". A value that is not a number, a
// weight outside 1 to 1000 or a scale outside (0, 100] gives the default.
PlotTextSettings read_plot_text_settings();

}  // namespace plot3d
