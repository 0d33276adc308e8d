// Worksheets through tsrycalc beside python3 and lua5.4 doing the same work, measured honestly:
//  - whole processes on every side (start-up included), the CPU time (user + system) of each
//    child from wait4, repetitions interleaved across the programs, medians;
//  - the engine in process (requests through the engine link, CPU time around the calculation)
//    beside the peers' own CPU time around the same work inside their scripts.
// The peers run by absolute path (/usr/bin/python3, /usr/bin/lua5.4), never through PATH.
//
//   tsrycalc_bench [--heavy] [--reps N] [--only NAME,NAME...] [--process-only | --engine-only]
//                  [--engine 9|10]
//
// --heavy adds fib 30, the loop to 10^7 and the chain of 10^5 definitions. In "numpy1e6" the
// python column is python3 with numpy (python3-numpy).
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "child_runs.h"
#include "engine_link.h"
#include "tsrycalc_workloads.h"
#include "valueops/parse_anyval.h"
#include "values/views.h"

namespace {

namespace fs = std::filesystem;
using bench::median;
using bench::process_cpu;
using tsbench::Kind;
using tsbench::Workload;

constexpr const char* PYTHON = "/usr/bin/python3";
constexpr const char* LUA = "/usr/bin/lua5.4";
enum Peer { TESSARY, PYTHON_PEER, LUA_PEER, PEERS };

struct Options {
  bool heavy = false;
  int reps = 3;
  std::vector<std::string> only;
  bool process = true;
  bool engine = true;
  int version = 10;  // --engine: the engine version tsrycalc calculates with
};

int engine_version = 10;  // the version of the options, for the in-process engine

struct Run {
  double cpu = -1;     // seconds, user + system of the child
  double rss_mb = 0;   // its peak resident set
  std::vector<double> inner;  // the "cpu" figures the peer printed
};

std::string load_average() {
  std::ifstream in("/proc/loadavg");
  std::string a, b, c;
  in >> a >> b >> c;
  return a + " " + b + " " + c;
}

// One run of argv through child_usage; its output goes to `out`. A failed run, or one that
// printed an error, has cpu < 0.
Run run_child(const std::vector<std::string>& argv, const fs::path& out) {
  const bench::ChildRun child = bench::run_child(argv, out);
  Run run;
  run.cpu = child.cpu;
  run.rss_mb = child.rss_mb;
  for (const std::string& line : child.lines) {
    if (line.find("error") != std::string::npos) run.cpu = -1;
    if (line.rfind("cpu ", 0) != 0) continue;
    std::istringstream figures(line.substr(4));
    for (double x; figures >> x;) run.inner.push_back(x);
  }
  return run;
}

struct Sample {
  std::vector<double> cpu, rss;
  std::vector<std::vector<double>> inner;  // per printed figure
  bool failed = false;
  void add(const Run& r) {
    if (r.cpu < 0) {
      failed = true;
      return;
    }
    cpu.push_back(r.cpu);
    rss.push_back(r.rss_mb);
    if (inner.size() < r.inner.size()) inner.resize(r.inner.size());
    for (size_t k = 0; k < r.inner.size(); ++k) inner[k].push_back(r.inner[k]);
  }
};

using Samples = std::map<std::string, Sample[PEERS]>;

void whole_processes(const std::vector<Workload>& list, const Options& o, const fs::path& dir,
                     Samples& samples) {
  const std::string tsrycalc = (fs::read_symlink("/proc/self/exe").parent_path() / "tsrycalc").string();
  for (int rep = 0; rep < o.reps; ++rep) {
    for (const Workload& w : list) {
      for (int k = 0; k < PEERS; ++k) {
        const int peer = (k + rep) % PEERS;  // the order turns from one repetition to the next
        const fs::path script = dir / (w.name + (peer == TESSARY ? ".req" : peer == PYTHON_PEER ? ".py" : ".lua"));
        const std::string program = peer == TESSARY ? tsrycalc : peer == PYTHON_PEER ? PYTHON : LUA;
        std::vector<std::string> argv = {program, script.string()};
        if (peer == TESSARY) argv = {program, "--engine", std::to_string(o.version), script.string()};
        samples[w.name][peer].add(run_child(argv, dir / "out.txt"));
      }
    }
    std::fprintf(stderr, "repetition %d of %d done (load %s)\n", rep + 1, o.reps, load_average().c_str());
  }
}

// The engine in process: CPU seconds of the calculations, per phase.
class Engine {
 public:
  Engine() : link_(settings()) {}
  int32_t add(const std::string& text) { return link_.add(request(text)); }
  void update(int32_t handle, const std::string& text) { link_.update(handle, request(text)); }
  bool value_ok(int32_t handle) {
    Anyval* v = link_.value(handle);
    return v != nullptr && !is_pseudo_pointer(v) && v->type != Err;
  }

