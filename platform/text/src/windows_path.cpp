#include "platform/windows_path.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <vector>

namespace ts {
namespace {

using Parts = std::vector<std::string_view>;

bool is_separator(char c) { return c == '\\' || c == '/'; }
bool is_letter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
char upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }
int drive_index(char letter) { return is_letter(letter) ? upper(letter) - 'A' : -1; }

// A first component that a Windows reader would take for a drive ("c:x").
bool looks_like_drive(std::string_view part) {
  return part.size() >= 2 && is_letter(part[0]) && part[1] == ':';
}

template <class IsSeparator>
Parts split(std::string_view s, IsSeparator is_sep) {
  Parts parts;
  std::size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && is_sep(s[i])) ++i;
    const std::size_t start = i;
    while (i < s.size() && !is_sep(s[i])) ++i;
    if (i > start) parts.push_back(s.substr(start, i - start));
  }
  return parts;
}

Parts split_posix(std::string_view s) {
  return split(s, [](char c) { return c == '/'; });
}

// Resolves "." and ".." by name; ".." never removes the first `floor` parts.
Parts resolve(const Parts& parts, std::size_t floor) {
  Parts out;
  for (std::string_view p : parts) {
    if (p == ".") continue;
    if (p == "..") {
      if (out.size() > floor) out.pop_back();
      continue;
    }
    out.push_back(p);
  }
  return out;
}

std::string join(Parts::const_iterator first, Parts::const_iterator last, char sep) {
  std::string out;
  for (auto it = first; it != last; ++it) {
    if (it != first) out += sep;
    out += *it;
  }
  return out;
}

enum class Kind { relative, rooted, drive_absolute, drive_relative, unc };

struct Parsed {
  Kind kind;
  char drive;  // upper case, for the drive kinds
  std::string_view rest;
};

bool iequals(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (upper(a[i]) != upper(b[i])) return false;
  return true;
}

Parsed parse(std::string_view p) {
  // The long-path prefix "\\?\" (and "\\?\UNC\server\...").
  if (p.size() >= 4 && p.substr(0, 4) == "\\\\?\\") {
    p.remove_prefix(4);
    if (p.size() >= 4 && iequals(p.substr(0, 3), "UNC") && is_separator(p[3]))
      return {Kind::unc, 0, p.substr(4)};
  }
  if (p.size() >= 2 && is_letter(p[0]) && p[1] == ':') {
    if (p.size() >= 3 && is_separator(p[2])) return {Kind::drive_absolute, upper(p[0]), p.substr(3)};
    return {Kind::drive_relative, upper(p[0]), p.substr(2)};
  }
  if (p.size() >= 3 && is_separator(p[0]) && is_separator(p[1]) && !is_separator(p[2]))
    return {Kind::unc, 0, p.substr(2)};
  if (!p.empty() && is_separator(p[0])) return {Kind::rooted, 0, p.substr(1)};
  return {Kind::relative, 0, p};
}

std::string normalise_root(std::string_view root) {
  const Parts parts = resolve(split_posix(root), 0);
  return "/" + join(parts.begin(), parts.end(), '/');
}

std::mutex g_drive_mutex;
std::shared_ptr<const DriveTable> g_drives;

std::shared_ptr<const DriveTable> current_drives() {
  std::lock_guard lock(g_drive_mutex);
  if (!g_drives) g_drives = std::make_shared<const DriveTable>(DriveTable::from_environment());
  return g_drives;
}

}  // namespace

bool DriveTable::set(char letter, std::string_view root) {
  const int i = drive_index(letter);
  if (i < 0 || root.empty() || root[0] != '/') return false;
  roots_[i] = normalise_root(root);
  return true;
}

void DriveTable::clear(char letter) {
  const int i = drive_index(letter);
  if (i >= 0) roots_[i].clear();
}

bool DriveTable::is_mapped(char letter) const {
  const int i = drive_index(letter);
  return i >= 0 && !roots_[i].empty();
}

std::string DriveTable::root(char letter) const {
  return is_mapped(letter) ? roots_[drive_index(letter)] : std::string("/");
}

DriveTable DriveTable::from_environment() {
  DriveTable table;
  std::string name = "TESSARY_DRIVE_X";
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    name.back() = letter;
    if (const char* value = std::getenv(name.c_str())) table.set(letter, value);
  }
  return table;
}

DriveTable drive_table() { return *current_drives(); }

