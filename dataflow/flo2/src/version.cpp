#include "flo2/version.h"

#include <cstdio>
#include <cstring>

namespace {

// The library's build stamp, kept fixed so that the version text stays the same.
constexpr const char* kBuildDate = "Feb 25 2003";
constexpr const char* kBuildTime = "19:15:17";
constexpr const char* kVersion = "1.1";

bool leap(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

}  // namespace

void getFLOVersion(std::string& text) {
  static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                        "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  char month[4] = {};
  int day = 0, year = 0, hour = 0, minute = 0, second = 0;
  std::sscanf(kBuildDate, "%3s %d %d", month, &day, &year);
  std::sscanf(kBuildTime, "%d:%d:%d", &hour, &minute, &second);
  int mon = 1;
  for (int i = 0; i < 12; ++i)
    if (std::strcmp(month, kMonths[i]) == 0) mon = i + 1;
  static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  int yday = day;
  for (int i = 0; i < mon - 1; ++i) yday += kDays[i] + (i == 1 && leap(year) ? 1 : 0);
  char buf[64];
  std::snprintf(buf, sizeof buf, "%s  Build %ld-%ld-%ld", kVersion, static_cast<long>(year - 1900),
                static_cast<long>(yday), static_cast<long>(hour));
  text = buf;
}
