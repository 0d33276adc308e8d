#include "odbc_fixture.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "testsupport/skip.h"

namespace odbctest {

std::string OdbcFixture::dir_;
std::string OdbcFixture::missing_;

namespace {

void write_file(const std::string& path, const std::string& text) {
  std::ofstream(path) << text;
}

bool run_python(const std::string& script_path, const std::string& args) {
  const std::string command = "/usr/bin/python3 '" + script_path + "' " + args + " >/dev/null 2>&1";
  return std::system(command.c_str()) == 0;
}

constexpr const char* MAKE_DB = R"(import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
db.executescript('''
CREATE TABLE measures(id INTEGER, weight REAL, label TEXT, price DECIMAL(10,2),
                      taken TIMESTAMP, day DATE, photo BLOB, big BIGINT);
CREATE TABLE empty(a INTEGER, b TEXT);
CREATE TABLE "odd ""name"""(x INTEGER);
CREATE TABLE a_b(p INTEGER);
CREATE TABLE axb(q INTEGER);
CREATE VIEW heavy AS SELECT id FROM measures WHERE weight > 2;
''')
db.executemany('INSERT INTO measures VALUES (?,?,?,?,?,?,?,?)', [
  (1, 2.5, 'alpha', 12.50, '1900-01-01 12:00:00.5', '2024-02-29', b'\x00\x01', 9007199254740993),
  (2, None, '42', 3, '2026-12-14 06:30:00', '1899-12-30', None, -5),
  (3, -0.125, None, None, None, None, b'x', None),
  (4, 1e300, "it's", 0.1, '1899-12-29 18:00:00', '1900-03-01', None, 0),
])
db.execute('INSERT INTO "odd ""name""" VALUES (7)')
db.execute('CREATE TABLE long_text(t TEXT)')
db.execute('INSERT INTO long_text VALUES (?)', (''.join(chr(65 + i % 26) for i in range(10000)),))
db.commit()
)";

constexpr const char* READ_DB = R"(import sqlite3, sys, datetime
db = sqlite3.connect(sys.argv[1])
kinds = sys.argv[3]
out = open(sys.argv[4], 'w')
base = datetime.datetime(1899, 12, 30)
for row in db.execute(sys.argv[2]):
  for kind, v in zip(kinds, row):
    if v is None: out.write('N 0\n')
    elif kind == 'n': out.write('N %r\n' % float(v))
    elif kind == 't': out.write('T %s\n' % v)
    else:
      t = datetime.datetime.fromisoformat(v)
      # Day part counted from the base, time of day added away from it (as before the base).
      whole = (t.date() - base.date()).days
      frac = (t.hour * 3600 + t.minute * 60 + t.second) / 86400
      out.write('N %r\n' % (whole + (frac if whole >= 0 else -frac) + t.microsecond * 1000 / 8.64e13))
)";

}  // namespace

namespace {

// The driver manager reads its configuration once per process: one configuration for the
// whole program, removed when it ends.
struct ProgramDir {
  std::string path;
  ~ProgramDir() {
    if (!path.empty()) std::filesystem::remove_all(path);
  }
};
ProgramDir program_dir;

}  // namespace

void OdbcFixture::SetUpTestSuite() {
  if (!dir_.empty() || !missing_.empty()) return;
  if (access(SQLITE_DRIVER, R_OK) != 0) {
    missing_ = "the SQLite ODBC driver (libsqliteodbc)";
    return;
  }
  if (std::system("/usr/bin/python3 -c 'import sqlite3' >/dev/null 2>&1") != 0) {
    missing_ = "python3 with sqlite3";
    return;
  }
  char pattern[] = "/tmp/odbcread-XXXXXX";
  dir_ = mkdtemp(pattern);
  program_dir.path = dir_;
  write_file(path("make_db.py"), MAKE_DB);
  write_file(path("read_db.py"), READ_DB);
  ASSERT_TRUE(run_python(path("make_db.py"), "'" + path("data.db") + "'"));
  write_file(path("odbcinst.ini"),
             std::string("[SQLite3]\nDescription=SQLite 3\nDriver=") + SQLITE_DRIVER + "\n");
  write_file(path("odbc.ini"), "[tsdata]\nDriver=SQLite3\nDatabase=" + path("data.db") +
                                   "\n\n[a_source_name_of_thirty_one_chr]\nDriver=SQLite3\n"
                                   "Database=" + path("data.db") + "\n");
  write_file(path("user.ini"), "[tsuser]\nDriver=SQLite3\nDatabase=" + path("data.db") + "\n");
  setenv("ODBCSYSINI", dir_.c_str(), 1);
  setenv("ODBCINI", path("user.ini").c_str(), 1);
  setenv("HOME", dir_.c_str(), 1);
}

void OdbcFixture::TearDownTestSuite() {}

void OdbcFixture::SetUp() {
  if (!missing_.empty()) TS_SKIP_WITHOUT(missing_);
}

std::vector<std::string> OdbcFixture::reference(const std::string& select,
                                                const std::string& kinds) {
  const std::string out = path("reference.txt");
  std::filesystem::remove(out);
  EXPECT_TRUE(run_python(path("read_db.py"), "'" + path("data.db") + "' \"" + select + "\" " +
                                                 kinds + " '" + out + "'"));
  std::vector<std::string> lines;
  std::ifstream in(out);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

}  // namespace odbctest