void set_drive_table(DriveTable table) {
  auto fresh = std::make_shared<const DriveTable>(std::move(table));
  std::lock_guard lock(g_drive_mutex);
  g_drives = std::move(fresh);
}

void reset_drive_table() { set_drive_table(DriveTable::from_environment()); }

std::string windows_to_posix_path(std::string_view windows_path) {
  return windows_to_posix_path(windows_path, *current_drives());
}

std::string posix_to_windows_path(std::string_view posix_path) {
  return posix_to_windows_path(posix_path, *current_drives());
}

std::string windows_to_posix_path(std::string_view windows_path, const DriveTable& drives) {
  const Parsed p = parse(windows_path);
  const bool trailing = !p.rest.empty() && is_separator(p.rest.back());
  const Parts parts = split(p.rest, is_separator);
  std::string out;
  Parts kept;
  switch (p.kind) {
    case Kind::relative:
    case Kind::drive_relative:
      if (parts.empty()) return p.kind == Kind::drive_relative ? "." : "";
      kept = parts;
      if (looks_like_drive(kept.front())) out = "./";
      break;
    case Kind::rooted:
      kept = resolve(parts, 0);
      out = "/";
      break;
    case Kind::drive_absolute:
      kept = resolve(parts, 0);
      out = drives.root(p.drive);
      if (out != "/") out += '/';  // a drive's root keeps its separator
      break;
    case Kind::unc:
      kept = resolve(parts, 2);  // never above \\server\share
      out = kept.empty() ? "/net" : "/net/";
      break;
  }
  out += join(kept.begin(), kept.end(), '/');
  if (trailing && !kept.empty()) out += '/';
  return out;
}

std::string posix_to_windows_path(std::string_view posix_path, const DriveTable& drives) {
  const bool trailing = !posix_path.empty() && posix_path.back() == '/';
  if (posix_path.empty() || posix_path[0] != '/') {
    const Parts parts = split_posix(posix_path);
    if (parts.empty()) return "";
    std::string out = looks_like_drive(parts.front()) ? ".\\" : "";
    out += join(parts.begin(), parts.end(), '\\');
    if (trailing) out += '\\';
    return out;
  }
  const Parts parts = resolve(split_posix(posix_path), 0);
  // The longest mapped drive root holding the path wins; /net/<server> competes as a root
  // one part long, and a drive wins a tie. A path that is a drive's root itself is that
  // drive's only when written with the trailing '/' that a drive's root always has, so
  // that "/mnt/c" and "/mnt/c/" keep apart.
  int best = -1;
  std::size_t best_length = 0;
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    if (!drives.is_mapped(letter)) continue;
    const std::string root = drives.root(letter);
    const Parts root_parts = split_posix(root);
    if (root_parts.size() > parts.size()) continue;
    if (!std::equal(root_parts.begin(), root_parts.end(), parts.begin())) continue;
    if (root_parts.size() == parts.size() && !trailing) continue;
    if (best < 0 || root_parts.size() > best_length) {
      best = letter;
      best_length = root_parts.size();
    }
  }
  const bool unc = parts.size() >= 2 && parts[0] == "net";
  std::string out;
  std::size_t skip = 0;
  if (best >= 0 && !(unc && best_length < 1)) {
    out = std::string(1, static_cast<char>(best)) + ":\\";
    skip = best_length;
  } else if (unc) {
    // A server named "?" needs the long form, or it would read as the "\\?\" prefix.
    out = parts[1] == "?" ? "\\\\?\\UNC\\" : "\\\\";
    skip = 1;
  } else {
    out = "\\";
  }
  out += join(parts.begin() + static_cast<std::ptrdiff_t>(skip), parts.end(), '\\');
  if (trailing && parts.size() > skip) out += '\\';
  return out;
}

bool windows_path_is_absolute(std::string_view path) noexcept {
  const Kind k = parse(path).kind;
  return k == Kind::drive_absolute || k == Kind::unc;
}

bool windows_path_is_unc(std::string_view path) noexcept { return parse(path).kind == Kind::unc; }

bool windows_path_has_drive(std::string_view path) noexcept { return windows_path_drive(path) != 0; }

char windows_path_drive(std::string_view path) noexcept {
  const Parsed p = parse(path);
  return (p.kind == Kind::drive_absolute || p.kind == Kind::drive_relative) ? p.drive : 0;
}

}  // namespace ts
