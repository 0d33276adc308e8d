#include "datafiles/data_file_locator.h"

#include <unistd.h>

#include <cctype>
#include <strings.h>

#include "platform/access_gate.h"
#include "platform/web_copy.h"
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

// One transfer between `url` and the local file; a failure is the locator's.
void transfer(const std::string& url, const std::string& path, bool upload, const std::function<bool()>& interrupted) {
  try {
    ts::web_transfer(url, path, upload, interrupted);
  } catch (const ts::WebTransferError& e) {
    throw LocatorError(e.what());
  }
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
  temporary_ = local_path_ = ts::new_local_copy();
  if (temporary_.empty()) {
    remote_url_.clear();
    throw LocatorError("file creation error");
  }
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
