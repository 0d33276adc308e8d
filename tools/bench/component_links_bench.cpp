// The data links as components, stepped the way a container steps them: the ODBC read control
// reading 100,000 rows by 4 columns (odbcread_sqlite_bench.py times python3's sqlite3 on the
// same table), and a 500 x 500 matrix through the script component and octave-cli and back.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "compbase/component_base.h"
#include "compbase/continuations.h"
#include "compbase/data_value.h"
#include "lwfc/registry_settings.h"
#include "platform/class_table.h"
#include "testsupport/exec_fakes.h"
#include "testsupport/scoped_home.h"

namespace {

constexpr const char* MAKE_DB = R"(import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
db.execute('CREATE TABLE big(id INTEGER, x REAL, name TEXT, taken TIMESTAMP)')
db.executemany('INSERT INTO big VALUES (?,?,?,?)',
  ((i, i * 0.5, 'row %d' % i, '2026-12-%02d 10:%02d:00' % (1 + i % 28, i % 60)) for i in range(100000)))
db.commit()
)";

class Container final : public ts::testing::Uncounted<ILWItemContainerExec> {
 public:
  HRESULT FatalError(IUnknown*, const char* text) override {
    error = text;
    return S_OK;
  }
  HRESULT StepComplete(IUnknown*, uint32_t) override {
    done = true;
    return S_OK;
  }
  HRESULT GetExecState(IUnknown*, int32_t* state) override {
    *state = 0;
    return S_OK;
  }
  HRESULT RequestExecState(IUnknown*, int32_t) override { return S_OK; }
  bool done = false;
  std::string error;
};

using Slot = ts::testing::DataSlot;

// A component made by ProgID and loaded from `properties`.
ts::ComPtr<ILWObjectExec> make_component(const char16_t* progid, CPropExchange& properties) {
  CLSID clsid{};
  ts::ComPtr<ILWObjectExec> exec;
  if (CLSIDFromProgID(progid, &clsid) != S_OK ||
      CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, ILWObjectExec::iid,
                       reinterpret_cast<void**>(&exec)) != S_OK)
    return {};
  const std::vector<uint8_t> body = properties.Save();
  std::vector<uint8_t> bytes(4);
  for (int i = 0; i < 4; ++i) bytes[i] = static_cast<uint8_t>(body.size() >> (8 * i));
  bytes.insert(bytes.end(), body.begin(), body.end());
  ts::ComPtr<IStream> stream;
  ts::ComPtr<IPersistStream> persist;
  ts::ComPtr<ILWExecSite> site;
  if (ts::create_memory_stream(bytes, &stream) != S_OK || exec.QueryInterface(persist) != S_OK ||
      persist->Load(stream.Get()) != S_OK || exec.QueryInterface(site) != S_OK)
    return {};
  return exec;
}

void set(CPropExchange& px, const char* name, std::string value) { px.PX_String(name, value); }

void BM_OdbcControlStep100kBy4(benchmark::State& state) {
  ts::testing::ScopedHome home(TS_BUILD_HOME);
  char pattern[] = "/tmp/odbcio-bench-XXXXXX";
  const std::string dir = mkdtemp(pattern);
  std::ofstream(dir + "/make.py") << MAKE_DB;
  if (std::system(("/usr/bin/python3 " + dir + "/make.py " + dir + "/big.db").c_str()) != 0) {
    state.SkipWithError("python3 could not make the database");
    return;
  }
  std::ofstream(dir + "/odbcinst.ini")
      << "[SQLite3]\nDriver=/usr/lib/x86_64-linux-gnu/odbc/libsqlite3odbc.so\n";
  // The data source as the user's.
  std::ofstream(dir + "/user.ini") << "[bench]\nDriver=SQLite3\nDatabase=" << dir << "/big.db\n";
  setenv("ODBCSYSINI", dir.c_str(), 1);
  setenv("ODBCINI", (dir + "/user.ini").c_str(), 1);
  CPropExchange px(false, 1u << 16);
  set(px, "LWOleControl_InputNum", "0");
  set(px, "LWOleControl_OutputNum", "1");
  set(px, "_CLWOdbcIOCtrlDSN", "bench");
  set(px, "_CLWOdbcIOCtrlTableName", "big");
  set(px, "_CLWOdbcIOCtrlFieldcount", "4");
  const char* fields[] = {"id", "x", "name", "taken"};
  for (int i = 0; i < 4; ++i) set(px, ("_CLWOdbcIOCtrlFld" + std::to_string(i)).c_str(), fields[i]);
  auto exec = make_component(u"LWODBCIO.LWOdbcIOCtrl.1", px);
  if (!exec) {
    state.SkipWithError("no ODBC control");
    return;
  }
  Container container;
  ts::ComPtr<ILWExecSite> site;
  exec.QueryInterface(site);
  site->SetExecContainer(&container);
  Slot out;
  out.output = true;
  exec->SetOutputQueue(0, &out);
  exec->SetState(0);
  uint32_t token = 0;
  for (auto _ : state) {
    out.held.Reset();
    container.done = false;
    exec->Step(++token);
    if (!container.done || !out.held) {
      state.SkipWithError("the step sent nothing");
      break;
    }
  }
  exec->SetState(2);
  site->SetExecContainer(nullptr);
  state.SetItemsProcessed(state.iterations() * 100000);
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_OdbcControlStep100kBy4)->Unit(benchmark::kMillisecond);

void BM_OctaveRoundTrip500x500(benchmark::State& state) {
  ts::testing::ScopedHome home(TS_BUILD_HOME);
  CRegistry(HKEY_LOCAL_MACHINE, "SOFTWARE\\Orvantis\\Linkweaver")
      .WriteString("MatlabComponent", "AllowScripts", "1");
  CPropExchange px(false, 1u << 16);
  set(px, "MatlabScript", "y = x;");
  set(px, "MatlabInput0", "x");
  set(px, "MatlabOutput0", "y");
  auto exec = make_component(u"Loomwork.Matlab.OCX", px);
  CLWDataFactory factory;
  if (!exec || !factory.Init()) {
    state.SkipWithError("no script component");
    return;
  }
  Container container;
  ts::ComPtr<ILWExecSite> site;
  exec.QueryInterface(site);
  site->SetExecContainer(&container);
  Slot in, out;
  out.output = true;
  exec->SetInputQueue(0, &in);
  exec->SetOutputQueue(0, &out);
  exec->SetState(0);
  CLWDataValue x;
  factory.CreateRealMatrix(&x, 500, 500);
  double* p = x.Lock();
  for (int i = 0; i < 500 * 500; ++i) p[i] = i * 0.25;
  x.Unlock();
  uint32_t token = 0;
  for (auto _ : state) {
    in.held = x.Get();
    out.held.Reset();
    container.done = false;
    if (exec->Step(++token) != S_OK) {
      state.SkipWithError(container.error.empty() ? "the step was refused" : container.error.c_str());
      break;
    }
    while (!container.done) compbase::run_posted_continuations();
    if (!out.held) {
      state.SkipWithError(container.error.empty() ? "nothing came back" : container.error.c_str());
      break;
    }
  }
  exec->SetState(2);
  site->SetExecContainer(nullptr);
  state.SetBytesProcessed(state.iterations() * 2 * 500 * 500 * 8);
}
BENCHMARK(BM_OctaveRoundTrip500x500)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
