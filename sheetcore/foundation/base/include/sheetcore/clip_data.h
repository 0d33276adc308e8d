// The data of one clipboard or drag exchange: a data source that owns every medium cached on
// it, in the order cached, and the data object a receiver reads it through.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

using ClipFormat = uint16_t;

// The standard formats used beside the registered ones.
inline constexpr ClipFormat CF_TEXT = 1;
inline constexpr ClipFormat CF_BITMAP = 2;
inline constexpr ClipFormat CF_METAFILEPICT = 3;
inline constexpr ClipFormat CF_DIB = 8;
inline constexpr ClipFormat CF_PALETTE = 9;
inline constexpr ClipFormat CF_HDROP = 15;

// How a medium carries its data.
enum class ClipMediumKind : uint8_t {
  global,    // a memory block with its size
  storage,   // a compound file's bytes (a storage with a stream "Contents")
  bitmap,    // a device bitmap: the packed device-independent bitmap standing for it
  metafile,  // a metafile picture: its bytes
  palette,   // a palette: its entries as bytes
  stream,    // a stream's bytes
};

struct ClipMedium {
  ClipMediumKind kind = ClipMediumKind::global;
  std::vector<uint8_t> bytes;
};

class ClipDataSource {
 public:
  // The source owns the medium from now on; a format cached twice keeps its first medium.
  void CacheData(ClipFormat format, ClipMedium medium);
  void CacheGlobalData(ClipFormat format, std::vector<uint8_t> block) {
    CacheData(format, {ClipMediumKind::global, std::move(block)});
  }
  struct Entry {
    ClipFormat format;
    ClipMedium medium;
  };
  const std::vector<Entry>& entries() const { return entries_; }
  bool empty() const { return entries_.empty(); }

 private:
  std::vector<Entry> entries_;
};

// What a receiver sees of a source: formats by number, each fetched as a copy the receiver
// owns (as the system hands out fetched media).
class ClipDataObject {
 public:
  explicit ClipDataObject(std::shared_ptr<const ClipDataSource> source) : source_(std::move(source)) {}
  bool IsDataAvailable(ClipFormat format) const { return find(format) != nullptr; }
  // The medium of the format, when present and of that kind.
  std::unique_ptr<ClipMedium> GetData(ClipFormat format, ClipMediumKind kind) const;
  std::unique_ptr<ClipMedium> GetGlobalData(ClipFormat format) const {
    return GetData(format, ClipMediumKind::global);
  }

 private:
  const ClipMedium* find(ClipFormat format) const;
  std::shared_ptr<const ClipDataSource> source_;
};

// A data object holding one medium (tests, drops, the fuzz target).
ClipDataObject single_format_object(ClipFormat format, ClipMedium medium);
