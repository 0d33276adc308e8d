#include "locators/web_locator.h"

#include <cstring>

#include "locators/file_locator.h"
#include "locators/locator.h"
#include "locators/locator_files.h"
#include "locators/web_services.h"
#include "records/record_file.h"
#include "values/file_paths.h"
#include "web_transfer.h"

namespace {

constexpr size_t kCombinedLimit = 4096;

char lower_ascii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

std::string lower(std::string s) {
  for (char& c : s) c = lower_ascii(c);
  return s;
}

// The URL cracker's service numbers.
int service_of_scheme(const std::string& scheme) {
  static constexpr struct {
    const char* scheme;
    int service;
  } kRows[] = {{"ftp", 1}, {"gopher", 2}, {"http", 3}, {"https", 4}, {"file", 5}, {"news", 6}, {"mailto", 7}};
  const std::string s = lower(scheme);
  for (const auto& row : kRows)
    if (s == row.scheme) return row.service;
  return -1;
}

uint16_t default_port(int service) { return service == 3 ? 80 : service == 4 ? 443 : service == 1 ? 21 : 0; }

bool combine(const std::string& base, const std::string& reference, std::string& out) {
  UrlComponents url;
  if (FAILED(url.crack(base.c_str()))) return false;
  return url.combine(reference, false, out) && out.size() <= kCombinedLimit;
}

// The last segment of the object path (without query and fragment).
std::string last_segment(const std::string& url) {
  UrlComponents parts;
  if (FAILED(parts.crack(url.c_str()))) return {};
  const std::string& path = parts.path();
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

bool WinInetLocator::IsSeparator(char) const { return false; }

int WinInetLocator::Transmit(TSRY_FILE* file) {
  const Locator* stand_in = file ? record_file_stand_in(*file) : nullptr;
  if (!stand_in || stand_in->IsRemote()) return 0;
  const std::string local = locator_posix_path(*stand_in);
  return local.empty() ? 0 : web_put_file(url_, local);
}

int WinInetLocator::Receive(std::string& bytes, std::string&) { return web_get(url_, bytes); }

int WinInetLocator::Read(const std::string& text) {
  url_ = text;
  UrlComponents parts;
  if (FAILED(parts.crack(text.c_str()))) {
    server_.clear();
    object_path_.clear();
    service_ = 0;
    port_ = 0;
    return 0;
  }
  server_ = parts.host();
  object_path_ = parts.path() + parts.extra();
  service_ = service_of_scheme(parts.scheme());
  port_ = parts.port() ? static_cast<uint16_t>(parts.port()) : default_port(service_);
  return 1;
}

int WinInetLocator::Write(std::string& text) const {
  text = url_;
  return 1;
}

int WinInetLocator::WritePretty(std::string& text) const { return Write(text); }

LocatorEnum::Type WinInetLocator::Kind() const { return WebUrl; }

BaseLocator* WinInetLocator::Resolve(const std::string& name) const {
  std::string combined;
  if (!combine(url_, name, combined)) return nullptr;
  auto* place = new WinInetLocator();
  if (!place->Read(combined)) {
    delete place;
    return nullptr;
  }
  return place;
}

void WinInetLocator::Assign(const BaseLocator& other) {
  assign_path(other);
  if (const auto* w = dynamic_cast<const WinInetLocator*>(&other)) Read(w->url_);
}

int WinInetLocator::Equals(const BaseLocator& other) const {
  const auto* w = dynamic_cast<const WinInetLocator*>(&other);
  return w && equals(other) && lower(url_) == lower(w->url_) ? 1 : 0;
}

BaseLocator* WinInetLocator::Clone() const {
  auto* copy = new WinInetLocator();
  copy->Assign(*this);
  return copy;
}

std::string WinInetLocator::GetFile() const {
  const std::string segment = last_segment(url_);
  const size_t dot = segment.find_last_of('.');
  return dot == std::string::npos ? segment : segment.substr(0, dot);
}

std::string WinInetLocator::GetExtension() const {
  const std::string segment = last_segment(url_);
  const size_t dot = segment.find_last_of('.');
  return dot == std::string::npos ? std::string() : segment.substr(dot + 1);
}

FILETYPE WinInetLocator::GetFileType() const {
  std::string type;
  if (!web_services().content_type(url_, type)) return FT_OTHER;
  type = lower(type);
  if (type.find("application/x-tessary") != std::string::npos) return FT_WORKSHEET;
  if (type.find("text/html") != std::string::npos) return FT_HTML;
  if (type.find("text/plain") != std::string::npos) return FT_TEXT;
  if (type.find("application/octet-stream") != std::string::npos) return file_type_of_extension(GetExtension());
  return FT_OTHER;
}

void WinInetLocator::GetPath(std::string& text) const {
  text.clear();
  combine(url_, "./", text);
}

void WinInetLocator::GetTruePath(std::string& text) const { GetPath(text); }

int WinInetLocator::WriteShortForm(std::string& text) const { return Write(text); }

int WinInetLocator::Peek(char* buffer, int count) const {
  if (!buffer || count <= 0) return 0;
  std::string bytes;
  if (!web_peek(url_, bytes, static_cast<size_t>(count))) return 0;
  std::memcpy(buffer, bytes.data(), bytes.size());
  return 1;
}
