// The colormaps read from ".cmp" files: entry k is a model's colormap index k + 2.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace plot3d {

class ColormapTable {
 public:
  struct Entry {
    std::string name;              // the file's base name
    std::vector<uint32_t> colours; // each with alpha 255
  };

  // Names of the two built-in scales (indexes 0 and 1).
  static constexpr const char* kRainbowName = "Rainbow";
  static constexpr const char* kGreyName = "Grey";

  // Reads every "*.cmp" file of `folder` in name order; a folder without one keeps the table.
  void load_folder(const std::string& folder);
  // Reads one file and appends its entry; a file that cannot be read or whose header, count
  // or length is wrong is skipped. True when an entry was appended.
  bool read_file(const std::string& path);
  bool add(std::string name, const std::vector<uint32_t>& colours);
  void clear() {
    entries_.clear();
    ++generation_;
  }
  // Counts the changes of the entries, so that a plot sees when its indices may be stale.
  uint64_t generation() const { return generation_; }
  // The entries' names in order.
  std::vector<std::string> names() const;

  size_t size() const { return entries_.size(); }
  const Entry& entry(size_t k) const { return entries_[k]; }
  // The colour at t in 0..1 (linear between neighbouring entries); none for an index outside
  // the table.
  std::optional<std::array<double, 3>> colour(int k, double t) const;
  // 0 for the rainbow's name, 1 for the grey's, 2 + the first entry of that name, else 0.
  int index_of_name(const std::string& name) const;

 private:
  std::vector<Entry> entries_;
  uint64_t generation_ = 0;
};

// The colormaps shared by every plot of the process.
ColormapTable& program_colormaps();
// The folder "cmaps" beside `program` (a path of the running program's file).
std::string colormap_folder_beside(const std::string& program);
// Reads the folder "cmaps" beside the running program into program_colormaps() (a folder
// without ".cmp" files keeps the table); false when the program's path cannot be had. Read when
// the first plot is made and again whenever a plot's property sheet opens, so that maps added
// meanwhile are offered.
bool load_program_colormaps();

}  // namespace plot3d
