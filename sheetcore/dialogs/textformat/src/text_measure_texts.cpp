#include "text_measure_texts.h"

#include "resources/language_resources.h"

namespace text_measure_texts {

std::string resource(unsigned id) {
  const char* text = load_string_resource(id);
  return text != nullptr ? text : "";
}

}  // namespace text_measure_texts
