#include "htmlimport/web_page_import.h"
#include "htmlwriter/html_export_options.h"
#include "sheetcore/message_boxes.h"
#include "sheetcore/save_formats.h"
#include "web/web_page_drivers.h"
#include "web_page_files.h"

bool save_web_page(docDocument& doc, const std::string& path, unsigned save_type) {
  const bool with_data = save_type == SAVE_WEB_PAGE_WITH_DATA;
  const htmlExportOptions options(!with_data);
  std::string message;
  if (export_html(doc, path, with_data, options, &message)) return true;
  show_warning(message.c_str());
  return false;
}

bool open_web_page(docDocument& doc, const std::string& path, bool& has_data) {
  WebPageImport import;
  std::string message;
  if (import.import_html(doc, path, {}, &has_data, false, &message)) return true;
  show_warning(message.c_str());
  return false;
}
