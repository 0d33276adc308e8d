// URL cracking and relative resolution (RFC 3986), with the part-length limits
// of the buffers that callers size for them.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "values/file_paths.h"

namespace {

bool is_alpha(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool is_digit(char c) { return c >= '0' && c <= '9'; }

// A scheme of at least two characters (one letter would be a drive).
bool is_scheme(std::string_view s) {
  if (s.size() < 2 || !is_alpha(s[0])) return false;
  for (char c : s)
    if (!is_alpha(c) && !is_digit(c) && c != '+' && c != '-' && c != '.') return false;
  return true;
}

// The scheme of a text that starts with one ("name:" before any "/", "?" or
// "#").
std::optional<std::string_view> leading_scheme(std::string_view text) {
  const size_t colon = text.find(':');
  if (colon == std::string_view::npos) return std::nullopt;
  const std::string_view head = text.substr(0, colon);
  if (head.find_first_of("/?#") != std::string_view::npos || !is_scheme(head)) return std::nullopt;
  return head;
}

bool is_control(unsigned char c) { return c < 0x20 || c == 0x7F; }

// A URL reference split into its five parts; absent parts are not the same as
// empty ones.
struct Reference {
  std::optional<std::string> scheme;
  std::optional<std::string> authority;
  std::string path;
  std::optional<std::string> query;
  std::optional<std::string> fragment;
};

Reference split_reference(std::string_view text) {
  Reference r;
  if (auto scheme = leading_scheme(text)) {
    r.scheme = std::string(*scheme);
    text.remove_prefix(scheme->size() + 1);
  }
  if (text.substr(0, 2) == "//") {
    const size_t end = text.find_first_of("/?#", 2);
    r.authority = std::string(text.substr(2, end == std::string_view::npos ? end : end - 2));
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end);
  }
  const size_t path_end = text.find_first_of("?#");
  r.path = std::string(text.substr(0, path_end));
  text = path_end == std::string_view::npos ? std::string_view{} : text.substr(path_end);
  if (!text.empty() && text[0] == '?') {
    const size_t hash = text.find('#');
    r.query = std::string(text.substr(1, hash == std::string_view::npos ? hash : hash - 1));
    text = hash == std::string_view::npos ? std::string_view{} : text.substr(hash);
  }
  if (!text.empty() && text[0] == '#') r.fragment = std::string(text.substr(1));
  return r;
}

// RFC 3986, section 5.2.4.
std::string remove_dot_segments(std::string_view in) {
  std::string out;
  while (!in.empty()) {
    if (in.substr(0, 3) == "../") {
      in.remove_prefix(3);
    } else if (in.substr(0, 2) == "./") {
      in.remove_prefix(2);
    } else if (in.substr(0, 3) == "/./") {
      in.remove_prefix(2);
    } else if (in == "/.") {
      in = "/";
    } else if (in.substr(0, 4) == "/../" || in == "/..") {
      in = in.size() == 3 ? std::string_view("/") : in.substr(3);
      const size_t last = out.rfind('/');
      out.erase(last == std::string::npos ? 0 : last);
    } else if (in == "." || in == "..") {
      in = {};
    } else {
      const size_t next = in.find('/', in[0] == '/' ? 1 : 0);
      const size_t n = next == std::string_view::npos ? in.size() : next;
      out.append(in.substr(0, n));
      in.remove_prefix(n);
    }
  }
  return out;
}

// Windows separators read as "/"; bytes that may not stand in a URL are
// percent-encoded.
std::string url_text(std::string_view reference) {
  static const char hex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(reference.size());
  for (char ch : reference) {
    const auto c = static_cast<unsigned char>(ch);
    if (c == '\\') {
      out += '/';
    } else if (c <= 0x20 || c >= 0x7F) {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    } else {
      out += ch;
    }
  }
  return out;
}

}  // namespace

void UrlComponents::clear() {
  has_authority_ = false;
  authority_.clear();
  scheme_.clear();
  host_.clear();
  user_.clear();
  password_.clear();
  path_.clear();
  extra_.clear();
  port_ = 0;
}

