// The reader object: its identity, the three entry operations and the loading steps.
#include "htmlimport/html_reader.h"

#include <strings.h>

#include <algorithm>
#include <cstdio>
#include <new>

#include "platform/class_table.h"
#include "platform/connection_point.h"
#include "sheetcore/document.h"
#include "sheetcore/message_boxes.h"
#include "sheetcore/region_kinds.h"
#include "sheetmath/tree.h"
#include "display/text_properties.h"
#include "textdata/text_style.h"
#include "values/engine_callback.h"
#include "values/file_paths.h"
#include "html_debug.h"

namespace {

constexpr int kPageComplete = 1025;  // the thread message posted when the page is complete

// The folder part of a local page's path (POSIX), "" when it has none.
std::string folder_of(const std::string& path) {
  std::string p = path;
  if (p.size() >= 5 && strncasecmp(p.c_str(), "file:", 5) == 0) {
    p.erase(0, 5);
    while (p.size() > 1 && p[0] == '/' && p[1] == '/') p.erase(0, 1);
  }
  const size_t slash = p.find_last_of("/\\");
  return slash == std::string::npos ? std::string() : p.substr(0, slash);
}

// A step of the import; memory running out in it ends the import with E_OUTOFMEMORY.
template <class Step>
HRESULT guard_memory(Step step, bool& out_of_memory) {
  try {
    return step();
  } catch (const std::bad_alloc&) {
    out_of_memory = true;
    return E_OUTOFMEMORY;
  }
}

}  // namespace

int url_scheme(const char* location) {
  if (location == nullptr) return -1;
  UrlComponents parts;
  if (parts.crack(location) != S_OK) return -1;
  static const char* const names[] = {"", "ftp", "gopher", "http", "https", "file", "news", "mailto", "socks",
                                      "javascript", "vbscript", "res"};
  for (int i = 1; i < static_cast<int>(std::size(names)); ++i)
    if (strcasecmp(parts.scheme().c_str(), names[i]) == 0) return i;
  return -1;
}

HTMLReader::HTMLReader() = default;

HTMLReader::~HTMLReader() {
  // Area starts whose end never came are the worksheet's now (merged at the walk's end).
  if (translator_ != nullptr) translator_->Release();
  if (connection_ != nullptr) {
    connection_->Unadvise(cookie_);
    connection_->Release();
  }
  if (html_ != nullptr) html_->Release();
}

HRESULT HTMLReader::OnChanged(int32_t dispid) {
  if (dispid != DISPID_READYSTATE) {
    html_debug("OnChanged: %d\n", dispid);
    return S_OK;
  }
  int32_t state = 0;
  if (html_ == nullptr || html_->get_readyState(&state) != S_OK) {
    html_debug("Unable to obtain readyState value\n");
    return S_OK;
  }
  static const char* const names[] = {"Uninitialized", "Loading", "Loaded", "Interactive", "Complete"};
  ready_state_ = state;
  html_debug("OnChanged: readyState = %s\n", state >= 0 && state <= 4 ? names[state] : "?");
  if (state == 4) events_.push_back(kPageComplete);
  return S_OK;
}

HRESULT HTMLReader::OnRequestEdit(int32_t dispid) {
  html_debug("OnRequestEdit: %d\n", dispid);
  return S_OK;
}

HTMLDocument* HTMLReader::page() const { return html_ != nullptr ? html_->page() : nullptr; }

void HTMLReader::note(const std::string& line) {
  report_.push_back(line);
  html_debug("%s\n", line.c_str());
}

void HTMLReader::fail(const std::string& line) { note(line); }

HRESULT HTMLReader::Import(const char* location, const char* local_file, docDocument* doc, uint8_t* mathml) {
  return read_page(location, local_file, doc, false, mathml);
}

HRESULT HTMLReader::Probe(const char* location, docDocument* doc, uint8_t* mathml) {
  return read_page(location, nullptr, doc, true, mathml);
}

HRESULT HTMLReader::read_page(const char* location, const char* local_file, docDocument* doc, bool probe,
                              uint8_t* mathml) {
  location_ = location != nullptr ? location : "";
  local_file_ = local_file != nullptr ? local_file : "";
  folder_ = folder_of(!local_file_.empty() ? local_file_ : location_);
  doc_ = doc;
  page_deadline_ = html_page_deadline_from_now();
  HtmlPageTimeBound bound(page_deadline_);
  HRESULT hr = Init();
  if (FAILED(hr)) {
    html_debug("HTMLReader::Init returned HRESULT: %ld\n", static_cast<long>(hr));
  } else if (hr = run_guarded(probe); FAILED(hr)) {
    html_debug("HTMLReader::Run returned HRESULT: %ld\n", static_cast<long>(hr));
    Term();
  } else if (!probe) {
    // A probed page stays open for FinishImport.
    if (hr = Term(); FAILED(hr)) {
      html_debug("HTMLReader::Term returned HRESULT: %ld\n", static_cast<long>(hr));
    } else if (picture_failure_ != 0) {
      show_warning(failure_note().c_str());
    }
  }
  if (mathml != nullptr) *mathml = mathml_;
  return hr;
}

