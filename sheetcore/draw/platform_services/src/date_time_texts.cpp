#include "platform_services/date_time_texts.h"

#include <locale.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include "settings/app_profile.h"

namespace {

constexpr size_t FIELD = 16;  // 15 characters and the zero

struct TimeTexts {
  std::mutex lock;
  bool loaded = false;
  char time_format[FIELD] = {};
  char date_format[FIELD] = {};
  char print_date[FIELD] = {};
  char print_time[FIELD] = {};
};

TimeTexts& texts() {
  static TimeTexts t;
  return t;
}

void copy_field(char (&field)[FIELD], const std::string& text) {
  std::snprintf(field, FIELD, "%s", text.c_str());
}

int profile_int(const char* name, int fallback) {
  const std::string v = GetProfileString("Intl", name);
  if (v.empty()) return fallback;
  char* end = nullptr;
  const long n = std::strtol(v.c_str(), &end, 10);
  return end == v.c_str() ? fallback : static_cast<int>(n);
}

// The C locale for formatting, made once per thread.
locale_t c_locale() {
  thread_local locale_t loc = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
  return loc;
}

}  // namespace

std::string time_format_from(const std::string& separator, int i_time, int i_tl_zero) {
  const char sep = separator.empty() ? ':' : separator[0];
  const char* tmpl = i_time ? (i_tl_zero ? "%%H%c%%M" : "%%#H%c%%M") : (i_tl_zero ? "%%I%c%%M %%p" : "%%#I%c%%M %%p");
  char out[FIELD];
  std::snprintf(out, sizeof out, tmpl, sep);
  return out;
}

std::string date_format_from(const std::string& short_date) {
  std::string in = short_date.substr(0, 15);
  for (char& c : in) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  std::string out;
  size_t i = 0;
  while (i < in.size()) {
    const char c = in[i];
    size_t run = 0;
    while (i + run < in.size() && in[i + run] == c) ++run;
    if (c == 'd' || c == 'm') {
      // Longest rule first: mmm, then two letters, then one.
      size_t take = (c == 'm' && run >= 3) ? 3 : std::min<size_t>(run, 2);
      if (take == 3) out += "%b";
      else if (take == 2) out += c == 'd' ? "%d" : "%m";
      else out += c == 'd' ? "%#d" : "%#m";
      i += take;
    } else if (c == 'y') {
      // One or three letters: the two-digit year, so that no stray per-cent sign is left.
      if (run >= 4) out += "%Y", i += 4;
      else out += "%y", i += std::min<size_t>(run, 2);
    } else {
      if (c == '%') out += '%';  // a literal per-cent sign stays literal
      out += c;
      ++i;
    }
  }
  return out;
}

std::string format_time_text(const char* format, const std::tm& when) {
  // "%#X" (no leading zero) is glibc's "%-X".
  std::string f;
  for (const char* p = format; *p; ++p) {
    f += *p;
    if (*p == '%' && p[1] == '#') f += '-', ++p;
    else if (*p == '%' && p[1] == '%') f += *++p;
  }
  char out[128];
  const size_t n = strftime_l(out, sizeof out, f.c_str(), &when, c_locale());
  return std::string(out, n);
}

void load_time_formats() {
  TimeTexts& t = texts();
  std::lock_guard<std::mutex> guard(t.lock);
  if (t.loaded) return;
  const std::string separator = GetProfileString("Intl", "sTime", ":");
  copy_field(t.time_format, time_format_from(separator, profile_int("iTime", -1), profile_int("iTLZero", -1)));
  copy_field(t.date_format, date_format_from(GetProfileString("Intl", "sShortDate", "*empty*")));
  t.loaded = true;
}

const char* time_format() {
  load_time_formats();
  return texts().time_format;
}

const char* date_format() {
  load_time_formats();
  return texts().date_format;
}

void stamp_print_time(const std::tm& when) {
  load_time_formats();
  TimeTexts& t = texts();
  std::lock_guard<std::mutex> guard(t.lock);
  copy_field(t.print_date, format_time_text(t.date_format, when));
  copy_field(t.print_time, format_time_text(t.time_format, when));
}

void stamp_print_time() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  stamp_print_time(local);
}

const char* print_date_text() { return texts().print_date; }
const char* print_time_text() { return texts().print_time; }

namespace {

std::string file_text(const std::string& path, const char* format) {
  struct stat st{};
  if (::stat(path.c_str(), &st) != 0) return {};
  std::tm local{};
  localtime_r(&st.st_mtime, &local);
  return format_time_text(format, local);
}

}  // namespace

std::string file_date_text(const std::string& path) { return file_text(path, date_format()); }
std::string file_time_text(const std::string& path) { return file_text(path, time_format()); }

void reset_time_formats() {
  TimeTexts& t = texts();
  std::lock_guard<std::mutex> guard(t.lock);
  t.loaded = false;
  t.time_format[0] = t.date_format[0] = t.print_date[0] = t.print_time[0] = 0;
}
