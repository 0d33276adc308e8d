// "Intl" short-date and time values through the format conversions and the formatting.
#include <cstddef>
#include <cstdint>
#include <ctime>
#include <string>

#include "platform_services/date_time_texts.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const size_t cut = text.find('\n');
  const std::string short_date = text.substr(0, cut);
  const std::string separator = cut == std::string::npos ? std::string() : text.substr(cut + 1);
  std::tm when{};
  when.tm_year = 126, when.tm_mon = 11, when.tm_mday = 14, when.tm_hour = 15, when.tm_min = 30;
  const std::string date = date_format_from(short_date);
  (void)format_time_text(date.c_str(), when);
  for (int i_time : {0, 1})
    for (int lz : {0, 1}) {
      const std::string time = time_format_from(separator, i_time, lz);
      (void)format_time_text(time.c_str(), when);
    }
  return 0;
}
