#include "platform/web_copy.h"

#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>

#include "platform/curl_calls.h"
#include "platform/network_timeouts.h"
#include "platform/polled_work.h"

namespace ts {

namespace {

size_t write_to_file(char* data, size_t size, size_t count, void* file) {
  return std::fwrite(data, size, count, static_cast<FILE*>(file)) * size;
}

size_t discard(char*, size_t size, size_t count, void*) { return size * count; }

int stop_asked(void* stop, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  return static_cast<const std::atomic<bool>*>(stop)->load() ? 1 : 0;
}

// Why a transfer from a server that stopped answering was given up.
std::string stalled_text(const std::string& url, long seconds, const char* what) {
  return "the server of " + shown_web_address(url) + " " + what + " for " + std::to_string(seconds) +
         " s; the transfer was given up";
}

// The options every request here shares: the address, the protocols it and its redirects may
// use, the timeouts and failure on an HTTP error status.
void set_common_options(const CurlCalls* web, CURL* curl, const std::string& url, char* message,
                        const NetworkTimeouts& timeouts) {
  web->easy_setopt(curl, CURLOPT_URL, url.c_str());
  web->easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https,ftp");
  web->easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https,ftp");
  web->easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
  web->easy_setopt(curl, CURLOPT_MAXREDIRS, 10L);
  web->easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, timeouts.connect_seconds);
  web->easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
  web->easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, timeouts.stalled_seconds);
  web->easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  web->easy_setopt(curl, CURLOPT_FAILONERROR, 1L);
  web->easy_setopt(curl, CURLOPT_ERRORBUFFER, message);
}

}  // namespace

std::string new_local_copy() {
  const char* dir = std::getenv("TMPDIR");
  std::string pattern = dir && *dir ? dir : "/tmp";
  if (pattern.back() != '/') pattern += '/';
  pattern += "TSXXXXXX";
  const int fd = ::mkstemp(pattern.data());
  if (fd < 0) return {};
  ::close(fd);
  return pattern;
}

std::string shown_web_address(const std::string& url) {
  const size_t scheme = url.find("://");
  if (scheme == std::string::npos) return url;
  const size_t host = scheme + 3;
  const size_t at = url.find('@', host);
  if (at == std::string::npos || at > url.find('/', host)) return url;
  return url.substr(0, host) + url.substr(at + 1);
}

void web_transfer(const std::string& url, const std::string& local_path, bool upload,
                  const std::function<bool()>& interrupted) {
  const CurlCalls* web = curl_calls();
  if (web == nullptr) throw WebTransferError(curl_calls_problem());
  FILE* file = std::fopen(local_path.c_str(), upload ? "rb" : "wb");
  if (!file) throw WebTransferError("unable to open file");
  CURL* curl = web->easy_init();
  if (!curl) {
    std::fclose(file);
    throw WebTransferError("out of memory");
  }
  char message[CURL_ERROR_SIZE] = "";
  const NetworkTimeouts timeouts = network_timeouts();
  set_common_options(web, curl, url, message, timeouts);
  web->easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  web->easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, stop_asked);
  curl_slist* headers = nullptr;
  if (upload) {
    std::fseek(file, 0, SEEK_END);
    const long size = std::ftell(file);
    std::rewind(file);
    // The body goes at once, without waiting for the server's go-ahead ("100 Continue").
    headers = web->slist_append(nullptr, "Expect:");
    if (headers != nullptr) web->easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    web->easy_setopt(curl, CURLOPT_UPLOAD, 1L);
    web->easy_setopt(curl, CURLOPT_READDATA, file);
    web->easy_setopt(curl, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(size < 0 ? 0 : size));
  } else {
    web->easy_setopt(curl, CURLOPT_WRITEFUNCTION, &write_to_file);
    web->easy_setopt(curl, CURLOPT_WRITEDATA, file);
  }
  CURLcode code = CURLE_ABORTED_BY_CALLBACK;
  run_polled(
      [&](const std::atomic<bool>& stop) {
        web->easy_setopt(curl, CURLOPT_XFERINFODATA, const_cast<std::atomic<bool>*>(&stop));
        code = web->easy_perform(curl);
      },
      interrupted);
  curl_off_t connected_after = 0;
  web->easy_getinfo(curl, CURLINFO_CONNECT_TIME_T, &connected_after);
  web->easy_cleanup(curl);
  if (headers != nullptr) web->slist_free_all(headers);
  const bool closed = std::fclose(file) == 0;
  if (code == CURLE_ABORTED_BY_CALLBACK)
    throw WebTransferError("the transfer of " + shown_web_address(url) + " was interrupted");
  if (code == CURLE_OPERATION_TIMEDOUT)
    throw WebTransferError(connected_after > 0 ? stalled_text(url, timeouts.stalled_seconds, "sent no data")
                                               : stalled_text(url, timeouts.connect_seconds, "did not answer"));
  if (code != CURLE_OK) throw WebTransferError(message[0] ? message : web->easy_strerror(code));
  if (!closed) throw WebTransferError("error writing file");
}

bool web_document_exists(const std::string& url) {
  const CurlCalls* web = curl_calls();
  if (web == nullptr) return false;
  CURL* curl = web->easy_init();
  if (!curl) return false;
  char message[CURL_ERROR_SIZE] = "";
  set_common_options(web, curl, url, message, network_timeouts());
  web->easy_setopt(curl, CURLOPT_NOBODY, 1L);
  web->easy_setopt(curl, CURLOPT_WRITEFUNCTION, &discard);
  const CURLcode code = web->easy_perform(curl);
  web->easy_cleanup(curl);
  return code == CURLE_OK;
}

}  // namespace ts
