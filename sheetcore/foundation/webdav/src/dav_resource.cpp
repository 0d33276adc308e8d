#include "webdav/dav_resource.h"

#include <cctype>
#include <fstream>

#include "records/directory_cache.h"
#include "dav_request.h"
#include "locators/web_services.h"
#include "platform/error_info.h"
#include "rules/text_utils.h"
#include "values/file_paths.h"

namespace {

const char* kXmlType = "Content-Type: text/xml; charset=\"utf-8\"";

// A property name goes into the request as an element name: letters, digits, '-', '_', '.'.
bool is_xml_name(const std::string& name) {
  if (name.empty() || !(std::isalpha(static_cast<unsigned char>(name[0])) || name[0] == '_')) return false;
  for (const char c : name)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == '.')) return false;
  return true;
}

std::function<std::unique_ptr<IDAVResource>()>& maker() {
  static std::function<std::unique_ptr<IDAVResource>()> m;
  return m;
}

HRESULT not_bound() { return ts::set_error_info(E_UNEXPECTED, "The WebDAV object is not bound to a URL."); }

}  // namespace

HRESULT DavResource::OpenURL(const std::string& url, int option, int* result) {
  if (result != nullptr) *result = DAV_KIND_LOCAL;
  if (!is_http_url(url.c_str()))
    return ts::set_error_info(E_INVALIDARG, "Not a web address: " + dav_url_without_credentials(url));
  url_ = url;
  if (result == nullptr) return S_OK;
  *result = DAV_KIND_WEBDAV;
  // A server that cannot tell leaves a plain WebDAV folder; the transfers report its faults.
  bool checked_in = false, checked_out = false;
  if ((option & DAV_OPEN_ASK_KIND) != 0 && SUCCEEDED(version_state(&checked_in, &checked_out)) &&
      (checked_in || checked_out))
    *result = DAV_KIND_LIBRARY;
  ts::take_error_description();
  return S_OK;
}

HRESULT DavResource::version_state(bool* checked_in, bool* checked_out) {
  if (url_.empty()) return not_bound();
  DavAnswer answer;
  HRESULT hr = dav_request(url_, "PROPFIND", {"Depth: 0", kXmlType},
                           "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<D:propfind xmlns:D=\"DAV:\"><D:prop>"
                           "<D:checked-in/><D:checked-out/></D:prop></D:propfind>",
                           nullptr, answer);
  if (FAILED(hr)) return hr;
  hr = dav_status(answer, "PROPFIND", url_);
  if (FAILED(hr)) return hr;
  std::string value;
  *checked_in = propfind_property(answer.body, "checked-in", value);
  *checked_out = propfind_property(answer.body, "checked-out", value);
  return S_OK;
}

HRESULT DavResource::CheckoutState(int question, bool* answer) {
  if (answer == nullptr) return E_POINTER;
  bool checked_in = false, checked_out = false;
  HRESULT hr = version_state(&checked_in, &checked_out);
  if (FAILED(hr)) return hr;
  switch (question) {
    case DAV_CHECKED_OUT: *answer = checked_out; return S_OK;
    case DAV_NEEDS_CHECKOUT: *answer = checked_in && !checked_out; return S_OK;
    case DAV_CAN_UNDO_CHECKOUT: break;
    default: return ts::set_error_info(E_INVALIDARG, "No such check-out question: " + std::to_string(question));
  }
  *answer = false;
  if (!checked_out) return S_OK;
  DavAnswer options;
  hr = dav_request(url_, "OPTIONS", {}, {}, nullptr, options);
  if (FAILED(hr)) return hr;
  hr = dav_status(options, "OPTIONS", url_);
  if (FAILED(hr)) return hr;
  std::string allowed = dav_header(options, "Allow");
  for (char& c : allowed) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  size_t at = 0;
  while ((at = allowed.find("UNCHECKOUT", at)) != std::string::npos) {
    const bool starts = at == 0 || allowed[at - 1] == ',' || allowed[at - 1] == ' ';
    const size_t after = at + 10;
    const bool ends = after == allowed.size() || allowed[after] == ',' || allowed[after] == ' ';
    if (starts && ends) {
      *answer = true;
      break;
    }
    at = after;
  }
  return S_OK;
}

HRESULT DavResource::simple(const char* method, const std::string& body) {
  if (url_.empty()) return not_bound();
  DavAnswer answer;
  std::vector<std::string> headers;
  if (!body.empty()) headers.push_back(kXmlType);
  const HRESULT hr = dav_request(url_, method, headers, body, nullptr, answer);
  return FAILED(hr) ? hr : dav_status(answer, method, url_);
}

HRESULT DavResource::CheckIn(const std::string& comment) {
  return simple("CHECKIN", "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<D:checkin xmlns:D=\"DAV:\"><D:comment>" +
                               xml_quote(comment) + "</D:comment></D:checkin>");
}
HRESULT DavResource::CheckOut() { return simple("CHECKOUT"); }
HRESULT DavResource::UndoCheckOut() { return simple("UNCHECKOUT"); }
HRESULT DavResource::Publish() { return simple("PUBLISH"); }
HRESULT DavResource::Delete() { return simple("DELETE"); }
HRESULT DavResource::CreateCollection() { return simple("MKCOL"); }