 private:
  static tsrycalc::LinkSettings settings() {
    tsrycalc::LinkSettings s;
    s.symbolic = false;
    s.engine = engine_version;
    return s;
  }
  sceComputeRequest* request(const std::string& text) {
    ItsAllocator* gc = link_.allocator();
    return ceComputeRequest::mk(gc, _Eval, parseAnyval(gc, text.c_str()), nullptr, nullptr, false);
  }
  tsrycalc::EngineLink link_;
};

// Phases of the engine's in-process run of w, in CPU seconds (negative: failed).
std::vector<double> engine_phases(const Workload& w) {
  Engine engine;
  std::vector<double> phases;
  auto timed = [&](auto&& work) {
    const double start = process_cpu();
    const bool ok = work();
    phases.push_back(ok ? process_cpu() - start : -1);
  };
  const std::string n = std::to_string(w.size);
  switch (w.kind) {
    case Kind::Fib:
    case Kind::Loop: {
      std::istringstream lines(w.tessary);
      std::string define, evaluation;
      std::getline(lines, define);
      std::getline(lines, evaluation);
      engine.add(define);
      timed([&] { return engine.value_ok(engine.add(evaluation)); });
      break;
    }
    case Kind::Chain: {
      int32_t first = 0, last = 0, reader = 0;
      timed([&] {
        first = engine.add("(-DEFINE x1 1)");
        last = first;
        for (long k = 2; k <= w.size; ++k)
          last = engine.add("(-DEFINE x" + std::to_string(k) + " (-plus x" + std::to_string(k - 1) + " 1))");
        reader = engine.add("(-EVAL x" + n + ")");
        return engine.value_ok(reader);
      });
      timed([&] {
        engine.update(first, "(-DEFINE x1 2)");
        return engine.value_ok(reader);
      });
      timed([&] {
        engine.update(last, "(-DEFINE x" + n + " (-plus x" + std::to_string(w.size - 1) + " 2))");
        return engine.value_ok(reader);
      });
      break;
    }
    case Kind::Vector: {
      const std::string last = std::to_string(w.size - 1);
      engine.add("(-DEFINE i (-range 0 " + last + "))");
      engine.add("(-DEFINE (-SUBSCRIPT v (i)) (-mult i 0.5))");
      if (!engine.value_ok(engine.add("(-EVAL (-SUBSCRIPT v (0)))"))) return {-1};
      timed([&] {
        engine.add("(-DEFINE w (-vectorize (-plus (-mult v v) 1)))");
        return engine.value_ok(engine.add("(-EVAL (-SUBSCRIPT w (" + last + ")))"));
      });
      break;
    }
    case Kind::RangeDefinition: {
      const std::string last = std::to_string(w.size - 1);
      engine.add("(-DEFINE i (-range 0 " + last + "))");
      timed([&] {
        engine.add("(-DEFINE (-SUBSCRIPT v (i)) (-POWER i 2))");
        return engine.value_ok(engine.add("(-EVAL (-SUBSCRIPT v (" + last + ")))"));
      });
      break;
    }
    case Kind::StartUp: break;
  }
  return phases;
}

std::vector<std::string> phase_names(const Workload& w) {
  if (w.kind == Kind::Chain) return {w.name + " first", w.name + " edit first", w.name + " edit last"};
  if (w.kind == Kind::StartUp) return {};
  return {w.name};
}

const char* whole_goal(const Workload& w, double tessary, double python, double rss) {
  switch (w.kind) {
    case Kind::Fib:
    case Kind::Loop:
    case Kind::StartUp: return tessary <= python ? "<= 1.0 x python: met" : "<= 1.0 x python: MISSED";
    case Kind::Chain:
      if (w.size != 100000) return "-";
      return tessary < 2.0 && rss < 300 ? "< 2 s, < 300 MB: met" : "< 2 s, < 300 MB: MISSED";
    case Kind::Vector:
    case Kind::RangeDefinition: return "-";
  }
  return "-";
}

void print_ms(double seconds) {
  if (seconds < 0)
    std::printf(" %10s", "failed");
  else
    std::printf(" %10.1f", seconds * 1e3);
}

bool wanted(const Workload& w, const Options& o) {
  if (w.heavy && !o.heavy) return false;
  if (o.only.empty()) return true;
  return std::find(o.only.begin(), o.only.end(), w.name) != o.only.end();
}

Options parse(int argc, char** argv) {
  Options o;
  for (int k = 1; k < argc; ++k) {
    const std::string a = argv[k];
    if (a == "--heavy") {
      o.heavy = true;
    } else if (a == "--reps" && k + 1 < argc) {
      o.reps = std::max(1, std::atoi(argv[++k]));
    } else if (a == "--only" && k + 1 < argc) {
      std::istringstream names(argv[++k]);
      for (std::string name; std::getline(names, name, ',');) o.only.push_back(name);
    } else if (a == "--process-only") {
      o.engine = false;
    } else if (a == "--engine-only") {
      o.process = false;
    } else if (a == "--engine" && k + 1 < argc) {
      o.version = std::atoi(argv[++k]) == 9 ? 9 : 10;
    } else {
      std::fprintf(stderr,
                   "usage: tsrycalc_bench [--heavy] [--reps N] [--only NAME,...] "
                   "[--process-only | --engine-only] [--engine 9|10]\n");
      std::exit(2);
    }
  }
  return o;
}

}  // namespace

