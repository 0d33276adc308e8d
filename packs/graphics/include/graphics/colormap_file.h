// The colormap file (.cmp) of the 3-D plot: the archived header string "Orvantis Colormap"
// (a length byte 17, then the characters), a signed 32-bit colour count, then one 32-bit word
// a colour (red bits 0-7, green 8-15, blue 16-23), all little-endian.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

enum class ColormapStatus {
  ok,
  bad_header,      // not exactly the header string
  bad_count,       // a negative count
  short_file,      // fewer colour words than the count says (checked before allocating)
};

struct ColormapContents {
  ColormapStatus status = ColormapStatus::ok;
  std::vector<uint32_t> colors;
};

// Reads the fields from bytes; reads nothing past `size`.
ColormapContents parse_colormap(const uint8_t* data, size_t size);
// The file's bytes for the colour words.
std::vector<uint8_t> encode_colormap(const std::vector<uint32_t>& colors);
// A component on the 0 to 255 scale as a byte: clamped, NaN 0, truncated.
uint32_t colormap_component(double x);

// The folder of the 3-D plot control's module (the default value of the registry key
// HKCR "CLSID\{273E49A5-...}\InprocServer32"; a bare module name lies in the module folder), as a
// POSIX path ending in '/'; none when the control is not registered.
std::optional<std::string> plot_control_folder();
// The file a colormap name stands for: a name with a drive or a folder is used as it is,
// ".cmp" added when it has no extension; a bare name lies in the control's "cmaps" folder and
// always gets ".cmp" added (so "hot.cmp" is "hot.cmp.cmp" for loading and saving alike).
std::string colormap_path(const std::string& control_folder, const std::string& name);
