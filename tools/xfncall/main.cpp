// xfncall: calls one built-in function of the registered packs from the command line.
//
//   xfncall --list                      every built-in: name, arity or "var", module, and
//                                       for a described one its arguments and description
//   xfncall [--keys] [--tol X] [--ctol X] [--origin N] NAME ARG...
//
// Arguments and the result use the value text form (see src/arg_reader.h); an argument @FILE
// is the value text FILE holds, for texts longer than a command line allows. An error value
// prints its message's text, or with --keys its message key. Exit status:
// 0 a value, 1 an error value, 2 a usage or set-up problem (unknown name included).
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "arg_reader.h"
#include "arg_source.h"
#include "builtin_call.h"
#include "funccatalog/function_catalogue.h"
#include "implicit_args.h"
#include "options.h"
#include "values/function_manager.h"
#include "platform/class_table.h"
#include "platform/registry.h"
#include "tool_engine.h"
#include "value_printer.h"
#include "values/identifier_tables.h"

namespace {

constexpr const char* kCollectorProgId = "Orvantis.GarbageCollector11";

int usage() {
  std::fprintf(stderr,
               "usage: xfncall --list\n"
               "       xfncall [--keys] [--tol X] [--ctol X] [--origin N] NAME ARG...\n");
  return 2;
}

// Messages can quote the command line: control bytes in them are escaped.
int fail(const std::string& message) {
  std::fprintf(stderr, "xfncall: %s\n", xfncall::escape_controls(message).c_str());
  return 2;
}

template <class I>
std::string create(const char* prog_id, ts::ComPtr<I>& out) {
  const HRESULT hr = ts::create_object(prog_id, I::iid, reinterpret_cast<void**>(&out));
  if (SUCCEEDED(hr) && out) return {};
  return std::string("cannot create ") + prog_id + " (" + ts::hresult_text(hr) +
         "): set TESSARY_HOME to the home folder its module is registered in";
}

int list_all(IFunctionManager* manager) {
  ts::ComPtr<IFunctionContainerN> all;
  if (FAILED(ts::ComPtr<IFunctionManager>(manager).QueryInterface(all)))
    return fail("the function manager cannot list its functions");
  // The descriptions Insert Function shows, where the catalogue tables have one.
  const FunctionCatalogue catalogue(manager, catalogue_files(catalogue_folder(), "EN"));
  sXfnFuncInfo* record = nullptr;
  for (HRESULT hr = all->GetFirstN(&record); hr == S_OK; hr = all->GetNextN(&record)) {
    std::string line = xfncall::list_line(*record);
    const char* name = record->english_name != nullptr ? record->english_name->data.val : nullptr;
    const FunctionEntry* entry = name != nullptr ? catalogue.entry_of_name(name) : nullptr;
    if (entry != nullptr && entry->documented) line += "  " + usage_text(*entry);
    std::printf("%s\n", line.c_str());
  }
  return 0;
}

int call_one(IFunctionManager* manager, IGarbageCollector* collector, ItsAllocator* gc,
             const xfncall::EngineSettings& settings, bool keys, const char* name,
             const std::vector<const char*>& texts) {
  sXfnFuncInfo* record = nullptr;
  if (manager->LookupN(name, &record) != S_OK || !record)
    return fail(std::string("no built-in named ") + name);

  xfncall::ToolEngine engine(collector, gc, manager);
  xfncall::Values args;
  for (size_t i = 0; i < texts.size(); ++i) {
    try {
      args.push_back(xfncall::ToolEngine::is_function_text(texts[i])
                         ? engine.compile_function(texts[i])
                         : xfncall::read_arg(gc, xfncall::argument_text(texts[i])));
    } catch (const std::exception& e) {  // a malformed text, or no memory for the value
      return fail("argument " + std::to_string(i + 1) + ": " + e.what());
    } catch (const char* key) {  // the allocator's size limit
      return fail("argument " + std::to_string(i + 1) + ": " + key);
    }
  }
  try {
    for (Anyval* v : xfncall::implicit_args(gc, record->_hidden_args, settings)) args.push_back(v);
  } catch (const std::exception& e) {
    return fail(std::string(name) + ": " + e.what());
  }
  const int given = static_cast<int>(texts.size());
  if (!xfn_is_variable_arity(*record)) {
    const int implicit = static_cast<int>(args.size()) - given;
    const int wanted = xfn_arity(*record) - implicit;
    if (given != wanted)
      return fail(std::string(name) + " takes " + std::to_string(wanted) + " argument" +
                  (wanted == 1 ? "" : "s") + ", " + std::to_string(given) + " given");
  }

  XfnCallContext ctx{gc, engine.callback()};
  set_origin(settings.origin);
  const Anyval* result = xfncall::call_builtin(*record, &ctx, args);
  if (!result) {
    std::fprintf(stderr, "xfncall: %s gave no value\n", xfncall::escape_controls(name).c_str());
    return 1;
  }
  if (!is_pseudo_pointer(result) && result->type == Err) {
    const sError* error = as<sError>(result);
    std::printf("%s\n", (keys ? xfncall::error_text(error) : xfncall::error_message(error)).c_str());
    return 1;
  }
  std::printf("%s\n", xfncall::print_value(result).c_str());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  ts::use_build_tree_home_by_default();
  xfncall::EngineSettings defaults;
  std::error_code ec;
  defaults.cwd = std::filesystem::current_path(ec).string();

  const xfncall::Options options = xfncall::read_options(argc, argv, defaults);
  if (!options.problem.empty()) {
    fail(options.problem);
    return options.usage ? usage() : 2;
  }
  const bool list = options.list;
  const xfncall::EngineSettings& settings = options.settings;
  const int i = options.next;
  if (list ? i != argc : i >= argc) return usage();

  ts::ComPtr<ItsAllocator> gc;
  ts::ComPtr<IGarbageCollector> collector;
  ts::ComPtr<IFunctionManager> manager;
  if (std::string problem = create(kCollectorProgId, gc); !problem.empty()) return fail(problem);
  if (FAILED(gc.QueryInterface(collector))) return fail("the collector has no IGarbageCollector");
  if (std::string problem = create(PROGID_FunctionManager, manager); !problem.empty())
    return fail(problem);
  int32_t loaded = 0;
  if (FAILED(manager->LoadAllFunctions(&loaded))) return fail("loading the function packs failed");

  const int status = list ? list_all(manager.Get())
                          : call_one(manager.Get(), collector.Get(), gc.Get(), settings, options.keys, argv[i],
                                     std::vector<const char*>(argv + i + 1, argv + argc));
  std::fflush(stdout);
  return status;
}