HRESULT UrlComponents::crack(const char* url) {
  clear();
  if (url == nullptr) return status_ = E_POINTER;
  const std::string_view text(url);
  auto fail = [this](HRESULT hr) {
    clear();
    return status_ = hr;
  };
  for (char c : text)
    if (is_control(static_cast<unsigned char>(c))) return fail(INVALID_URL);

  const Reference r = split_reference(text);
  if (!r.scheme) return fail(UNRECOGNIZED_SCHEME);
  scheme_ = *r.scheme;
  path_ = r.path;
  const size_t extra_at =
      scheme_.size() + 1 + (r.authority ? r.authority->size() + 2 : 0) + r.path.size();
  extra_ = std::string(text.substr(extra_at));

  if (r.authority) {
    has_authority_ = true;
    authority_ = *r.authority;
    std::string_view rest = authority_;
    const size_t at = rest.rfind('@');
    if (at != std::string_view::npos) {
      const std::string_view info = rest.substr(0, at);
      const size_t colon = info.find(':');
      user_ = std::string(info.substr(0, colon));
      if (colon != std::string_view::npos) password_ = std::string(info.substr(colon + 1));
      rest.remove_prefix(at + 1);
    }
    size_t host_end = 0;
    if (!rest.empty() && rest[0] == '[') {
      host_end = rest.find(']');
      if (host_end == std::string_view::npos) return fail(INVALID_URL);
      ++host_end;
    } else {
      host_end = std::min(rest.find(':'), rest.size());
    }
    host_ = std::string(rest.substr(0, host_end));
    rest.remove_prefix(host_end);
    if (!rest.empty()) {
      if (rest[0] != ':') return fail(INVALID_URL);
      rest.remove_prefix(1);
      if (rest.size() > 5) return fail(INVALID_URL);
      int32_t port = 0;
      for (char c : rest) {
        if (!is_digit(c)) return fail(INVALID_URL);
        port = port * 10 + (c - '0');
      }
      if (port > 65535) return fail(INVALID_URL);
      port_ = port;
    }
  }

  if (scheme_.size() >= SCHEME_CHARS || host_.size() >= HOST_CHARS || user_.size() >= USER_CHARS ||
      password_.size() >= PASSWORD_CHARS || path_.size() >= PATH_CHARS ||
      extra_.size() >= EXTRA_CHARS)
    return fail(PART_TOO_LONG);
  return status_ = S_OK;
}

bool UrlComponents::combine(std::string_view reference, bool as_folder, std::string& out) const {
  if (FAILED(status_)) return false;
  const Reference base = split_reference(
      std::string_view(scheme_ + ":" + (has_authority_ ? "//" + authority_ : "") + path_ + extra_));
  const Reference r = split_reference(url_text(reference));

  Reference t;
  if (r.scheme) {
    t = r;
    t.path = remove_dot_segments(r.path);
  } else {
    if (r.authority) {
      t.authority = r.authority;
      t.path = remove_dot_segments(r.path);
      t.query = r.query;
    } else {
      std::string base_path = base.path;
      if (as_folder && !base_path.empty() && base_path.back() != '/') base_path += '/';
      if (r.path.empty()) {
        t.path = base_path;
        t.query = r.query ? r.query : base.query;
      } else {
        if (r.path[0] == '/') {
          t.path = remove_dot_segments(r.path);
        } else if (base.authority && base_path.empty()) {
          t.path = remove_dot_segments("/" + r.path);
        } else {
          const size_t slash = base_path.rfind('/');
          const std::string merged =
              (slash == std::string::npos ? std::string() : base_path.substr(0, slash + 1)) +
              r.path;
          t.path = remove_dot_segments(merged);
        }
        t.query = r.query;
      }
      t.authority = base.authority;
    }
    t.scheme = base.scheme;
  }
  t.fragment = r.fragment;

  std::string result = *t.scheme + ":";
  if (t.authority) result += "//" + *t.authority;
  result += t.path;
  if (t.query) result += "?" + *t.query;
  if (t.fragment) result += "#" + *t.fragment;
  if (result.size() >= COMBINED_CHARS) return false;
  out = std::move(result);
  return true;
}
