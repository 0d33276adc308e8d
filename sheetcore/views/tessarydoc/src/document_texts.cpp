#include "document_texts.h"

#include "locators/locator.h"
#include "platform/message_texts.h"
#include "platform/windows_path.h"
#include "resources/language_resources.h"

namespace {

std::string put_in(std::string text, const std::string& placeholder, const std::string& value) {
  const size_t at = text.find(placeholder);
  if (at != std::string::npos) text.replace(at, placeholder.size(), value);
  return text;
}

}  // namespace

std::string path_for_user(const std::string& path) {
  std::string out = path.rfind("file://", 0) == 0 ? path.substr(7) : path;
  if (out.size() > 260) out.resize(260);
  return out;
}

std::string string_with_path(unsigned string_id, const std::string& path) {
  const char* text = load_string_resource(string_id);
  return put_in(text != nullptr ? text : "%1", "%1", path_for_user(path));
}

std::string message_with_argument(const char* key, const std::string& argument) {
  return put_in(Msg(key), "%s", argument);
}

Locator locator_of_path(const std::string& posix_path) { return Locator(ts::posix_to_windows_path(posix_path)); }