int main(int argc, char** argv) {
  const Options o = parse(argc, argv);
  engine_version = o.version;
  if (std::getenv("TESSARY_HOME") == nullptr) setenv("TESSARY_HOME", TS_BUILD_HOME, 1);
  std::vector<Workload> list;
  for (Workload& w : tsbench::all_workloads())
    if (wanted(w, o)) list.push_back(std::move(w));

  const fs::path dir = fs::temp_directory_path() / ("tsrycalc_bench_" + std::to_string(getpid()));
  fs::create_directories(dir);
  for (const Workload& w : list) {
    std::ofstream(dir / (w.name + ".req")) << w.tessary;
    std::ofstream(dir / (w.name + ".py")) << w.python;
    std::ofstream(dir / (w.name + ".lua")) << w.lua;
  }
  std::printf("load average at the start: %s; %d repetitions, medians; engine version %d; "
              "%.2f us CPU per fresh page\n",
              load_average().c_str(), o.reps, o.version, bench::fresh_page_us());

  Samples samples;
  if (o.process) {
    whole_processes(list, o, dir, samples);
    std::printf("\nWhole processes, CPU seconds (user + system, start-up included) and peak MB\n");
    std::printf("%-10s %9s %7s %9s %7s %9s %7s %7s %7s  %s\n", "workload", "tessary", "MB", "python",
                "MB", "lua", "MB", "t/py", "t/lua", "goal");
    for (const Workload& w : list) {
      const Sample* s = samples[w.name];
      double cpu[PEERS], rss[PEERS];
      for (int p = 0; p < PEERS; ++p) {
        cpu[p] = s[p].failed ? -1 : median(s[p].cpu);
        rss[p] = median(s[p].rss);
      }
      std::printf("%-10s", w.name.c_str());
      for (int p = 0; p < PEERS; ++p) {
        if (cpu[p] < 0)
          std::printf(" %9s %7s", "failed", "-");
        else
          std::printf(" %9.3f %7.0f", cpu[p], rss[p]);
      }
      const bool ok = cpu[0] >= 0 && cpu[1] > 0 && cpu[2] > 0;
      std::printf(" %7.2f %7.2f  %s\n", ok ? cpu[0] / cpu[1] : 0.0, ok ? cpu[0] / cpu[2] : 0.0,
                  ok ? whole_goal(w, cpu[0], cpu[1], rss[0]) : "-");
    }
  }

  if (o.engine) {
    std::map<std::string, std::vector<double>> engine;  // phase name -> runs
    for (int rep = 0; rep < o.reps; ++rep)
      for (const Workload& w : list) {
        const std::vector<std::string> names = phase_names(w);
        const std::vector<double> phases = engine_phases(w);
        for (size_t k = 0; k < names.size(); ++k)
          engine[names[k]].push_back(k < phases.size() ? phases[k] : -1);
      }
    if (!o.process) {
      // The peers' own figures need their runs.
      Options peers_only = o;
      whole_processes(list, peers_only, dir, samples);
    }
    std::printf("\nIn process, CPU ms of the work alone (engine: requests through the engine link; "
                "peers: process_time/os.clock around the work)\n");
    std::printf("%-22s %10s %10s %10s %7s %7s  %s\n", "workload", "engine", "python", "lua", "e/py",
                "e/lua", "goal");
    for (const Workload& w : list) {
      const std::vector<std::string> names = phase_names(w);
      for (size_t k = 0; k < names.size(); ++k) {
        const std::vector<double>& runs = engine[names[k]];
        const bool failed = std::any_of(runs.begin(), runs.end(), [](double x) { return x < 0; });
        const double e = failed ? -1 : median(runs);
        const Sample* s = samples[w.name];
        const double py = k < s[PYTHON_PEER].inner.size() ? median(s[PYTHON_PEER].inner[k]) : -1;
        const double lua = k < s[LUA_PEER].inner.size() ? median(s[LUA_PEER].inner[k]) : -1;
        std::printf("%-22s", names[k].c_str());
        print_ms(e);
        print_ms(py);
        print_ms(lua);
        const bool ok = e >= 0 && py > 0 && lua > 0;
        const char* goal = "-";
        if (w.kind == Kind::Chain && k == 2 && w.size == 100000)
          goal = e >= 0 && e < 0.010 ? "< 10 ms: met" : "< 10 ms: MISSED";
        // User-function calls and the vector expression: at most twice CPython's, numpy's.
        if ((w.kind == Kind::Fib || w.name == "numpy1e6") && ok)
          goal = e <= 2 * py ? "<= 2.0 x peer: met" : "<= 2.0 x peer: MISSED";
        std::printf(" %7.2f %7.2f  %s\n", ok ? e / py : 0.0, ok ? e / lua : 0.0, goal);
      }
    }
  }
  std::printf("\nload average at the end: %s\n", load_average().c_str());
  std::error_code ec;
  fs::remove_all(dir, ec);
  return 0;
}
