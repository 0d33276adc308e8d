// The page's document object as a COM class (created in-process under its class identifier):
// it loads a page from a local file or an http/https URL synchronously and reports the ready
// states 1 to 4 in order to the sinks connected for IPropertyNotifySink. Local files must be
// regular files; every load is bounded in size and web fetches in time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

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

// Limits of a page load: the largest page or sibling file (default 64 MiB) and the longest
// fetch in seconds (default 60).
struct HtmlLoadLimits {
  size_t max_bytes = size_t{64} << 20;
  int fetch_seconds = 60;
};
HtmlLoadLimits& html_load_limits();
void reset_html_load_limits();
