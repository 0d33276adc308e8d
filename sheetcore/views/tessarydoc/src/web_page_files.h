// A worksheet document's web pages: saved as a plain page or with the worksheet data, and a
// page opened into the core document.
#pragma once

#include <string>

class docDocument;

// Writes the page; a failure is shown and answered false.
bool save_web_page(docDocument& doc, const std::string& path, unsigned save_type);
// Reads the page into the document; `has_data` tells whether it carried worksheet data. A
// failure is shown and answered false.
bool open_web_page(docDocument& doc, const std::string& path, bool& has_data);
