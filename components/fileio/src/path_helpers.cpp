#include "fileio/path_helpers.h"

#include <unistd.h>

#include <cctype>
#include <vector>

#include "platform/access_gate.h"
#include "platform/web_copy.h"
#include "platform/windows_path.h"
#include "values/file_paths.h"

namespace fileio {

namespace {

bool is_path_separator(char c) { return c == '\\' || c == '/'; }

// A drive, scheme, share or POSIX root in front of the name.
bool has_path_prefix(const std::string& path) {
  return path.find(':') != std::string::npos || path.find("\\\\") != std::string::npos ||
         (!path.empty() && path[0] == '/');
}

// `base` + `name`, with "." and ".." of the name resolved by name; `separator` between parts.
std::string join_lexically(const std::string& base, const std::string& name, char separator) {
  std::string prefix;
  std::vector<std::string> parts;
  size_t at = 0;
  // Keep the base's root: a drive ("C:"), a share ("\\server\share") or "/".
  if (base.size() >= 2 && std::isalpha(static_cast<unsigned char>(base[0])) && base[1] == ':') {
    prefix = base.substr(0, 2);
    at = 2;
  } else if (base.size() >= 2 && is_path_separator(base[0]) && is_path_separator(base[1])) {
    prefix.assign(2, separator);
    at = 2;
  }
  const bool rooted = at < base.size() && is_path_separator(base[at]);
  size_t fixed = 0;  // parts ".." may not remove (the server and share of a UNC base)
  auto add = [&](const std::string& text, size_t from, bool is_base) {
    for (size_t i = from; i <= text.size();) {
      size_t end = i;
      while (end < text.size() && !is_path_separator(text[end])) ++end;
      const std::string part = text.substr(i, end - i);
      if (part == "..") {
        if (parts.size() > fixed) parts.pop_back();
        else if (!rooted && prefix.empty()) parts.push_back(part);
      } else if (!part.empty() && part != ".") {
        parts.push_back(part);
      }
      i = end + 1;
    }
    if (is_base && prefix.size() == 2 && prefix[0] == separator) fixed = std::min<size_t>(parts.size(), 2);
  };
  add(base, at, true);
  add(name, 0, false);
  std::string out = prefix;
  if (rooted) out += separator;
  for (size_t i = 0; i < parts.size(); ++i) {
    if (i > 0) out += separator;
    out += parts[i];
  }
  return out;
}

}  // namespace

PathParts::PathParts(const std::string& path) {
  size_t at = 0;
  if (path.size() >= 2 && path[1] == ':') {
    drive = path.substr(0, 2);
    at = 2;
  }
  size_t last_separator = std::string::npos;
  for (size_t i = at; i < path.size(); ++i)
    if (is_path_separator(path[i])) last_separator = i;
  const size_t name_start = last_separator == std::string::npos ? at : last_separator + 1;
  directory = path.substr(at, name_start - at);
  const std::string file = path.substr(name_start);
  const size_t dot = file.rfind('.');
  name = dot == std::string::npos ? file : file.substr(0, dot);
  extension = dot == std::string::npos ? "" : file.substr(dot);
}

WorkingFolderGuard::WorkingFolderGuard(const std::string& folder) {
  char buffer[4096];
  if (getcwd(buffer, sizeof buffer) != nullptr) previous_ = buffer;
  if (!folder.empty() && chdir(ts::windows_to_posix_path(folder).c_str()) != 0) {
    // The working folder stays as it was.
  }
}

WorkingFolderGuard::~WorkingFolderGuard() {
  if (!previous_.empty() && chdir(previous_.c_str()) != 0) {
    // Nothing better to do in a destructor.
  }
}

bool is_http_url(const std::string& text) {
  UrlComponents url;
  if (FAILED(url.crack(text.c_str()))) return false;
  std::string scheme = url.scheme();
  for (char& c : scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return scheme == "http" || scheme == "https";
}

std::string MakeRelativePath(const std::string& path, const std::string& base, char separator, bool convert) {
  if (!has_path_prefix(path) || base.empty() || path.empty() || path[0] != base[0]) return path;
  size_t n = 0;
  while (n < base.size() && n < path.size() &&
         (path[n] == base[n] || (is_path_separator(path[n]) && is_path_separator(base[n]))))
    ++n;
  if (n == base.size()) {
    if (n < path.size() && is_path_separator(path[n])) return path.substr(n + 1);
    if (n > 0 && is_path_separator(base[n - 1])) return path.substr(n);
  }
  int levels = 1;
  for (size_t i = n; i + 1 < base.size(); ++i)
    if (is_path_separator(base[i])) ++levels;
  size_t t = n;
  while (t > 0 && !is_path_separator(path[t - 1])) --t;
  std::string out;
  for (int i = 0; i < levels; ++i) (out += "..") += separator;
  for (size_t i = t; i < path.size(); ++i) out += convert && is_path_separator(path[i]) ? separator : path[i];
  return out;
}

std::string ResolvePath(const std::string& name, const std::string& base) {
  if (has_path_prefix(name)) return name;
  if (is_http_url(base)) {
    UrlComponents url;
    std::string out;
    if (FAILED(url.crack(base.c_str())) || !url.combine(name, true, out)) return {};
    return out;
  }
  if (base.empty()) return name;
  // A POSIX folder keeps "/" between parts; a Windows one "\".
  const char separator = base[0] == '/' ? '/' : '\\';
  return join_lexically(base, name, separator);
}

DataFileLocator::DataFileLocator(Mode mode, const std::string& name, const std::string& document_path) : mode_(mode) {
  const std::string full = ResolvePath(name, document_path);
  if (full.empty() && is_http_url(document_path))
    throw LocatorError("The name " + name + " cannot be combined with the worksheet's address " +
                       ts::shown_web_address(document_path));
  using ts::access::Kind;
  if (is_http_url(full)) {
    const ts::access::Verdict verdict = ts::access::check_address(mode == kWrite ? Kind::upload : Kind::download, full);
    if (!verdict.allowed) throw LocatorError(verdict.message);
    copy_ = ts::new_local_copy();
    if (copy_.empty()) throw LocatorError("No local copy of " + ts::shown_web_address(full) + " could be made");
    local_path_ = copy_;
    if (mode == kRead) {
      try {
        ts::web_transfer(full, copy_, false);
      } catch (const ts::WebTransferError& e) {
        remove_copy();
        throw LocatorError(ts::shown_web_address(full) + ": " + e.what());
      }
    }
    remote_url_ = full;
    return;
  }
  const std::string local = ts::windows_to_posix_path(full);
  reached_ = mode == kWrite ? ts::access::reach(Kind::write_file, local, ts::access::kByReplacement)
                            : ts::access::reach(Kind::read_file, local);
  if (!reached_.verdict.allowed) throw LocatorError(reached_.verdict.message);
  // A name that cannot be reached is left to the filter's open, which tells why.
  local_path_ = reached_.error == 0 ? reached_.path() : local;
}

DataFileLocator::~DataFileLocator() { remove_copy(); }

void DataFileLocator::Finish() {
  if (!remote_url_.empty() && mode_ == kWrite) {
    const std::string url = std::move(remote_url_);
    remote_url_.clear();
    try {
      ts::web_transfer(url, copy_, true);
    } catch (const ts::WebTransferError& e) {
      remove_copy();
      throw LocatorError(ts::shown_web_address(url) + ": " + e.what());
    }
  }
  remove_copy();
}

void DataFileLocator::remove_copy() {
  if (!copy_.empty()) ::unlink(copy_.c_str());
  copy_.clear();
}

}  // namespace fileio
