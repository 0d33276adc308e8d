// JPEG and PNG pictures decoded into packed bitmap blocks (40-byte header, colour table, rows
// bottom-up in blue-green-red order), and their loading from a local path, a "file://" form or
// a web address.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class ts_dibitmap;

// 24 bits for colour images, 8 bits with a grey ramp for grey ones; the density in dots per
// centimetre becomes pixels per metre. Empty for a damaged image, a colour space other than
// grey or RGB, or more pixels than kBmpPixelLimit. A cut image ends as if its end were reached.
std::vector<uint8_t> decode_jpeg_block(const uint8_t* data, size_t size);

// Result codes of decode_png_block.
enum PngResult { png_ok = 0, png_no_memory = 3, png_library_error = 5, png_bad_colour_type = 7, png_no_source = 8 };
// Grey up to 8 bits (2 bits widened to 4, 16 cut to 8), palettes, RGB at 24 bits; alpha
// dropped; the pixel-size chunk in metres gives the resolution.
PngResult decode_png_block(const uint8_t* data, size_t size, std::vector<uint8_t>& block);

// The bytes of a picture source: "http:" and "https:" addresses through the locators, else
// a local file ("file:///" or "file://" dropped, '/' read as '\\', the Windows path mapped to
// the file system). Only regular files are opened. False when nothing could be read.
bool read_picture_source(const std::string& source, std::string& bytes);

// Null when the source cannot be read or decoded.
std::unique_ptr<ts_dibitmap> load_jpeg_picture(const std::string& source);
std::unique_ptr<ts_dibitmap> load_png_picture(const std::string& source);
