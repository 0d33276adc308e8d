// The document-level entry points of the web page exchange: the whole worksheet written as a
// page (pictures and data files in folders beside it), a page read into a worksheet in one or
// two steps, the text of a failed COM call and the raising of a document by its index.
#pragma once

#include <string>

#include "platform/hresult.h"

class docDocument;
class HTMLReader;
struct htmlExportOptions;

// Writes the worksheet as a page at `page_path`; with `with_data` the page carries what opens
// it again as a worksheet. The page is written under a temporary name and renamed over the
// target at the end; on failure the old page stays and `message` (when given) says why.
bool export_html(docDocument& doc, const std::string& page_path, bool with_data,
                 const htmlExportOptions& options, std::string* message = nullptr);

// The folders beside a page "<folder>/<name>.htm": "<name>_images" for pictures and
// "<name>_data" for data files, relative to the page's folder.
std::string page_picture_folder(const std::string& page_path);
std::string page_data_folder(const std::string& page_path);
// Whether the export makes files of this name: pictures "IMG<number>.JPG" or ".PNG" in the
// picture folder, "data<number>.dat" in the data folder. Only those are deleted again.
bool is_export_picture_name(const std::string& name);
bool is_export_data_name(const std::string& name);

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

// The text shown for a failed COM call: its description, else the system's text for the code,
// else "IDispatch error #%d" for codes 0x80040201 to 0x8004FFFF, else "Unknown error 0x%0lX".
std::string com_error_text(HRESULT code, const char* description);
// Writes that text to the message sink (nothing while an automation call runs).
void report_com_error(HRESULT code, const char* description);
