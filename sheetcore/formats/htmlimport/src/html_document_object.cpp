#include "htmlimport/html_document_object.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <strings.h>

#include <cctype>
#include <cerrno>
#include <chrono>
#include <memory>

#include "app/sheet_core.h"
#include "htmlimport/html_dom.h"
#include "platform/class_table.h"
#include "platform/com_object.h"
#include "platform/connection_point.h"
#include "records/busy_hooks.h"
#include "values/file_paths.h"

namespace {

HtmlFetchFunction g_fetch = nullptr;
HtmlLoadLimits g_limits;

// While a fetch runs, the busy poll reports an interruption once the time is up; the hooks
// that were installed keep working meanwhile.
class FetchDeadline {
 public:
  explicit FetchDeadline(int seconds) {
    previous_ = busy_hooks();
    deadline_ = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    BusyHooks hooks = previous_;
    hooks.poll_user_interrupt = &FetchDeadline::poll;
    set_busy_hooks(hooks);
  }
  ~FetchDeadline() { set_busy_hooks(previous_); }
  FetchDeadline(const FetchDeadline&) = delete;
  FetchDeadline& operator=(const FetchDeadline&) = delete;

 private:
  static int poll(int flag) {
    if (std::chrono::steady_clock::now() > deadline_) return 1;
    return previous_.poll_user_interrupt != nullptr ? previous_.poll_user_interrupt(flag) : 0;
  }
  static inline BusyHooks previous_{};
  static inline std::chrono::steady_clock::time_point deadline_{};
};

int default_fetch(const std::string& url, std::string& bytes) {
  FetchDeadline deadline(g_limits.fetch_seconds);
  return theDll().GetFileFromWeb(url, bytes);
}

bool is_web_url(const std::string& url) {
  UrlComponents parts;
  if (parts.crack(url.c_str()) != S_OK) return false;
  std::string scheme = parts.scheme();
  for (char& c : scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return scheme == "http" || scheme == "https";
}

// A "file:" URL as a path, percent escapes decoded; other texts as they are.
std::string local_path(const std::string& name) {
  std::string path = name;
  if (path.size() >= 5 && strncasecmp(path.c_str(), "file:", 5) == 0) {
    path.erase(0, 5);
    if (path.rfind("///", 0) == 0) path.erase(0, 2);
    else if (path.rfind("//localhost/", 0) == 0) path.erase(0, 11);
    std::string decoded;
    for (size_t i = 0; i < path.size(); ++i) {
      if (path[i] == '%' && i + 2 < path.size() && std::isxdigit(static_cast<unsigned char>(path[i + 1])) &&
          std::isxdigit(static_cast<unsigned char>(path[i + 2]))) {
        decoded += static_cast<char>(std::stoi(path.substr(i + 1, 2), nullptr, 16));
        i += 2;
      } else {
        decoded += path[i];
      }
    }
    path = decoded;
  }
  return path;
}

// The bytes of a regular file of at most `limit` bytes; devices, FIFOs and sockets are
// refused before anything is read from them.
bool read_regular_file(const std::string& path, size_t limit, std::string& bytes, std::string& why) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    why = "cannot open " + path;
    return false;
  }
  std::unique_ptr<int, void (*)(int*)> guard(new int(fd), [](int* f) {
    ::close(*f);
    delete f;
  });
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    why = path + " is not a regular file";
    return false;
  }
  if (static_cast<unsigned long long>(st.st_size) > limit) {
    why = path + " is larger than the page limit";
    return false;
  }
  bytes.resize(static_cast<size_t>(st.st_size));
  size_t got = 0;
  while (got < bytes.size()) {
    const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got += static_cast<size_t>(n);
  }
  bytes.resize(got);
  return true;
}

class HTMLDocumentObject final : public ts::ComObject<HTMLDocumentObject, IHTMLDocument2, IConnectionPointContainer> {
 public:
  HTMLDocumentObject() = default;
  ~HTMLDocumentObject() override { events_.unadvise_all(); }

  HRESULT LoadFromFile(const char* path, const char* location) override {
    if (path == nullptr) return E_POINTER;
    begin_load();
    std::string bytes;
    if (!read_regular_file(local_path(path), g_limits.max_bytes, bytes, error_)) return E_FAIL;
    return finish_load(std::move(bytes), location != nullptr ? location : path);
  }

  HRESULT LoadFromURL(const char* url) override {
    if (url == nullptr) return E_POINTER;
    begin_load();
    if (!is_web_url(url)) {
      error_ = std::string(url) + " is not an http or https address";
      return E_FAIL;
    }
    std::string bytes;
    if (!html_fetch(url, bytes)) {
      error_ = std::string("the page ") + url + " could not be fetched in time";
      return E_FAIL;
    }
    if (bytes.size() > g_limits.max_bytes) {
      error_ = std::string("the page ") + url + " is larger than the page limit";
      return E_FAIL;
    }
    return finish_load(std::move(bytes), url);
  }

  HRESULT get_readyState(int32_t* state) override {
    if (state == nullptr) return E_POINTER;
    *state = state_;
    return S_OK;
  }
  HTMLDocument* page() override { return state_ == 4 ? page_.get() : nullptr; }
  const std::string& load_error() const override { return error_; }

  HRESULT FindConnectionPoint(REFIID riid, IConnectionPoint** point) override {
    return ts::find_connection_point({&events_}, riid, point);
  }
  HRESULT EnumConnectionPoints(IEnumConnectionPoints** points) override {
    return ts::enum_connection_points({&events_}, points);
  }

 private:
  void set_state(int32_t state) {
    state_ = state;
    events_.for_each_sink<IPropertyNotifySink>([](IPropertyNotifySink* s) { s->OnChanged(DISPID_READYSTATE); });
  }
  void begin_load() {
    page_.reset();
    error_.clear();
    set_state(1);
  }
  HRESULT finish_load(std::string bytes, const std::string& location) {
    set_state(2);
    try {
      page_ = std::make_unique<HTMLDocument>(std::move(bytes), location);
    } catch (const std::bad_alloc&) {
      error_ = "out of memory while reading the page";
      return E_OUTOFMEMORY;
    }
    set_state(3);
    set_state(4);
    return S_OK;
  }

  ts::ConnectionPoint events_{*this, IPropertyNotifySink::iid};
  int32_t state_ = 0;
  std::unique_ptr<HTMLDocument> page_;
  std::string error_;
};

}  // namespace

void register_html_document_class() {
  ts::register_class(CLSID_HTMLDocument, "htmlfile", &ts::create_instance<HTMLDocumentObject>);
}

void set_html_fetch_function(HtmlFetchFunction fetch) { g_fetch = fetch; }
void reset_html_fetch_function() { g_fetch = nullptr; }
int html_fetch(const std::string& url, std::string& bytes) {
  bytes.clear();
  return g_fetch != nullptr ? g_fetch(url, bytes) : default_fetch(url, bytes);
}

HtmlLoadLimits& html_load_limits() { return g_limits; }
void reset_html_load_limits() { g_limits = HtmlLoadLimits{}; }