HRESULT DavResource::UploadFile(const std::string& local_path) {
  if (url_.empty()) return not_bound();
  DavAnswer answer;
  const HRESULT hr = dav_request(url_, "PUT", {}, {}, &local_path, answer);
  return FAILED(hr) ? hr : dav_status(answer, "PUT", url_);
}

HRESULT DavResource::GetURL(std::string* url) {
  if (url == nullptr) return E_POINTER;
  if (url_.empty()) return not_bound();
  *url = url_;
  return S_OK;
}

HRESULT DavResource::Exists(bool* exists) {
  if (exists == nullptr) return E_POINTER;
  if (url_.empty()) return not_bound();
  DavAnswer answer;
  const HRESULT hr = dav_request(url_, "PROPFIND", {"Depth: 0", kXmlType},
                                 "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
                                 "<D:propfind xmlns:D=\"DAV:\"><D:prop><D:resourcetype/></D:prop></D:propfind>",
                                 nullptr, answer);
  if (FAILED(hr)) return hr;
  if (answer.status == 404) {
    *exists = false;
    return S_OK;
  }
  const HRESULT status = dav_status(answer, "PROPFIND", url_);
  if (SUCCEEDED(status)) *exists = true;
  return status;
}

HRESULT DavResource::GetProperty(const std::string& name, std::string* value) {
  if (value == nullptr) return E_POINTER;
  if (url_.empty()) return not_bound();
  const std::string element = name == "content-type" ? "getcontenttype" : name;
  if (!is_xml_name(element)) return ts::set_error_info(E_INVALIDARG, "Not a property name: " + name);
  DavAnswer answer;
  HRESULT hr = dav_request(url_, "PROPFIND", {"Depth: 0", kXmlType},
                           "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<D:propfind xmlns:D=\"DAV:\"><D:prop><D:" +
                               element + "/></D:prop></D:propfind>",
                           nullptr, answer);
  if (FAILED(hr)) return hr;
  hr = dav_status(answer, "PROPFIND", url_);
  if (FAILED(hr)) return hr;
  if (!propfind_property(answer.body, element, *value))
    return ts::set_error_info(HRESULT_FROM_WIN32(1168), "The server holds no property " + name + ".");
  return S_OK;
}

HRESULT DavResource::GetSiteURL(std::string* url) {
  if (url == nullptr) return E_POINTER;
  if (url_.empty()) return not_bound();
  UrlComponents parts;
  if (parts.crack(url_.c_str()) != S_OK) return not_bound();
  *url = parts.scheme() + "://" + parts.host() + (parts.port() ? ":" + std::to_string(parts.port()) : "") + "/";
  return S_OK;
}

HRESULT DavResource::DownloadFile(const std::string& local_path) {
  if (url_.empty()) return not_bound();
  DavAnswer answer;
  HRESULT hr = dav_request(url_, "GET", {}, {}, nullptr, answer);
  if (FAILED(hr)) return hr;
  hr = dav_status(answer, "GET", url_);
  if (FAILED(hr)) return hr;
  std::ofstream out(local_path, std::ios::binary | std::ios::trunc);
  out.write(answer.body.data(), static_cast<std::streamsize>(answer.body.size()));
  out.close();
  if (!out) return ts::set_error_info(E_FAIL, "The copy of " + url_ + " could not be written to " + local_path + ".");
  return S_OK;
}

HRESULT DavResource::IsWritable(bool* writable) {
  if (writable == nullptr) return E_POINTER;
  std::string locks;
  const HRESULT hr = GetProperty("lockdiscovery", &locks);
  if (hr == HRESULT_FROM_WIN32(1168)) {
    *writable = true;
    return S_OK;
  }
  if (FAILED(hr)) return hr;
  // An active lock carries text (its depth, timeout and token); no lock leaves the property empty.
  *writable = locks.find_first_not_of(" \t\r\n") == std::string::npos;
  return S_OK;
}

std::unique_ptr<IDAVResource> create_dav_resource() {
  if (maker()) return maker()();
  return std::make_unique<DavResource>();
}

void set_dav_resource_maker(std::function<std::unique_ptr<IDAVResource>()> m) { maker() = std::move(m); }
void reset_dav_resource_maker() { maker() = nullptr; }

namespace {

int dav_content_type(const std::string& url, std::string& type) {
  std::unique_ptr<IDAVResource> resource = create_dav_resource();
  if (!resource) return 0;
  int opened = 0;
  if (FAILED(resource->OpenURL(url, 0, &opened))) return 0;
  std::string value;
  if (FAILED(resource->GetProperty("content-type", &value))) return 0;
  type = value;
  return 1;
}

}  // namespace

void install_web_services_dav() { set_web_services({dav_content_type}); }
