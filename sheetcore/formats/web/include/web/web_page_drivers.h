// The document-level entry points of the web page exchange: the whole worksheet written as a
// page (pictures and data files in folders beside it), the text of a failed COM call and the
// raising of a document by its index. A page is read into a worksheet by
// `htmlimport/web_page_import.h`.
#pragma once

#include <string>

#include "platform/hresult.h"

class docDocument;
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

// The text shown for a failed COM call: its description, else the system's text for the code,
// else "IDispatch error #%d" for codes 0x80040201 to 0x8004FFFF, else "Unknown error 0x%0lX".
std::string com_error_text(HRESULT code, const char* description);
// Writes that text to the message sink (nothing while an automation call runs).
void report_com_error(HRESULT code, const char* description);
