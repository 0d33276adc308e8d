// A private ODBC configuration for one test program: the SQLite ODBC driver in odbcinst.ini,
// a system data source "tsdata" and a user data source "tsuser" over one SQLite database made
// by python3, and a reference reading of that database by python3's sqlite3.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace odbctest {

inline constexpr const char* SQLITE_DRIVER = "/usr/lib/x86_64-linux-gnu/odbc/libsqlite3odbc.so";

class OdbcFixture : public ::testing::Test {
 protected:
  static void SetUpTestSuite();
  static void TearDownTestSuite();
  void SetUp() override;

  // What the machine lacks for these tests, or empty.
  static const std::string& missing() { return missing_; }
  static std::string path(const std::string& name) { return dir_ + "/" + name; }

  // Python's sqlite3 reading `select` on the database: per cell, in row-major order, "N <number>"
  // or "T <text>"; kinds per column: 'n' number (null 0), 't' text (null 0; numbers as their
  // text), 'd' date or timestamp text as a day number.
  static std::vector<std::string> reference(const std::string& select, const std::string& kinds);

 private:
  static std::string dir_;
  static std::string missing_;
};

}  // namespace odbctest
