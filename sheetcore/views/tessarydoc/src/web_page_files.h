// A worksheet document's web pages: saved as a plain page or with the worksheet data.
#pragma once

#include <string>

class docDocument;

// Writes the page; a failure is shown and answered false.
bool save_web_page(docDocument& doc, const std::string& path, unsigned save_type);
