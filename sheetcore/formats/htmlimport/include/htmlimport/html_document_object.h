// The page's document object as a COM class (created in-process under its class identifier):
// it loads a page from a local file or an http/https URL synchronously and reports the ready
// states 1 to 4 in order to the sinks connected for IPropertyNotifySink. Local files must be
// regular files; every load is bounded in size and web fetches in time.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "locators/web_fetches.h"
#include "platform/unknown.h"

class HTMLDocument;

// The ready-state property's dispatch identifier.
inline constexpr int32_t DISPID_READYSTATE = -525;

struct IPropertyNotifySink : IUnknown {
  static constexpr IID iid = ts::make_guid("9BFBBC02-EFF1-101A-84ED-00AA00341D07");
  virtual HRESULT OnChanged(int32_t dispid) = 0;
  virtual HRESULT OnRequestEdit(int32_t dispid) = 0;
};

struct IHTMLDocument2 : IUnknown {
  static constexpr IID iid = ts::make_guid("332C4425-26CB-11D0-B483-00C04FD90119");
  // Loads and parses a local file (a plain path or a file: URL).
  virtual HRESULT LoadFromFile(const char* path, const char* location) = 0;
  // Fetches an http or https URL and parses it.
  virtual HRESULT LoadFromURL(const char* url) = 0;
  // 0 uninitialised .. 4 complete.
  virtual HRESULT get_readyState(int32_t* state) = 0;
  // The parsed page, or null before the page is complete. Owned by the object.
  virtual HTMLDocument* page() = 0;
  // Why the last load failed ("" when it did not).
  virtual const std::string& load_error() const = 0;
};

// {25336920-03F9-11CF-8FD0-00AA00686F13}
inline constexpr CLSID CLSID_HTMLDocument = ts::make_guid("25336920-03F9-11CF-8FD0-00AA00686F13");

// Makes the class known to the in-process class table (again after a reset of the table).
void register_html_document_class();

// How web pages and their sibling files are fetched: 1 with the bytes, 0 on failure. The
// default goes through the library object's GetFileFromWeb under the time limit below;
// tests and the fuzz build install their own. Null restores the default.
using HtmlFetchFunction = int (*)(const std::string& url, std::string& bytes);
void set_html_fetch_function(HtmlFetchFunction fetch);
int html_fetch(const std::string& url, std::string& bytes);
void reset_html_fetch_function();
// Several fetches at once (the pictures of a page): side by side under one time limit (the
// longest fetch, within the page's own), the window answered meanwhile; an installed fetch
// function runs them one after another.
void html_fetch_all(std::vector<WebFetch>& fetches);

// Limits of a page load: the largest page or sibling file (default 64 MiB), the longest
// fetch in seconds (default 60), the longest time all fetches of one page take together (the
// page and the files it names; default 120 s), and the memory budget of the parsed page
// (checked against an estimate before parsing and enforced while parsing; default 1 GiB).
struct HtmlLoadLimits {
  size_t max_bytes = size_t{64} << 20;
  int fetch_seconds = 60;
  std::chrono::milliseconds page_time{120'000};
  size_t parse_budget = size_t{1} << 30;
};
HtmlLoadLimits& html_load_limits();
void reset_html_load_limits();

// While one lives, every fetch ends by its deadline and fetches after the deadline fail at
// once; the previous bound returns when it ends.
class HtmlPageTimeBound {
 public:
  explicit HtmlPageTimeBound(std::chrono::steady_clock::time_point deadline);
  ~HtmlPageTimeBound();
  HtmlPageTimeBound(const HtmlPageTimeBound&) = delete;
  HtmlPageTimeBound& operator=(const HtmlPageTimeBound&) = delete;

 private:
  std::optional<std::chrono::steady_clock::time_point> previous_;
};
// The deadline of a page starting now.
std::chrono::steady_clock::time_point html_page_deadline_from_now();
// True when a page's time bound is in force and has passed.
bool html_page_time_over();
