// The plot as a Windows bitmap file drawn off screen at a chosen resolution and colour depth.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>

namespace plot3d {

// The resolution and depth asked before a bitmap export.
struct BitmapChoice {
  int dotsPerInch = 600;
  int bitsPerPixel = 24;  // 8, 16 or 24
};

// The file's layout for a width x height picture. The file size is reckoned with 24 bits a
// pixel in every depth (smaller depths end with spare bytes); the pixels start on a multiple of 4.
struct BitmapLayout {
  uint32_t fileSize = 0;
  uint32_t pixelOffset = 0;
  uint32_t imageSize = 0;  // rows of the depth, each padded to 4 bytes
  uint32_t rowBytes = 0;
};
BitmapLayout bitmap_layout(int width, int height, int bits);

// The 3-3-2 colour table: entry i has red (i & 7), green ((i >> 3) & 7) and blue (i >> 6).
struct PaletteEntry {
  uint8_t red, green, blue;
};
std::array<PaletteEntry, 256> palette_332();
// The nearest 3-3-2 entry of a colour.
uint8_t palette_332_index(uint8_t red, uint8_t green, uint8_t blue);

// The complete file for RGBA pixels (rows bottom-up, 4 bytes a pixel) of a width x height
// picture in the given depth (8, 16 or anything else: 24).
std::vector<uint8_t> bitmap_file_bytes(const std::vector<uint8_t>& rgba, int width, int height, int bits);

// The export: creates (truncates) the file; when the control size is positive in both
// directions asks for the choice (none: cancelled) and draws the scene off screen at
// size x dpi / 96 through `render` (called with the context current, the width and the height).
// A cancelled or empty export leaves an empty file. False when the file cannot be written, the
// export was cancelled or the picture could not be drawn.
bool export_bitmap(const std::filesystem::path& path, int control_width, int control_height,
                   const std::function<std::optional<BitmapChoice>()>& ask,
                   const std::function<void(int width, int height)>& render);

}  // namespace plot3d
