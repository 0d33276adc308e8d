// The ODBC read component's read of 100,000 rows by 4 columns (integer, real, text, timestamp)
// through unixODBC and the SQLite ODBC driver, into a data object. odbcread_sqlite_bench.py
// times python3's sqlite3 reading the same table.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "odbcread/table_read.h"
#include "platform/com_object.h"

namespace {

constexpr const char* MAKE_DB = R"(import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
db.execute('CREATE TABLE big(id INTEGER, x REAL, name TEXT, taken TIMESTAMP)')
db.executemany('INSERT INTO big VALUES (?,?,?,?)',
  ((i, i * 0.5, 'row %d' % i, '2026-12-%02d 10:%02d:00' % (1 + i % 28, i % 60)) for i in range(100000)))
db.commit()
)";

struct Database {
  std::string dir;
  bool ready = false;
  Database() {
    char pattern[] = "/tmp/odbcread-bench-XXXXXX";
    dir = mkdtemp(pattern);
    std::ofstream(dir + "/make.py") << MAKE_DB;
    ready = std::system(("/usr/bin/python3 " + dir + "/make.py " + dir + "/big.db").c_str()) == 0;
    std::ofstream(dir + "/odbcinst.ini")
        << "[SQLite3]\nDriver=/usr/lib/x86_64-linux-gnu/odbc/libsqlite3odbc.so\n";
    std::ofstream(dir + "/odbc.ini") << "[bench]\nDriver=SQLite3\nDatabase=" << dir << "/big.db\n";
    setenv("ODBCSYSINI", dir.c_str(), 1);
    setenv("ODBCINI", (dir + "/user.ini").c_str(), 1);
    setenv("TESSARY_HOME", TS_BUILD_HOME, 0);
  }
  ~Database() { std::filesystem::remove_all(dir); }
};

void BM_OdbcRead100kBy4(benchmark::State& state) {
  static Database db;
  if (!db.ready) {
    state.SkipWithError("python3 could not make the database");
    return;
  }
  odbcread::ReadSettings s;
  s.dsn = "bench";
  s.table = "big";
  s.fields = {"id", "x", "name", "taken"};
  for (auto _ : state) {
    odbcread::ReadMatrix m;
    std::string error;
    if (!odbcread::read_table(s, m, error)) {
      state.SkipWithError(error.c_str());
      return;
    }
    ts::ComPtr<ILWDataType> data;
    if (odbcread::make_data_object(m, &data) != S_OK) {
      state.SkipWithError("no data object");
      return;
    }
    benchmark::DoNotOptimize(data.Get());
  }
  state.SetItemsProcessed(state.iterations() * 100000);
}
BENCHMARK(BM_OdbcRead100kBy4)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
