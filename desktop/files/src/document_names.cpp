#include "desktop/document_names.h"

#include <strings.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>

#include "sheetcore/worksheet_files.h"

namespace desk {
namespace {

bool starts_with_nocase(const std::string& text, const char* prefix) {
  const size_t n = std::char_traits<char>::length(prefix);
  return text.size() >= n && ::strncasecmp(text.c_str(), prefix, n) == 0;
}

int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The path part of a "file://" URL: after the authority ("file:///p", "file://localhost/p");
// a URL's query or fragment is not part of a file's name.
std::string file_url_path(const std::string& url) {
  std::string rest = url.substr(7);
  if (!rest.empty() && rest[0] != '/') {
    const size_t slash = rest.find('/');
    rest = slash == std::string::npos ? std::string() : rest.substr(slash);
  }
  return rest;
}

}  // namespace

bool is_url(const std::string& text) {
  const size_t colon = text.find("://");
  if (colon == std::string::npos || colon == 0) return false;
  for (size_t i = 0; i < colon; ++i) {
    const char c = text[i];
    const bool scheme_char = std::isalpha(static_cast<unsigned char>(c)) != 0 ||
                             (i > 0 && (std::isdigit(static_cast<unsigned char>(c)) != 0 || c == '+' || c == '-' || c == '.'));
    if (!scheme_char) return false;
  }
  return true;
}

bool is_webdav_location(const std::string& text) {
  return starts_with_nocase(text, "http://") || starts_with_nocase(text, "https://");
}

std::string decode_url_text(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '+') {
      out += ' ';
    } else if (c != '%') {
      out += c;
    } else if (i + 2 < text.size() && hex_value(text[i + 1]) >= 0 && hex_value(text[i + 2]) >= 0) {
      out += static_cast<char>(hex_value(text[i + 1]) * 16 + hex_value(text[i + 2]));
      i += 2;
    } else {
      // A broken escape becomes "?"; the characters looked at after the "%" go with it (one,
      // or two when the first is a hexadecimal digit), as far as the text reaches.
      out += '?';
      const size_t examined = i + 1 < text.size() && hex_value(text[i + 1]) >= 0 ? 2 : 1;
      i += std::min(examined, text.size() - 1 - i);
    }
  }
  return out;
}

std::string normalize_document_name(const std::string& text) {
  if (is_webdav_location(text)) return text.substr(0, kMaxDocumentName);
  std::string name = text;
  if (starts_with_nocase(name, "file://"))
    name = decode_url_text(file_url_path(name));
  else if (is_url(name))
    return name.substr(0, kMaxDocumentName);  // another kind of place: not a path
  if (!name.empty() && name[0] == '"') name.erase(0, 1);
  if (name.size() > kMaxDocumentName) name.resize(kMaxDocumentName);
  if (const size_t quote = name.rfind('"'); quote != std::string::npos) name.resize(quote);
  if (name.empty()) return {};
  return absolute_path(name, {});
}

bool same_document(const std::string& a, const std::string& b) {
  if (a.empty() || b.empty()) return false;
  if (is_webdav_location(a) || is_webdav_location(b)) return ::strcasecmp(a.c_str(), b.c_str()) == 0;
  if (a == b) return true;
  struct stat sa {}, sb {};
  return ::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

}  // namespace desk
