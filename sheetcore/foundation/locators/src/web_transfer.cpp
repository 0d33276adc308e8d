#include "web_transfer.h"

#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <memory>
#include <thread>

#include "locators/web_fetches.h"
#include "platform/curl_calls.h"
#include "platform/network_timeouts.h"
#include "platform/polled_work.h"
#include "records/busy_hooks.h"
#include "records/record_file_places.h"

namespace {

constexpr size_t kDefaultDownloadLimit = size_t{256} << 20;
size_t g_download_limit = kDefaultDownloadLimit;
// How many transfers of web_get_all run side by side.
constexpr size_t kTransfersAtOnce = 8;

struct Sink {
  std::string* bytes;
  size_t limit;
  bool over_limit = false;
};

size_t take_bytes(char* data, size_t size, size_t count, void* user) {
  auto* sink = static_cast<Sink*>(user);
  const size_t n = size * count;
  if (sink->bytes->size() + n > sink->limit) {
    const size_t room = sink->limit - sink->bytes->size();
    sink->bytes->append(data, room);
    sink->over_limit = true;
    return 0;  // ends the transfer
  }
  sink->bytes->append(data, n);
  return n;
}

int stop_asked(void* stop, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  return static_cast<const std::atomic<bool>*>(stop)->load() ? 1 : 0;
}

using CurlHandle = std::unique_ptr<CURL, void (*)(CURL*)>;

// Empty when curl cannot set a transfer up.
CurlHandle new_handle(const CurlCalls& curl, const std::string& url) {
  CurlHandle h(curl.easy_init(), curl.easy_cleanup);
  if (!h) return h;
  CURL* c = h.get();
  curl.easy_setopt(c, CURLOPT_URL, url.c_str());
  curl.easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
  curl.easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl.easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
  curl.easy_setopt(c, CURLOPT_MAXREDIRS, 5L);
  curl.easy_setopt(c, CURLOPT_FAILONERROR, 1L);
  curl.easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  // A stalled server is given up.
  const ts::NetworkTimeouts timeouts = ts::network_timeouts();
  curl.easy_setopt(c, CURLOPT_CONNECTTIMEOUT, timeouts.connect_seconds);
  curl.easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
  curl.easy_setopt(c, CURLOPT_LOW_SPEED_TIME, timeouts.stalled_seconds);
  curl.easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
  curl.easy_setopt(c, CURLOPT_XFERINFOFUNCTION, stop_asked);
  return h;
}

// The transfer runs on a thread of its own inside a transfer section, while this thread polls
// it: the window stays answered, and Esc (an interruption of the section) ends the transfer.
CURLcode perform(const CurlCalls& curl, CURL* c) {
  CURLcode rc = CURLE_ABORTED_BY_CALLBACK;
  const TransferBusyScope busy;
  ts::run_polled(
      [&](const std::atomic<bool>& stop) {
        curl.easy_setopt(c, CURLOPT_XFERINFODATA, const_cast<std::atomic<bool>*>(&stop));
        rc = curl.easy_perform(c);
      },
      [] { return busy_hooks().poll_user_interrupt(1) != 0; });
  return rc;
}

// A download of at most `limit` bytes into `bytes` set up on a new handle; empty when curl cannot.
CurlHandle download_handle(const CurlCalls& curl, const std::string& url, Sink& sink, size_t limit) {
  CurlHandle h = new_handle(curl, url);
  if (!h) return h;
  curl.easy_setopt(h.get(), CURLOPT_WRITEFUNCTION, take_bytes);
  curl.easy_setopt(h.get(), CURLOPT_WRITEDATA, &sink);
  curl.easy_setopt(h.get(), CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limit));
  return h;
}

int fetch(const std::string& url, std::string& bytes, size_t limit, bool partial_ok) {
  bytes.clear();
  const CurlCalls* loaded = curl_calls();
  if (loaded == nullptr) return 0;
  const CurlCalls& curl = *loaded;
  CurlHandle h = new_handle(curl, url);
  if (!h) return 0;
  Sink sink{&bytes, limit};
  curl.easy_setopt(h.get(), CURLOPT_WRITEFUNCTION, take_bytes);
  curl.easy_setopt(h.get(), CURLOPT_WRITEDATA, &sink);
  if (!partial_ok) curl.easy_setopt(h.get(), CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limit));
  const CURLcode rc = perform(curl, h.get());
  if (rc == CURLE_OK) return 1;
  if (partial_ok && rc == CURLE_WRITE_ERROR && sink.over_limit) return 1;
  bytes.clear();
  return 0;
}

}  // namespace

