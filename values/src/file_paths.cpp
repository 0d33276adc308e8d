// Full paths of the file names that built-ins receive, and the extension check.
#include "values/file_paths.h"
#include "values/message_keys.h"

#include <cstddef>

namespace {

const char* text_of(const aString* s) {
  return s != nullptr && s->text() != nullptr ? s->text() : "";
}

bool is_string(const sAnyval* v) { return v != nullptr && !is_pseudo_pointer(v) && v->type == Str; }

// Schemes compare without regard to ASCII case.
bool is_file_scheme(const std::string& scheme) {
  static constexpr char file[] = "file";
  if (scheme.size() != 4) return false;
  for (size_t k = 0; k < 4; ++k) {
    const char c = scheme[k];
    if ((c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c) != file[k]) return false;
  }
  return true;
}

}  // namespace

void build_fullpath(const aString* name, const Anyval* folder, std::string& out) {
  if (!is_string(folder)) {
    out = text_of(name);
    return;
  }
  build_fullpath(name, as<aString>(folder), out);
}

void build_fullpath(const aString* name, const aString* folder, std::string& out) {
  out = text_of(name);
  if (!is_string(reinterpret_cast<const sAnyval*>(folder))) return;
  // Already complete: a network path, a drive path or a URL.
  if (out.find("\\\\") != std::string::npos || out.find(':') != std::string::npos) return;

  const char* directory = text_of(folder);
  UrlComponents url;
  if (SUCCEEDED(url.crack(directory)) && !is_file_scheme(url.scheme())) {
    std::string combined;
    if (url.combine(out, true, combined)) {
      out = std::move(combined);
      return;
    }
  }
  // A name from the root ("/tmp/x.prn") is absolute and stays as it is.
  if (!out.empty() && out.front() == '/') return;
  std::string path = directory;
  if (path.empty() || path.back() != '\\') path += '\\';
  out = path + out;
}

const char* check_extension(std::string& name, const char* extension) {
  if (extension == nullptr) extension = "";
  if (name.find('.') == std::string::npos) {
    name += extension;
    return nullptr;
  }
  if (*extension == '\0' || name.find(extension) != std::string::npos) return nullptr;
  return keys::FILE_EXTENSION_ERROR;
}
