#include "datafiles/data_file_locator.h"

#include <unistd.h>

#include <atomic>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <strings.h>

#include "platform/access_gate.h"
#include "platform/curl_calls.h"
#include "platform/network_timeouts.h"
#include "platform/polled_work.h"
#include "platform/windows_path.h"
#include "values/allocator.h"
#include "values/engine_callback.h"
#include "values/errors.h"
#include "values/file_paths.h"

namespace datafiles {

namespace {

enum Scheme { UNKNOWN = -1, FILE_SCHEME = 5, WEB = 1 };

// Only web and FTP addresses are fetched; every other scheme names a local file.
Scheme scheme_of(const std::string& text, UrlComponents& url) {
  if (FAILED(url.crack(text.c_str()))) return UNKNOWN;
  std::string s = url.scheme();
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (s == "file") return FILE_SCHEME;
  if (s == "http" || s == "https" || s == "ftp") return WEB;
  return UNKNOWN;
}

// A name from the root written with '/' alone is a POSIX path, in which a run of separators is
// one ("//data//x.prn" is /data/x.prn, never the network name \\data\x.prn).
std::string local_name(const std::string& name) {
  if (name.empty() || name.front() != '/' || name.find('\\') != std::string::npos) return name;
  std::string out;
  for (const char c : name)
    if (c != '/' || out.empty() || out.back() != '/') out += c;
  return out;
}

bool has_file_prefix(const std::string& text) {
  return text.size() >= 7 && ::strncasecmp(text.c_str(), "FILE://", 7) == 0;
}

std::string temporary_folder() {
  const char* dir = std::getenv("TMPDIR");
  std::string folder = dir && *dir ? dir : "/tmp";
  if (folder.back() != '/') folder += '/';
  return folder;
}

size_t write_to_file(char* data, size_t size, size_t count, void* file) {
  return std::fwrite(data, size, count, static_cast<FILE*>(file)) * size;
}

int stop_asked(void* stop, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  return static_cast<const std::atomic<bool>*>(stop)->load() ? 1 : 0;
}

// The address as shown in a message: without a user name or password.
std::string shown_address(const std::string& url) {
  const size_t scheme = url.find("://");
  if (scheme == std::string::npos) return url;
  const size_t host = scheme + 3;
  const size_t at = url.find('@', host);
  if (at == std::string::npos || at > url.find('/', host)) return url;
  return url.substr(0, host) + url.substr(at + 1);
}

// Why a transfer from a server that stopped answering was given up.
std::string stalled_text(const std::string& url, long seconds, const char* what) {
  return "the server of " + shown_address(url) + " " + what + " for " + std::to_string(seconds) + " s; the transfer was given up";
}

// One transfer between `url` and the local file, on a thread of its own while this thread
// polls `interrupted` (the calculation's interruption); a stalled server is given up. Throws
// LocatorError with curl's text.
void transfer(const std::string& url, const std::string& path, bool upload, const std::function<bool()>& interrupted) {
  const CurlCalls* web = curl_calls();
  if (web == nullptr) throw LocatorError(curl_calls_problem());
  FILE* file = std::fopen(path.c_str(), upload ? "rb" : "wb");
  if (!file) throw LocatorError("unable to open file");
  CURL* curl = web->easy_init();
  if (!curl) {
    std::fclose(file);
    throw LocatorError("out of memory");
  }
  char message[CURL_ERROR_SIZE] = "";
  web->easy_setopt(curl, CURLOPT_URL, url.c_str());
  web->easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https,ftp");
  web->easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https,ftp");
  web->easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
  web->easy_setopt(curl, CURLOPT_MAXREDIRS, 10L);
  const ts::NetworkTimeouts timeouts = ts::network_timeouts();
  web->easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, timeouts.connect_seconds);
  web->easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
  web->easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, timeouts.stalled_seconds);
  web->easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  web->easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, stop_asked);
  web->easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  web->easy_setopt(curl, CURLOPT_FAILONERROR, 1L);
  web->easy_setopt(curl, CURLOPT_ERRORBUFFER, message);
  if (upload) {
    std::fseek(file, 0, SEEK_END);
    const long size = std::ftell(file);
    std::rewind(file);
    web->easy_setopt(curl, CURLOPT_UPLOAD, 1L);
    web->easy_setopt(curl, CURLOPT_READDATA, file);
    web->easy_setopt(curl, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(size < 0 ? 0 : size));
  } else {
    web->easy_setopt(curl, CURLOPT_WRITEFUNCTION, &write_to_file);
    web->easy_setopt(curl, CURLOPT_WRITEDATA, file);
  }
  CURLcode code = CURLE_ABORTED_BY_CALLBACK;
  ts::run_polled(
      [&](const std::atomic<bool>& stop) {
        web->easy_setopt(curl, CURLOPT_XFERINFODATA, const_cast<std::atomic<bool>*>(&stop));
        code = web->easy_perform(curl);
      },
      interrupted);
  curl_off_t connected_after = 0;
  web->easy_getinfo(curl, CURLINFO_CONNECT_TIME_T, &connected_after);
  web->easy_cleanup(curl);
  const bool closed = std::fclose(file) == 0;
  if (code == CURLE_ABORTED_BY_CALLBACK) throw LocatorError("the transfer of " + shown_address(url) + " was interrupted");
  if (code == CURLE_OPERATION_TIMEDOUT)
    throw LocatorError(connected_after > 0 ? stalled_text(url, timeouts.stalled_seconds, "sent no data")
                                           : stalled_text(url, timeouts.connect_seconds, "did not answer"));
  if (code != CURLE_OK) throw LocatorError(message[0] ? message : web->easy_strerror(code));
  if (!closed) throw LocatorError("error writing file");
}

}  // namespace

