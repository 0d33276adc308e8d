#include "records/path_utilities.h"

#include "values/file_paths.h"

namespace {

char lower_ascii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Drops "./" where it starts the text or follows a separator.
std::string drop_current_folder_marks(std::string_view text) {
  std::string out;
  size_t i = 0;
  while (i < text.size()) {
    const bool at_segment_start = i == 0 || is_path_separator(text[i - 1]);
    if (at_segment_start && text[i] == '.' && i + 1 < text.size() && is_path_separator(text[i + 1])) {
      i += 2;
      continue;
    }
    out += text[i++];
  }
  return out;
}

}  // namespace

bool is_path_separator(char c) { return c == '/' || c == '\\'; }

bool is_relative_folder(std::string_view text) {
  if (!text.empty() && is_path_separator(text[0])) return false;
  if (text.size() <= 1) return true;
  return text[1] != ':';
}

int first_separator_index(std::string_view text) {
  for (size_t i = 0; i < text.size(); ++i)
    if (is_path_separator(text[i])) return static_cast<int>(i);
  return -1;
}

char separator_style(std::string_view text) {
  const int i = first_separator_index(text);
  return i < 0 ? '/' : text[static_cast<size_t>(i)];
}

int split_unc_path(std::string_view text, std::string& server, std::string& share,
                   std::string& rest) {
  if (text.size() < 2 || !is_path_separator(text[0]) || !is_path_separator(text[1])) return 0;
  size_t i = 2;
  const size_t server_start = i;
  while (i < text.size() && !is_path_separator(text[i])) ++i;
  server.assign(text.substr(server_start, i - server_start));
  if (server.empty() || i >= text.size()) return 0;
  const size_t share_start = ++i;
  while (i < text.size() && !is_path_separator(text[i])) ++i;
  share.assign(text.substr(share_start, i - share_start));
  if (share.empty() || i >= text.size()) return 0;
  if (i + 1 < text.size()) rest.assign(text.substr(i + 1));
  return 1;
}

bool starts_with_parent(std::string_view text) {
  return text.size() > 2 && text[0] == '.' && text[1] == '.' && is_path_separator(text[2]);
}

bool same_path_char(char a, char b) {
  if (is_path_separator(a) && is_path_separator(b)) return true;
  return lower_ascii(a) == lower_ascii(b);
}

int common_folder_end(std::string_view a, std::string_view b) {
  int last = -1;
  for (size_t i = 0; i < a.size() && i < b.size() && same_path_char(a[i], b[i]); ++i)
    if (is_path_separator(a[i])) last = static_cast<int>(i);
  return last;
}

int collapse_parent_folders(std::string& text) {
  std::string out;
  size_t i = 0;
  while (i < text.size()) {
    const char c = text[i];
    if (is_path_separator(c) && starts_with_parent(std::string_view(text).substr(i + 1))) {
      // Drop the last folder written (back to the separator before it) and the "..".
      size_t cut = out.size();
      while (cut > 0 && !is_path_separator(out[cut - 1])) --cut;
      if (cut == 0) return 0;
      out.resize(cut - 1);
      i += 3;  // the separator that follows ".." is copied next
      continue;
    }
    out += c;
    ++i;
  }
  text = std::move(out);
  return 1;
}

int make_absolute_path(std::string_view relative, std::string_view base, std::string& result) {
  if (!base.empty()) {
    UrlComponents url;
    const std::string base_text(base);
    if (SUCCEEDED(url.crack(base_text.c_str()))) {
      std::string scheme = url.scheme();
      for (char& ch : scheme) ch = lower_ascii(ch);
      if (scheme != "file") {
        std::string combined;
        if (!url.combine(relative, false, combined)) return 0;
        result = std::move(combined);
        return 1;
      }
    }
  }
  if (base.empty() || !is_relative_folder(relative)) return 0;
  std::string joined(base);
  joined += drop_current_folder_marks(relative);
  if (!collapse_parent_folders(joined)) return 0;
  result = std::move(joined);
  return 1;
}

int make_relative_path(std::string_view base, std::string_view target, std::string& result) {
  if (target.empty()) {
    result.assign(base);
    return 1;
  }
  const int first = first_separator_index(target);
  const char sep = first < 0 ? '\\' : target[static_cast<size_t>(first)];
  const int k = common_folder_end(target, base);
  if (k < 0) return 0;
  std::string out;
  for (size_t i = static_cast<size_t>(k) + 1; i < base.size(); ++i)
    if (is_path_separator(base[i])) {
      out += "..";
      out += sep;
    }
  if (target.size() > static_cast<size_t>(k) + 1) out += target.substr(static_cast<size_t>(k) + 1);
  result = std::move(out);
  return 1;
}
