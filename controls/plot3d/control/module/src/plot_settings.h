// The plot's per-user settings: 32-bit values under Software\Orvantis\3-D Plot of the current
// user ("ForceSoftwareRendering", "HighResolutionPrinting", "ShowExportMenu").
#pragma once

#include <cstdint>
#include <optional>

namespace plot3d {

inline constexpr const char* kPlotSettingsKey = "Software\\Orvantis\\3-D Plot";

// None when the key or the value is missing or not a 32-bit value.
std::optional<uint32_t> read_plot_setting(const char* name);
// Creates the key when needed; false when the value could not be written.
bool write_plot_setting(const char* name, uint32_t value);

}  // namespace plot3d
