// The texts the ODBC read component gives the driver manager and the driver, built so that
// worksheet text can change neither which driver is loaded nor what the statement does; and
// the day numbers of dates read.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace odbcread {

// "DSN=dsn;UID=uid;PWD=pwd": a value holding a character that could end it or start another
// attribute (";", "=", braces and the like, or blanks at its ends) is braced with a closing
// brace inside doubled, so that ";" or "DRIVER=" inside a value stays part of that value.
std::string connection_text(const std::string& dsn, const std::string& user,
                            const std::string& password);

// A field or table name for the statement: between the driver's identifier quote characters
// with quote characters inside doubled. A driver without one (`quote` blank or 0) gets the
// name with a blank on each side, and only names of letters, digits and "_" (else nullopt).
std::optional<std::string> quoted_name(const std::string& name, char quote);

// True when `condition` is one expression: no ";" and no comment ("--", "/*") outside string
// literals and quoted names, and every literal closed.
bool is_one_expression(const std::string& condition);

// "SELECT q1,q2 FROM qt" and " WHERE condition" when `use_condition` and the condition is not
// empty; nullopt when a name is refused or the condition is more than one expression.
std::optional<std::string> select_text(const std::vector<std::string>& fields,
                                       const std::string& table, char quote, bool use_condition,
                                       const std::string& condition);

// Days since 30 December 1899 with the time of day as the fraction, plus `fraction_ns`
// billionths of a second; 0 for an invalid date.
double day_number(int32_t year, int32_t month, int32_t day, int32_t hour, int32_t minute,
                  int32_t second, uint32_t fraction_ns);

}  // namespace odbcread
