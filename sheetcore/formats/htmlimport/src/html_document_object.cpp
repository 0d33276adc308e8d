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
#include "page_files.h"
#include "platform/class_table.h"
#include "platform/com_object.h"
#include "platform/connection_point.h"
#include "records/busy_hooks.h"
#include "values/file_paths.h"

namespace {

HtmlFetchFunction g_fetch = nullptr;
HtmlLoadLimits g_limits;
std::optional<std::chrono::steady_clock::time_point> g_page_deadline;

// While a fetch runs, the busy poll reports an interruption once the time is up; the hooks
// that were installed keep working meanwhile.
class FetchDeadline {
 public:
  explicit FetchDeadline(std::chrono::steady_clock::time_point deadline) {
    previous_ = busy_hooks();
    deadline_ = deadline;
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

std::string mebibytes(size_t bytes) { return std::to_string((bytes + (size_t{1} << 20) - 1) >> 20) + " MiB"; }

// When a fetch starting now ends at the latest.
std::chrono::steady_clock::time_point fetch_deadline() {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(g_limits.fetch_seconds);
  if (g_page_deadline && *g_page_deadline < deadline) deadline = *g_page_deadline;
  return deadline;
}

int default_fetch(const std::string& url, std::string& bytes) {
  FetchDeadline bound(fetch_deadline());
  return theDll().GetFileFromWeb(url, bytes);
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
    const size_t cost = HTMLDocument::estimated_parse_cost(bytes);
    if (cost > g_limits.parse_budget) {
      error_ = "out of memory: the page would need about " + mebibytes(cost) + " to read, more than the " +
               mebibytes(g_limits.parse_budget) + " a page may take";
      return E_OUTOFMEMORY;
    }
    try {
      page_ = std::make_unique<HTMLDocument>(std::move(bytes), location, g_limits.parse_budget);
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
  if (html_page_time_over()) return 0;
  return g_fetch != nullptr ? g_fetch(url, bytes) : default_fetch(url, bytes);
}

void html_fetch_all(std::vector<WebFetch>& fetches) {
  if (g_fetch != nullptr || html_page_time_over()) {
    for (WebFetch& f : fetches) f.fetched = html_fetch(f.url, f.bytes) != 0;
    return;
  }
  FetchDeadline bound(fetch_deadline());
  web_get_all(fetches);
  for (WebFetch& f : fetches)
    if (f.bytes.size() > g_limits.max_bytes) {
      f.bytes.clear();
      f.fetched = false;
    }
}

HtmlLoadLimits& html_load_limits() { return g_limits; }
void reset_html_load_limits() {
  g_limits = HtmlLoadLimits{};
  g_page_deadline.reset();
}

HtmlPageTimeBound::HtmlPageTimeBound(std::chrono::steady_clock::time_point deadline) : previous_(g_page_deadline) {
  g_page_deadline = deadline;
}
HtmlPageTimeBound::~HtmlPageTimeBound() { g_page_deadline = previous_; }

std::chrono::steady_clock::time_point html_page_deadline_from_now() {
  return std::chrono::steady_clock::now() + g_limits.page_time;
}

bool html_page_time_over() { return g_page_deadline && std::chrono::steady_clock::now() >= *g_page_deadline; }
