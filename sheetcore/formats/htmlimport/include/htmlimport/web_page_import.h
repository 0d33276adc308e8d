// A web page read into a worksheet, in one or two steps.
#pragma once

#include <string>

class docDocument;
class HTMLReader;

// A page read into a worksheet. A probing call loads the page and keeps its reader; the
// finishing call ends that load (or loads afresh) and releases the reader.
class WebPageImport {
 public:
  WebPageImport();
  ~WebPageImport();
  WebPageImport(const WebPageImport&) = delete;
  WebPageImport& operator=(const WebPageImport&) = delete;

  // `path` the local page, `remote` its web address (empty for a local page), which is read
  // when given. `has_data` tells whether the page carries worksheet data. `message` (when
  // given) says why a failed import failed.
  bool import_html(docDocument& doc, const std::string& path, const std::string& remote,
                   bool* has_data, bool probe, std::string* message = nullptr);
  bool pending() const { return pending_ != nullptr; }

 private:
  void release_pending();

  HTMLReader* pending_ = nullptr;  // counted: the reader deletes itself
};
