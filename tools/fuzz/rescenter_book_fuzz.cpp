// E-book files: any bytes read as a book text into a resource-centre document's page table;
// a hostile book is refused or read within the table's limits, and every page is resolved.
#include <cstddef>
#include <cstdint>
#include <string>

#include "rescenter/book_file.h"
#include "rescenter/book_page_table.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  rc::BookFile book;
  if (rc::ReadBookText(bytes, book) != rc::BookReadStatus::ok) return 0;
  rc::CBookPageTable table;
  for (const rc::BookPageLine& page : book.pages)
    if (!table.AddPage(page.name.c_str(), page.file.empty() ? nullptr : page.file.c_str(), page.skip, page.autosave,
                       page.has_title ? page.title.c_str() : nullptr))
      __builtin_trap();  // the reader's page limit keeps the pool from filling
  for (int i = 0; i < table.GetCount(); ++i) {
    const char* name = table.GetPageNameAt(i);
    if (name == nullptr || table.GetFileName(name) == nullptr) __builtin_trap();
    table.FindPage(name);
  }
  table.GetStartPageName();
  while (table.Next()) table.IsCurrentSkipped();
  for (const std::string& value : book.path_values) rc::BookPathFolder(value, "/books/");
  return 0;
}
