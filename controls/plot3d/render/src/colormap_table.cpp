#include "plot3d/colormap_table.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "graphics/colormap_file.h"

namespace plot3d {

namespace {
// Colormap files are a few kilobytes; anything far larger is no colormap.
constexpr std::uintmax_t kLargestColormapFile = 64u << 20;
}  // namespace

bool ColormapTable::add(std::string name, const std::vector<uint32_t>& colours) {
  if (colours.empty()) return false;
  Entry e;
  e.name = std::move(name);
  e.colours.reserve(colours.size());
  for (uint32_t c : colours) e.colours.push_back(c | 0xFF000000u);
  entries_.push_back(std::move(e));
  ++generation_;
  return true;
}

std::vector<std::string> ColormapTable::names() const {
  std::vector<std::string> out;
  out.reserve(entries_.size());
  for (const Entry& e : entries_) out.push_back(e.name);
  return out;
}

bool ColormapTable::read_file(const std::string& path) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return false;
  const auto size = std::filesystem::file_size(path, ec);
  if (ec || size > kLargestColormapFile) return false;
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const ColormapContents c = parse_colormap(bytes.data(), bytes.size());
  if (c.status != ColormapStatus::ok) return false;
  return add(std::filesystem::path(path).stem().string(), c.colors);
}

void ColormapTable::load_folder(const std::string& folder) {
  std::error_code ec;
  std::vector<std::filesystem::path> files;
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    if (it->path().extension() == ".cmp") files.push_back(it->path());
  }
  if (files.empty()) return;
  std::sort(files.begin(), files.end());
  clear();
  for (const auto& f : files) read_file(f.string());
}

std::optional<std::array<double, 3>> ColormapTable::colour(int k, double t) const {
  if (k < 0 || static_cast<size_t>(k) >= entries_.size()) return std::nullopt;
  const auto& cs = entries_[static_cast<size_t>(k)].colours;
  const size_t n = cs.size();
  t = std::clamp(t, 0.0, 1.0);
  const size_t e = std::min(n - 1, static_cast<size_t>(std::floor((n - 1) * t)));
  auto comp = [](uint32_t c, int shift) { return double((c >> shift) & 0xFFu) / 255.0; };
  std::array<double, 3> out{comp(cs[e], 0), comp(cs[e], 8), comp(cs[e], 16)};
  if (e + 1 < n) {
    const double step = 1.0 / double(n - 1);
    const double w = (t - double(e) * step) / step;
    for (int c = 0; c < 3; ++c) out[c] += w * (comp(cs[e + 1], 8 * c) - out[c]);
  }
  return out;
}

int ColormapTable::index_of_name(const std::string& name) const {
  if (name == kRainbowName) return 0;
  if (name == kGreyName) return 1;
  for (size_t k = 0; k < entries_.size(); ++k) {
    if (entries_[k].name == name) return static_cast<int>(k) + 2;
  }
  return 0;
}

ColormapTable& program_colormaps() {
  static ColormapTable table;
  return table;
}

std::string colormap_folder_beside(const std::string& program) {
  return (std::filesystem::path(program).parent_path() / "cmaps").string();
}

bool load_program_colormaps() {
  std::error_code ec;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec || program.empty()) return false;
  program_colormaps().load_folder(colormap_folder_beside(program.string()));
  return true;
}

}  // namespace plot3d
