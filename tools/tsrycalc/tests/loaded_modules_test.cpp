// The modules the programs load: every program is built with every module of the build
// registry, and one built-in of every registered pack answers through a freshly built tsrycalc.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "platform/class_table.h"
#include "platform/registry.h"
#include "platform/unknown.h"
#include "program_run.h"
#include "testsupport/scoped_home.h"
#include "values/function_manager.h"
#include "values/pack_name_table.h"

namespace tsrycalc_test {
namespace {

struct LoadedModules {
  std::map<std::string, std::string> files;                // module target -> its file name
  std::map<std::string, std::set<std::string>> programs;   // program -> what its build depends on
};

LoadedModules read_loaded_modules() {
  LoadedModules list;
  std::ifstream in(TS_LOADED_MODULES_LIST);
  for (std::string line; std::getline(in, line);) {
    std::istringstream words(line);
    std::string kind, name;
    words >> kind >> name;
    if (kind == "module") {
      words >> list.files[name];
    } else if (kind == "program") {
      auto& deps = list.programs[name];
      for (std::string d; words >> d;) deps.insert(d);
    }
  }
  return list;
}

// The module file of every built-in the function manager loads from the build registry.
std::set<std::string> pack_files_of_the_registry() {
  std::set<std::string> files;
  void* made = nullptr;
  if (FAILED(ts::create_object(PROGID_FunctionManager, IFunctionManager::iid, &made))) return files;
  ts::ComPtr<IFunctionManager> manager;
  manager.Attach(static_cast<IFunctionManager*>(made));
  int32_t count = 0;
  if (FAILED(manager->LoadAllFunctions(&count))) return files;
  ts::ComPtr<IFunctionContainerN> all;
  if (FAILED(manager.QueryInterface(all))) return files;
  sXfnFuncInfo* record = nullptr;
  for (HRESULT hr = all->GetFirstN(&record); hr == S_OK; hr = all->GetNextN(&record)) {
    Dl_info info{};
    if (!dladdr(record, &info) || info.dli_fname == nullptr) continue;
    std::string file = info.dli_fname;
    files.insert(file.substr(file.rfind('/') + 1));
  }
  return files;
}

TEST(LoadedModules, EveryProgramIsBuiltWithEveryLoadedModule) {
  const LoadedModules list = read_loaded_modules();
  ASSERT_FALSE(list.files.empty()) << "no modules in " << TS_LOADED_MODULES_LIST;
  for (const char* program : {"tsrycalc", "tsrysheet", "xfncall"}) {
    ASSERT_TRUE(list.programs.count(program)) << program << " does not load the modules";
    for (const auto& [module, file] : list.files)
      EXPECT_TRUE(list.programs.at(program).count(module))
          << program << " is built without " << module;
  }
}

TEST(LoadedModules, EveryPackOfTheRegistryIsALoadedModule) {
  const LoadedModules list = read_loaded_modules();
  std::set<std::string> listed;
  for (const auto& [module, file] : list.files) listed.insert(file);
  const std::set<std::string> packs = pack_files_of_the_registry();
  ASSERT_FALSE(packs.empty()) << "no packs in the build registry";
  for (const std::string& file : packs)
    EXPECT_TRUE(listed.count(file)) << file << " is registered but no program is built with it";
}

// One built-in of each pack: its module file, a request and the answer.
struct PackCall {
  const char* file;
  const char* request;
  const char* answer;
};
constexpr PackCall PACK_CALLS[] = {
    {"libbessel.so", "(-EVAL (J0 1+1i))", "0.9376084768060292-0.4965299476091221i"},
    {"libcengxfn.so", "(-EVAL (UnitsOf (-mult 3 m)))", "1 m"},
    {"libfileexchange.so", "(-EVAL (READPRN \"/nonexistent/t.prn\"))",
     "error: unable to open file: /nonexistent/t.prn (argument 1 of READPRN)"},
    {"libfinance.so", "(-EVAL (eff 0.1 12))", "0.10471306744129683"},
    {"libfourier.so", "(-EVAL (CFFT (-mkMatrix 2 1 1 1)))", "(-mkMatrix 2 1 1 0)"},
    {"libgraphics.so", "(-EVAL (xy2pol 1 1))", "(-mkMatrix 2 1 1.4142135623730951 0.7853981633974483)"},
    {"libintegration.so", "(-EVAL (SmartInteg (-lambda (t) t) 0 1 TOL 0 0 1))", "0.5"},
    {"libmatrixlib.so", "(-EVAL (cols (-mkMatrix 2 3 1 2 3 4 5 6)))", "3"},
    {"libodesolvers.so", "(-EVAL (Rkadapt (-mkMatrix 1 1 1) 0 1 2 (-lambda (t y) (-NEG y))))",
     "(-mkMatrix 3 2 0 1 0.5 0.6065306251861258 1 0.36787939928867264)"},
    {"libplot.so", "(-EVAL (-mkPair 1 2))", "(%pair 1 2)"},
    {"libpolynomials.so", "(-EVAL (Leg 2 0.5))", "-0.125"},
    {"libroots.so", "(-EVAL (polyroots (-mkMatrix 3 1 -1 0 1) 0))", "(-mkMatrix 2 1 -1 1)"},
    {"libsolver.so", "(-EVAL (-get_ERR 0))", "error: illegal context (argument 1 of -get_ERR)"},
    {"libspecialfns.so", "(-EVAL (\\G 5))", "24"},
    {"libstatistical.so", "(-EVAL (Stdev (-mkMatrix 2 1 1 3)))", "1.4142135623730951"},
    {"libwavefiles.so", "(-EVAL (GETWAVINFO \"/nonexistent/t.wav\"))", "error: FILE_OPEN_ERROR: /nonexistent/t.wav"},
    {"libxfn.so", "(-EVAL (floor 2.5))", "2"},
};

TEST(LoadedModules, OneBuiltInOfEveryPackAnswersThroughTsrycalc) {
  std::map<std::string, const PackCall*> calls;
  for (const PackCall& c : PACK_CALLS) calls[c.file] = &c;
  std::string script;
  std::vector<const PackCall*> order;
  for (const std::string& file : pack_files_of_the_registry()) {
    if (!calls.count(file)) {
      ADD_FAILURE() << file << " is registered: add a call of one of its built-ins to PACK_CALLS";
      continue;
    }
    script += std::string(calls.at(file)->request) + "\n";
    order.push_back(calls.at(file));
  }
  const ProgramRun r = run({"--error-keys"}, script);
  ASSERT_EQ(r.status, 0) << r.out;
  std::istringstream lines(r.out);
  std::string line;
  for (size_t k = 0; k < order.size(); ++k) {
    std::getline(lines, line);
    EXPECT_EQ(line, std::to_string(k + 1) + ": " + order[k]->answer) << order[k]->file;
  }
  EXPECT_FALSE(std::getline(lines, line)) << r.out;
}

// The pack files the loader opened in one run of the script, from its debugging output.
struct TracedRun {
  ProgramRun run;
  std::string trace;
};
TracedRun traced_run(const std::string& script) {
  const std::string trace = ::testing::TempDir() + "tsrycalc_ld_" + std::to_string(getpid());
  TracedRun r{run({}, script, "LD_DEBUG=files LD_DEBUG_OUTPUT=" + shell_quoted(trace)), {}};
  for (const auto& entry : std::filesystem::directory_iterator(::testing::TempDir())) {
    if (entry.path().filename().string().rfind("tsrycalc_ld_" + std::to_string(getpid()) + ".", 0) != 0)
      continue;
    std::ifstream in(entry.path());
    r.trace.append(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    std::filesystem::remove(entry.path());
  }
  return r;
}

// A pack is loaded at the first use of one of its built-ins, and only then.
TEST(LoadedModules, PacksLoadAtTheFirstUseOfTheirBuiltIns) {
  struct Case {
    const char* script;
    const char* answer;
    std::vector<const char*> loaded;
    std::vector<const char*> not_loaded;
  };
  const Case cases[] = {
      {"(-EVAL (-plus 1 2))\n", "1: 3\n", {},
       {"libstatistical.so", "libsolver.so", "libfileexchange.so", "libgraphics.so",
        "libodesolvers.so"}},
      {"(-DEFINE s (Stdev (-mkMatrix 2 1 1 3)))\n(-EVAL s)\n", "2: 1.4142135623730951\n",
       {"libstatistical.so"}, {"libsolver.so", "libgraphics.so"}},
      {"(-EVAL (Leg 2 0.5))\n(-EVAL (Leg 3 0.5))\n", "1: -0.125\n2: -0.4375\n",
       {"libpolynomials.so"}, {"libstatistical.so", "libfileexchange.so"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    const TracedRun r = traced_run(c.script);
    ASSERT_EQ(r.run.status, 0) << r.run.out;
    EXPECT_EQ(r.run.out, c.answer);
    ASSERT_NE(r.trace.find("calling init:"), std::string::npos) << "no loader trace";
    for (const char* file : c.loaded)
      EXPECT_NE(r.trace.find(std::string("/") + file), std::string::npos) << file;
    for (const char* file : c.not_loaded)
      EXPECT_EQ(r.trace.find(std::string("/") + file), std::string::npos) << file;
  }
}

// Listing the built-ins lists those of packs not loaded yet: here the operators of several.
TEST(LoadedModules, ListingBuiltInsNamesThoseOfEveryPack) {
  const ProgramRun r = run({"--list", "operators"});
  ASSERT_EQ(r.status, 0) << r.out;
  std::set<std::string> listed;
  std::istringstream lines(r.out);
  for (std::string line; std::getline(lines, line);) listed.insert(line);
  for (const char* name : {"-Solve", "-DoPlot", "-DERIVATIVE", "-radau", "-DimsLikeIntegration",
                           "-DoSketch", "-mkPair", "-mkEnv", "-parseAnyval"})
    EXPECT_TRUE(listed.count(name)) << name << " not listed";
}

// A registered pack whose module cannot be loaded, corrupt or missing: the use of its built-in
// answers an error that names the built-in, its pack and the loader's reason (and says so on
// the standard error), and everything else still calculates.
TEST(LoadedModules, PackThatCannotLoadIsReportedWhereItsBuiltInIsUsed) {
  struct Case {
    const char* what;
    bool corrupt;  // else missing
    const char* reason;
    const char* report;  // the standard error's line, before the module's path
  };
  const Case cases[] = {
      // Loaded at the first use, by its name table.
      {"corrupt module", true, "file too short", "\"brokenfn\" is unavailable: its pack "},
      // Tried at once (its table is stamped for the file that was), its names kept.
      {"missing module", false, "No such file or directory", "pack skipped: cannot load "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ts::testing::ScopedHome home(TS_BUILD_HOME);
    const std::string broken = home.path() + "/libbroken_pack.so";
    std::ofstream(broken) << "not a shared object\n";
    ASSERT_TRUE(ts::reg_set_string(HKEY_CLASSES_ROOT, "Tessary\\Functions\\11",
                                   "{5A0C0D1E-0000-4000-8000-00000000B0E1}", broken));
    const std::string table =
        ts::module_stamp(broken) + '\0' + "1" + '\0' + "brokenfn" + '\0' + '\0';
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExA(HKEY_CLASSES_ROOT, ts::kPackNameTableKey, 0, nullptr, 0, KEY_WRITE,
                              nullptr, &key, nullptr),
              ERROR_SUCCESS);
    ASSERT_EQ(RegSetValueExA(key, broken.c_str(), 0, REG_MULTI_SZ,
                             reinterpret_cast<const BYTE*>(table.data()),
                             static_cast<DWORD>(table.size())),
              ERROR_SUCCESS);
    RegCloseKey(key);
    if (!c.corrupt) std::filesystem::remove(broken);

    const ProgramRun r = run({}, "(-EVAL (brokenfn 1))\n(-EVAL (-plus 1 2))\n(-EVAL (floor 2.5))\n"
                                 "(-DEFINE a (brokenfn 2))\n(-EVAL (-plus a 1))\n");
    const std::string error =
        "error: function unavailable: brokenfn: its pack " + broken + " could not be loaded: ";
    for (const char* line : {"1: ", "5: "}) {
      const size_t at = r.out.find(line + error);
      ASSERT_NE(at, std::string::npos) << line << r.out;
      const std::string rest = r.out.substr(at, r.out.find('\n', at) - at);
      EXPECT_NE(rest.find(c.reason), std::string::npos) << rest;
    }
    EXPECT_NE(r.out.find(c.report + broken), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("2: 3\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("3: 2\n"), std::string::npos) << r.out;
  }
}

// The libraries come from beside the program and the system's folders, never from the folder the
// user runs it in: files there with the names of the libraries it loads, none of them a library,
// are not looked at.
TEST(LoadedModules, LibrariesInTheCurrentFolderAreNotLoaded) {
  const std::filesystem::path folder = ::testing::TempDir() + "tsrycalc_cwd_" + std::to_string(getpid());
  std::filesystem::create_directories(folder);
  for (const char* name : {"libc.so.6", "libm.so.6", "libstdc++.so.6", "libgcc_s.so.1", "libgc.so.1",
                           "libtsgc.so", "libxfn.so", "libcalccore10.so"})
    std::ofstream(folder / name) << "not a shared object\n";
  const ProgramRun r = run({}, "(-EVAL (-plus 1 2))\n(-EVAL (floor 2.5))\n",
                           "cd " + shell_quoted(folder.string()) + " &&");
  std::filesystem::remove_all(folder);
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_EQ(r.out, "1: 3\n2: 2\n");
}

// The symbolic bridge (and its kernel library) is loaded at the first symbolic request, and the
// old-style loader with its two libraries only when the settings name a user library.
TEST(LoadedModules, SymbolicBridgeAndOldLoaderLoadOnDemand) {
  const char* bridge = "/libsymbridge.so";
  const char* old_loader[] = {"/liboldxfn.so", "/libtsrydll.so", "/libtsryuser.so"};
  {
    const TracedRun r = traced_run("(-EVAL (-plus 1 2))\n");
    ASSERT_EQ(r.run.status, 0) << r.run.out;
    EXPECT_EQ(r.run.out, "1: 3\n");
    ASSERT_NE(r.trace.find("calling init:"), std::string::npos) << "no loader trace";
    EXPECT_EQ(r.trace.find(bridge), std::string::npos);
    for (const char* file : old_loader) EXPECT_EQ(r.trace.find(file), std::string::npos) << file;
  }
  {
    const TracedRun r = traced_run("(-EVAL (-SYMBOLIC_EVAL (-plus x x)))\n");
    ASSERT_EQ(r.run.status, 0) << r.run.out;
    EXPECT_NE(r.trace.find(bridge), std::string::npos) << r.run.out;
  }
  {
    ts::testing::ScopedHome home(TS_BUILD_HOME);
    const std::string group = "Software\\Orvantis\\Tessary 11\\XfnPath";
    ASSERT_TRUE(ts::reg_set_string(HKEY_CURRENT_USER, group, "Number", "1"));
    ASSERT_TRUE(ts::reg_set_string(HKEY_CURRENT_USER, group, "0", home.path() + "/libnone.so"));
    const TracedRun r = traced_run("(-EVAL (-plus 1 2))\n");
    EXPECT_NE(r.run.out.find("1: 3\n"), std::string::npos) << r.run.out;
    for (const char* file : old_loader) EXPECT_NE(r.trace.find(file), std::string::npos) << file;
  }
}

}  // namespace
}  // namespace tsrycalc_test
