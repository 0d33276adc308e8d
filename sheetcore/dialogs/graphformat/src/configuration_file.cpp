#include "graphformat/configuration_file.h"

#include "platform/message_texts.h"
#include "records/record_file.h"
#include "sheetcore/serial_exception.h"
#include "sheetcore/document.h"
#include "sheetcore/wrapped_files.h"

namespace configuration_file_cpp {

std::string failure(const std::string& path, const std::string& cause) {
  std::string text = std::string(Msg("TscNotWritten")) + "\n" + path;
  if (!cause.empty()) text += "\n" + cause;
  return text;
}

ConfigurationFileChooser& chooser_slot() {
  static ConfigurationFileChooser chooser;
  return chooser;
}

}  // namespace configuration_file_cpp

std::string write_configuration_file(docDocument& document, const std::string& path) {
  using configuration_file_cpp::failure;
  RecordFilePtr lines = begun_memory_record_file();
  std::string bytes;
  if (!lines || document.WriteConfigFile(lines.get()) != 1 || !record_file_to_global(lines.get(), bytes))
    return failure(path, "");
  try {
    tsSafeSaveFile out(path);
    if (!out.ok()) return failure(path, out.cause());
    out.Write(bytes.data(), static_cast<uint32_t>(bytes.size()), "configuration");
    out.Commit();
  } catch (const tsSerialException&) {
    return failure(path, "");
  }
  return "";
}

void set_configuration_file_chooser(ConfigurationFileChooser chooser) {
  configuration_file_cpp::chooser_slot() = std::move(chooser);
}

const ConfigurationFileChooser& configuration_file_chooser() { return configuration_file_cpp::chooser_slot(); }
