#include "odbcread/query_text.h"

#include <cctype>

namespace odbcread {
namespace {

// A value as it stands when nothing in it can end it or start another attribute (some drivers
// read braces as part of the value), else braced.
std::string attribute_value(const std::string& value) {
  const bool plain = value.find_first_of("[]{}(),;?*=!@") == std::string::npos &&
                     (value.empty() || (value.front() != ' ' && value.back() != ' '));
  if (plain) return value;
  std::string out = "{";
  for (char c : value) {
    out += c;
    if (c == '}') out += '}';
  }
  return out + "}";
}

bool plain_name(const std::string& name) {
  if (name.empty()) return false;
  for (unsigned char c : name)
    if (!(std::isalnum(c) || c == '_')) return false;
  return true;
}

// Days from 1 January of year 1 (proleptic Gregorian) to the date.
int64_t days_from_civil(int64_t y, int64_t m, int64_t d) {
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;
  const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe;
}

bool valid_date(int32_t y, int32_t m, int32_t d) {
  if (y < 100 || y > 9999 || m < 1 || m > 12 || d < 1) return false;
  static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
  return d <= kDays[m - 1] + (m == 2 && leap ? 1 : 0);
}

}  // namespace

std::string connection_text(const std::string& dsn, const std::string& user,
                            const std::string& password) {
  return "DSN=" + attribute_value(dsn) + ";UID=" + attribute_value(user) +
         ";PWD=" + attribute_value(password);
}

std::optional<std::string> quoted_name(const std::string& name, char quote) {
  if (name.find('\0') != std::string::npos) return std::nullopt;
  if (quote == ' ' || quote == '\0') {
    if (!plain_name(name)) return std::nullopt;
    return " " + name + " ";
  }
  std::string out(1, quote);
  for (char c : name) {
    out += c;
    if (c == quote) out += quote;
  }
  return out + quote;
}

bool is_one_expression(const std::string& condition) {
  char open = 0;  // the quote of the literal or name under way
  for (size_t k = 0; k < condition.size(); ++k) {
    const char c = condition[k];
    if (open != 0) {
      if (c == open) {
        if (k + 1 < condition.size() && condition[k + 1] == open) {
          ++k;  // a doubled quote inside
        } else {
          open = 0;
        }
      }
      continue;
    }
    const char next = k + 1 < condition.size() ? condition[k + 1] : '\0';
    if (c == '\'' || c == '"' || c == '`' || c == '[') {
      open = c == '[' ? ']' : c;
    } else if (c == ';' || c == '\0' || (c == '-' && next == '-') || (c == '/' && next == '*')) {
      return false;
    }
  }
  return open == 0;
}

std::optional<std::string> select_text(const std::vector<std::string>& fields,
                                       const std::string& table, char quote, bool use_condition,
                                       const std::string& condition) {
  if (fields.empty()) return std::nullopt;
  std::string text = "SELECT ";
  for (size_t k = 0; k < fields.size(); ++k) {
    const auto name = quoted_name(fields[k], quote);
    if (!name) return std::nullopt;
    if (k > 0) text += ',';
    text += *name;
  }
  const auto from = quoted_name(table, quote);
  if (!from) return std::nullopt;
  text += " FROM " + *from;
  if (use_condition && !condition.empty()) {
    if (!is_one_expression(condition)) return std::nullopt;
    text += " WHERE " + condition;
  }
  return text;
}

double day_number(int32_t year, int32_t month, int32_t day, int32_t hour, int32_t minute,
                  int32_t second, uint32_t fraction_ns) {
  if (!valid_date(year, month, day)) return 0.0;
  const int64_t days = days_from_civil(year, month, day) - days_from_civil(1899, 12, 30);
  const double time = (hour * 3600.0 + minute * 60.0 + second) / 86400.0;
  const double number = static_cast<double>(days) + (days < 0 ? -time : time);
  return number + fraction_ns / 8.64e13;
}

}  // namespace odbcread
