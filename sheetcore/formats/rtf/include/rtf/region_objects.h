// What an RTF object group carries of a region: its archived form (read back only as the
// class the group names) and, for equations, a picture of it in a metafile of our own.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

class docDocument;
class docRegion;
class ts_metafile;
struct tsRuntimeClass;

// The region archived alone (an archive header of the newest generation, then the region with
// its class record); empty when it cannot be written.
std::vector<uint8_t> archive_region_bytes(const docRegion& region, docDocument* document);
// The region read back from such bytes, made only when its class is `expected` or derived
// from it; null otherwise, and for bytes that do not read.
docRegion* region_from_archive_bytes(const std::vector<uint8_t>& bytes, docDocument* document,
                                     const tsRuntimeClass* expected);

// Windows metafile bytes (no placeable header) of one record that stretches the packed
// device-independent bitmap over width x height, in an anisotropic window of that size; empty
// when a size does not fit the records' 16-bit fields.
std::vector<uint8_t> bitmap_metafile_bits(const std::vector<uint8_t>& dib, int32_t dib_width, int32_t dib_height,
                                          int32_t width, int32_t height);
// The region drawn on white as such a metafile, its size the region's box in pixels; null
// when no picture can be made.
std::unique_ptr<ts_metafile> region_metafile(docRegion& region);
