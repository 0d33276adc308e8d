#include "dav_request.h"

#include "webdav/dav_resource.h"

#include <cctype>
#include <cstdio>
#include <memory>

#include "platform/curl_calls.h"
#include "platform/error_info.h"
#include "records/busy_hooks.h"
#include "sheetcore/text_lines.h"

namespace {

constexpr size_t kDefaultLimit = size_t{16} << 20;
size_t g_limit = kDefaultLimit;

struct Sink {
  std::string* bytes;
  size_t limit;
};

size_t take_bytes(char* data, size_t size, size_t count, void* user) {
  auto* sink = static_cast<Sink*>(user);
  const size_t n = size * count;
  if (sink->bytes->size() + n > sink->limit) return 0;  // ends the transfer
  sink->bytes->append(data, n);
  return n;
}

size_t take_header(char* data, size_t size, size_t count, void* user) {
  auto* sink = static_cast<Sink*>(user);
  const size_t n = size * count;
  const std::string line(data, n);
  // A new status line starts another answer (an interim one came before).
  if (line.rfind("HTTP/", 0) == 0) sink->bytes->clear();
  if (sink->bytes->size() + n > sink->limit) return 0;
  sink->bytes->append(line);
  return n;
}

int poll_busy(void*, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  return busy_hooks().poll_user_interrupt(1) ? 1 : 0;
}

}  // namespace

std::string dav_url_without_credentials(const std::string& url) {
  const size_t scheme = url.find("://");
  if (scheme == std::string::npos) return url;
  const size_t authority = scheme + 3;
  const size_t end = url.find_first_of("/?#", authority);
  const std::string host_part = url.substr(authority, end == std::string::npos ? std::string::npos : end - authority);
  // The last '@' of the authority ends the user information (a password may hold one).
  const size_t at = host_part.rfind('@');
  if (at == std::string::npos) return url;
  return url.substr(0, authority) + url.substr(authority + at + 1);
}

std::string dav_header(const DavAnswer& answer, const std::string& name) { return http_header_value(answer.headers, name); }

std::string http_header_value(const std::string& headers, const std::string& name) {
  for (std::string_view text : TextLines(headers)) {
    const std::string line(text);
    const size_t colon = line.find(':');
    if (colon == std::string::npos || colon != name.size()) continue;
    bool same = true;
    for (size_t i = 0; i < colon && same; ++i)
      same = std::tolower(static_cast<unsigned char>(line[i])) == std::tolower(static_cast<unsigned char>(name[i]));
    if (!same) continue;
    std::string value = line.substr(colon + 1);
    const size_t first = value.find_first_not_of(" \t\r");
    const size_t last = value.find_last_not_of(" \t\r");
    return first == std::string::npos ? std::string() : value.substr(first, last - first + 1);
  }
  return {};
}

void set_dav_answer_limit(size_t bytes) { g_limit = bytes; }
void reset_dav_answer_limit() { g_limit = kDefaultLimit; }

HRESULT dav_request(const std::string& url, const char* method, const std::vector<std::string>& headers,
                    const std::string& body, const std::string* upload_path, DavAnswer& answer) {
  answer = DavAnswer();
  const CurlCalls* curl = curl_calls();
  if (curl == nullptr) return ts::set_error_info(HRESULT_FROM_WIN32(12029), curl_calls_problem());
  std::unique_ptr<CURL, void (*)(CURL*)> h(curl->easy_init(), curl->easy_cleanup);
  if (!h) return ts::set_error_info(E_OUTOFMEMORY, "The web connection could not be set up.");
  CURL* c = h.get();
  curl->easy_setopt(c, CURLOPT_URL, url.c_str());
  curl->easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
  curl->easy_setopt(c, CURLOPT_FOLLOWLOCATION, 0L);
  curl->easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  curl->easy_setopt(c, CURLOPT_CONNECTTIMEOUT, 30L);
  curl->easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
  curl->easy_setopt(c, CURLOPT_XFERINFOFUNCTION, poll_busy);
  Sink sink{&answer.body, g_limit};
  curl->easy_setopt(c, CURLOPT_WRITEFUNCTION, take_bytes);
  curl->easy_setopt(c, CURLOPT_WRITEDATA, &sink);
  Sink header_sink{&answer.headers, 65536};
  curl->easy_setopt(c, CURLOPT_HEADERFUNCTION, take_header);
  curl->easy_setopt(c, CURLOPT_HEADERDATA, &header_sink);

  std::unique_ptr<curl_slist, void (*)(curl_slist*)> list(nullptr, curl->slist_free_all);
  for (const std::string& header : headers) {
    curl_slist* next = curl->slist_append(list.get(), header.c_str());
    if (next == nullptr) return ts::set_error_info(E_OUTOFMEMORY, "The request could not be built.");
    list.release();
    list.reset(next);
  }
  std::unique_ptr<FILE, int (*)(FILE*)> file(nullptr, std::fclose);
  if (upload_path != nullptr) {
    file.reset(std::fopen(upload_path->c_str(), "rb"));
    if (!file) return ts::set_error_info(HRESULT_FROM_WIN32(2), "The file " + *upload_path + " could not be read.");
    std::fseek(file.get(), 0, SEEK_END);
    const long size = std::ftell(file.get());
    std::fseek(file.get(), 0, SEEK_SET);
    if (size < 0) return ts::set_error_info(HRESULT_FROM_WIN32(2), "The file " + *upload_path + " could not be read.");
    curl->easy_setopt(c, CURLOPT_UPLOAD, 1L);
    curl->easy_setopt(c, CURLOPT_READDATA, file.get());
    curl->easy_setopt(c, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(size));
  } else if (!body.empty()) {
    curl->easy_setopt(c, CURLOPT_POSTFIELDS, body.data());
    curl->easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
  }
  curl->easy_setopt(c, CURLOPT_CUSTOMREQUEST, method);
  if (list) curl->easy_setopt(c, CURLOPT_HTTPHEADER, list.get());

  const CURLcode rc = curl->easy_perform(c);
  if (rc != CURLE_OK) {
    const HRESULT hr = rc == CURLE_ABORTED_BY_CALLBACK ? E_ABORT : HRESULT_FROM_WIN32(12029);
    return ts::set_error_info(hr, std::string(method) + " " + dav_url_without_credentials(url) + ": " + curl->easy_strerror(rc));
  }
  curl->easy_getinfo(c, CURLINFO_RESPONSE_CODE, &answer.status);
  return S_OK;
}

HRESULT dav_status(const DavAnswer& answer, const char* method, const std::string& url) {
  if (answer.status >= 200 && answer.status < 300) return S_OK;
  HRESULT hr = E_FAIL;
  if (answer.status == 401 || answer.status == 403) hr = E_ACCESSDENIED;
  if (answer.status == 404) hr = HRESULT_FROM_WIN32(2);
  return ts::set_error_info(hr, std::string(method) + " " + dav_url_without_credentials(url) + ": the server answered " +
                                    std::to_string(answer.status) + ".");
}