std::string HTMLReader::failure_note() const {
  std::string text = "Some pictures or regions of the page could not be read.";
  if (refusals_.empty()) return text;
  // What the worksheet's consent kept from the page, each once.
  text += " What the page names beyond its folder was not reached:";
  std::vector<std::string> said;
  bool waiting = false;
  for (const std::string& r : refusals_) {
    if (std::find(said.begin(), said.end(), r) != said.end()) continue;
    said.push_back(r);
    text += "\n  " + r;
    waiting = waiting || r.rfind("Waiting", 0) == 0;
  }
  if (waiting) text += "\nOnce you allow it, open the page again to read it.";
  return text;
}

HRESULT HTMLReader::FinishImport() {
  HtmlPageTimeBound bound(page_deadline_);
  bool out_of_memory = false;
  const HRESULT hr = guard_memory([this] { return ReadDocument(false, false); }, out_of_memory);
  if (out_of_memory) fail("The page could not be read: out of memory.");
  if (FAILED(Term())) html_debug("HTMLReader::Term returned HRESULT: %ld\n", static_cast<long>(hr));
  return hr;
}

HRESULT HTMLReader::Init() {
  handlers_ = {
      {"TXT", &HTMLReader::ReadTextRegion},         {"EQN", &HTMLReader::ReadEquation},
      {"EQNIMG", &HTMLReader::ReadPicture},         {"BMPREGION", &HTMLReader::ReadPicture},
      {"WMFREGION", &HTMLReader::ReadPicture},      {"PAGEBREAK", &HTMLReader::ReadPageBreak},
      {"LOCKRGN", &HTMLReader::ReadArchivedRegion}, {"COLLAPSEBAR", &HTMLReader::ReadArchivedRegion},
      {"OLEREGION", &HTMLReader::ReadArchivedRegion}, {"INCLUDERGN", &HTMLReader::ReadArchivedRegion},
      {"A", &HTMLReader::ReadAnchor},
  };
  scheme_ = url_scheme(location_.empty() ? nullptr : location_.c_str());
  register_html_document_class();
  HRESULT hr = CoCreateInstance(CLSID_HTMLDocument, nullptr, CLSCTX_INPROC_SERVER, IHTMLDocument2::iid,
                                reinterpret_cast<void**>(&html_));
  if (FAILED(hr)) return hr;
  IConnectionPointContainer* container = nullptr;
  hr = html_->QueryInterface(IConnectionPointContainer::iid, reinterpret_cast<void**>(&container));
  if (FAILED(hr)) return hr;
  hr = container->FindConnectionPoint(IPropertyNotifySink::iid, &connection_);
  if (SUCCEEDED(hr)) advise_result_ = connection_->Advise(static_cast<IPropertyNotifySink*>(this), &cookie_);
  container->Release();
  return hr;
}

HRESULT HTMLReader::run_guarded(bool probe) {
  bool out_of_memory = false;
  const HRESULT hr = guard_memory([this, probe] { return Run(probe); }, out_of_memory);
  if (out_of_memory) fail("The page could not be read: out of memory.");
  return hr;
}

HRESULT HTMLReader::Run(bool probe) {
  HRESULT hr = E_FAIL;
  if (scheme_ >= 6 && scheme_ <= 8) {
    fail("The page's address (" + location_ + ") names no page that can be read.");
    return E_FAIL;
  }
  if (scheme_ >= 1 && scheme_ <= 5 && local_file_.empty()) hr = LoadFromURL();
  else hr = LoadFromFile();
  if (FAILED(hr) && hr != E_PENDING) {
    fail(html_ != nullptr && !html_->load_error().empty() ? "The page could not be read: " + html_->load_error()
                                                         : "The page could not be read.");
    return hr;
  }
  // The loop ends at the quit the walk posts; a page that never completed leaves it empty.
  quit_ = false;
  while (!quit_ && !events_.empty()) {
    const int event = events_.front();
    events_.erase(events_.begin());
    if (event == kPageComplete) hr = ReadDocument(probe, true);
  }
  if (!quit_) {
    fail("The page did not finish loading.");
    return E_FAIL;
  }
  return hr;
}

HRESULT HTMLReader::LoadFromURL() {
  if (html_ == nullptr) return E_UNEXPECTED;
  html_debug("Loading %s...\n", location_.c_str());
  if (scheme_ == 5) return html_->LoadFromFile(location_.c_str(), location_.c_str());
  return html_->LoadFromURL(location_.c_str());
}

HRESULT HTMLReader::LoadFromFile() {
  if (html_ == nullptr) return E_UNEXPECTED;
  html_debug("Loading %s...\n", location_.c_str());
  const std::string& file = !local_file_.empty() ? local_file_ : location_;
  return html_->LoadFromFile(file.c_str(), location_.empty() ? file.c_str() : location_.c_str());
}

HRESULT HTMLReader::Term() {
  if (connection_ != nullptr) {
    connection_->Unadvise(cookie_);
    cookie_ = 0;
    connection_->Release();
    connection_ = nullptr;
  }
  if (html_ != nullptr) {
    html_->Release();
    html_ = nullptr;
  }
  if (doc_ != nullptr) doc_->go_into_limbo();
  return S_OK;
}