std::function<bool()> interruption_of(XfnCallContext* ctx) {
  IXfnToCore* engine = ctx != nullptr ? ctx->callback : nullptr;
  if (engine == nullptr) return {};
  return [engine] { return engine->ContinuingAction(1) == 1; };
}

Anyval* file_error(XfnCallContext* ctx, const char* key, int argno, const std::string& path) {
  return reinterpret_cast<Anyval*>(aError::mk(ctx->gc, key, 0, argno, nullptr, path.c_str()));
}

Anyval* file_error(XfnCallContext* ctx, const char* key, int argno, const DataFileLocator& where) {
  return file_error(ctx, key, argno, where.shown_path());
}

ResolvedName resolve_data_file(const std::string& name, const std::string& cwd) {
  ResolvedName out;
  bool unc = false;
  UrlComponents url;
  if (!cwd.empty()) {
    unc = name.find("\\\\") != std::string::npos;
    if (!unc && name.find(':') == std::string::npos) {
      unc = cwd.find("\\\\") != std::string::npos;
      if (scheme_of(cwd, url) == UNKNOWN) {
        // A name from the root ("/tmp/x.prn") is absolute.
        if (!name.empty() && name.front() == '/') {
          out.local = local_name(name);
        } else {
          out.local = cwd;
          if (out.local.back() != '\\' && out.local.back() != '/') out.local += '\\';
          out.local += name;
        }
      } else {
        std::string combined;
        if (!url.combine(name, true, combined)) combined = cwd + name;
        if (unc) {
          out.local = has_file_prefix(combined) ? combined.substr(7) : combined;
        } else {
          out.remote = combined;
        }
      }
    }
  }
  if (out.local.empty() && out.remote.empty()) {
    if (unc) {
      out.local = name;
    } else {
      const Scheme s = scheme_of(name, url);
      if (s == WEB) {
        out.remote = name;
      } else {
        out.local = local_name(name);
        if (s == FILE_SCHEME) out.local = name.substr(7);
      }
    }
  }
  // A file URL of a local folder names a local file.
  if (!out.remote.empty() && has_file_prefix(out.remote)) {
    out.local = out.remote.substr(7);
    out.remote.clear();
  }
  return out;
}

void require_access(const ResolvedName& where, int mode) {
  using ts::access::Kind;
  const bool writes = (mode & DataFileLocator::WRITE) != 0;
  const auto verdict = where.remote.empty()
                           ? ts::access::check_file(writes ? Kind::write_file : Kind::read_file,
                                                    ts::windows_to_posix_path(where.local))
                           : ts::access::check_address(writes ? Kind::upload : Kind::download, where.remote);
  if (!verdict.allowed) throw LocatorError(verdict.message);
}

DataFileLocator::DataFileLocator(const std::string& name, const std::string& cwd, int mode,
                                 std::function<bool()> interrupted,
                                 const std::function<void(std::string& local)>& complete_local)
    : mode_(mode), interrupted_(std::move(interrupted)) {
  ResolvedName where = resolve_data_file(name, cwd);
  if (where.remote.empty()) {
    std::string local = ts::windows_to_posix_path(where.local);
    if (complete_local) complete_local(local);
    using ts::access::Kind;
    // A file only read is opened now; one written (or read, then written whole) is replaced
    // in the folder reached.
    reached_ = mode == READ ? ts::access::reach(Kind::read_file, local)
                            : ts::access::reach(Kind::write_file, local, ts::access::kByReplacement);
    if (!reached_.verdict.allowed) throw LocatorError(reached_.verdict.message);
    // A name that cannot be reached is left to the caller's open, which tells why.
    local_path_ = reached_.error == 0 ? reached_.path() : local;
    return;
  }
  require_access(where, mode);
  remote_url_ = std::move(where.remote);
  std::string pattern = temporary_folder() + "TSXXXXXX";
  const int fd = ::mkstemp(pattern.data());
  if (fd < 0) {
    remote_url_.clear();
    throw LocatorError("file creation error");
  }
  ::close(fd);
  temporary_ = local_path_ = pattern;
  if (mode_ & READ) {
    try {
      transfer(remote_url_, local_path_, false, interrupted_);
    } catch (...) {
      mode_ = 0;
      remote_url_.clear();
      remove_copy();
      throw;
    }
  }
}

DataFileLocator::~DataFileLocator() { remove_copy(); }

void DataFileLocator::finish() {
  if (!remote_url_.empty() && (mode_ & WRITE)) {
    const std::string url = std::move(remote_url_);
    remote_url_.clear();
    try {
      transfer(url, local_path_, true, interrupted_);
    } catch (...) {
      remove_copy();
      throw;
    }
  }
  remove_copy();
}

void DataFileLocator::remove_copy() {
  if (!temporary_.empty()) ::unlink(temporary_.c_str());
  temporary_.clear();
}

}  // namespace datafiles