int web_get(const std::string& url, std::string& bytes) { return fetch(url, bytes, g_download_limit, false); }

int web_peek(const std::string& url, std::string& bytes, size_t count) { return fetch(url, bytes, count, true); }

int web_put_file(const std::string& url, const std::string& posix_path) {
  std::unique_ptr<FILE, int (*)(FILE*)> file(open_regular_file(posix_path, "rb"), std::fclose);
  if (!file) return 0;
  struct stat st {};
  if (::fstat(fileno(file.get()), &st) != 0) return 0;
  const CurlCalls* loaded = curl_calls();
  if (loaded == nullptr) return 0;
  const CurlCalls& curl = *loaded;
  CurlHandle h = new_handle(curl, url);
  if (!h) return 0;
  curl_slist* headers = curl.slist_append(nullptr, "Expect:");
  curl.easy_setopt(h.get(), CURLOPT_FOLLOWLOCATION, 0L);
  curl.easy_setopt(h.get(), CURLOPT_UPLOAD, 1L);
  curl.easy_setopt(h.get(), CURLOPT_READDATA, file.get());
  curl.easy_setopt(h.get(), CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(st.st_size));
  curl.easy_setopt(h.get(), CURLOPT_HTTPHEADER, headers);
  std::string ignored;
  Sink sink{&ignored, 1 << 20};
  curl.easy_setopt(h.get(), CURLOPT_WRITEFUNCTION, take_bytes);
  curl.easy_setopt(h.get(), CURLOPT_WRITEDATA, &sink);
  const CURLcode rc = perform(curl, h.get());
  long status = 0;
  curl.easy_getinfo(h.get(), CURLINFO_RESPONSE_CODE, &status);
  curl.slist_free_all(headers);
  return rc == CURLE_OK && status >= 200 && status < 300 ? 1 : 0;
}

void web_get_all(std::vector<WebFetch>& fetches) {
  for (WebFetch& f : fetches) {
    f.bytes.clear();
    f.fetched = false;
  }
  const CurlCalls* loaded = curl_calls();
  if (loaded == nullptr || fetches.empty()) return;
  const CurlCalls& curl = *loaded;
  std::vector<Sink> sinks;
  std::vector<CurlHandle> handles;
  sinks.reserve(fetches.size());
  handles.reserve(fetches.size());
  for (WebFetch& f : fetches) {
    sinks.push_back(Sink{&f.bytes, g_download_limit});
    handles.push_back(download_handle(curl, f.url, sinks.back(), g_download_limit));
  }
  std::vector<CURLcode> results(fetches.size(), CURLE_ABORTED_BY_CALLBACK);
  const TransferBusyScope busy;
  ts::run_polled(
      [&](const std::atomic<bool>& stop) {
        // A few transfers at a time, each thread taking the next one waiting.
        std::atomic<size_t> next{0};
        const auto transfer = [&] {
          for (size_t i = next++; i < handles.size(); i = next++) {
            if (!handles[i] || stop.load()) continue;
            curl.easy_setopt(handles[i].get(), CURLOPT_XFERINFODATA, const_cast<std::atomic<bool>*>(&stop));
            results[i] = curl.easy_perform(handles[i].get());
          }
        };
        std::vector<std::thread> transfers;
        for (size_t t = 0; t < std::min(handles.size(), kTransfersAtOnce); ++t) transfers.emplace_back(transfer);
        for (std::thread& t : transfers) t.join();
      },
      [] { return busy_hooks().poll_user_interrupt(1) != 0; });
  for (size_t i = 0; i < fetches.size(); ++i) {
    fetches[i].fetched = results[i] == CURLE_OK;
    if (!fetches[i].fetched) fetches[i].bytes.clear();
  }
}

size_t web_download_limit() { return g_download_limit; }
void set_web_download_limit(size_t bytes) { g_download_limit = bytes; }
void reset_web_download_limit() { g_download_limit = kDefaultDownloadLimit; }
