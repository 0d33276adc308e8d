// Any bytes as a configuration file: the first byte picks the default file or one the user
// opened; the rest goes through ConfigureFile, and every line of it through
// process_command_from_file as a worksheet body line would. Must end without a crash, a
// hang, or a file binding outside the worksheet's folder from a body line.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "records/record_file.h"
#include "sheetcore/application_host.h"
#include "sheetcore/config_text.h"
#include "sheetcore/document.h"
#include "sheetcore/message_boxes.h"

namespace {


RecordFilePtr memory_file_with(const uint8_t* data, size_t size) {
  RecordFilePtr f(new_memory_record_file());
  if (f == nullptr || begin_memory_record_file(f.get()) != 1) return nullptr;
  f->write(data, 1, size);
  f->close();
  f->position = 0;
  f->status = 0;
  return f;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  attach_application_host(nullptr);
  docDocument doc(false);
  if (auto f = memory_file_with(data + 1, size - 1)) doc.ConfigureFile(f.get(), data[0] & 1);

  docDocument body(false);
  const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::vector<char> line(text.begin() + static_cast<long>(start), text.begin() + static_cast<long>(end));
    line.push_back('\0');
    cut_config_line(line.data());
    body.process_command_from_file(line.data(), nullptr);
    start = end + 1;
  }
  for (const char* name = body.file_table().first_name(); name != nullptr;
       name = body.file_table().next_name()) {
    const char* file = body.file_table().get_filename(name);
    if (file != nullptr && !stays_in_folder(file)) std::abort();
  }
  return 0;
}
