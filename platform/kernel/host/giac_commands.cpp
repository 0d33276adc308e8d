#include "giac_commands.h"

#include <giac/config.h>
#include <giac/giac.h>
#include <giac/input_lexer.h>

#include <algorithm>
#include <mutex>
#include <set>
#include <stdexcept>

namespace tskernel {
namespace {

// Files, folders and archives (also those that read or write one on the side: ramene, tar,
// nlpsolve, auto_correlation, locate, mathml); programs, other kernels and modules; the
// console and the debugger (which wait for input); raw memory; sleeping (not interruptible).
constexpr std::string_view kRefused[] = {
    "Archive",       "EXPORT",        "Exec",          "GETKEY",        "INPUT",
    "Input",         "InputStr",      "Pause",         "Prompt",        "TeX",
    "Unarchiv",      "WAIT",          "archive",       "auto_correlation", "breakpoint",
    "cd",            "close",         "cont",          "csv2gen",       "debug",
    "export_graph",  "export_mathml", "fclose",        "fopen",         "fprint",
    "getKey",        "giac",          "graph2tex",     "graph3d2tex",   "halt",
    "import_graph",  "input",         "insmod",        "keyboard",      "kill",
    "latex",         "locate",        "ls",            "maple2mupad",   "maple2xcas",
    "mathml",        "mkdir",         "mupad2maple",   "mupad2xcas",    "nlpsolve",
    "open",          "pari",          "pari_unlock",   "pwd",           "python",
    "ramene",        "read",          "read16",        "read32",        "read_nand",
    "readrgb",       "readwav",       "rm",            "rmbreakpoint",  "rmwatch",
    "save_history",  "sleep",         "svg",           "tar",           "textinput",
    "unarchive",     "unarchive_ti",  "watch",         "write",         "write16",
    "write32",       "writergb",      "writewav",      "xcas",
};

giac::gen refuse(const giac::gen&, const giac::context*) {
  throw std::runtime_error("file, process and network commands are not available in worksheets");
}

// giac's macros that define a command name its types unqualified.
using namespace giac;

const char kRefusedName[] = "refused_command";
// giac's registration macros define names that only giac's tables use.
#if defined(__clang__)
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wunused-const-variable"
#endif
define_unary_function_eval(refused_eval, &refuse, kRefusedName);
define_unary_function_ptr5(at_refused_command, alias_at_refused_command, &refused_eval, 0, 0);
#if defined(__clang__)
#pragma clang diagnostic pop
#endif

// The refused commands that giac's scanner binds by itself, found by parsing each name.
const std::set<const void*>& scanner_bound_commands(const giac::context* ctx) {
  static const std::set<const void*> bound = [ctx] {
    std::set<const void*> found;
    for (std::string_view name : kRefused) {
      giac::gen g(std::string(name), ctx);
      if (g.type == giac::_FUNC && g._FUNCptr->ptr() != at_refused_command->ptr())
        found.insert(g._FUNCptr->ptr());
    }
    return found;
  }();
  return bound;
}

}  // namespace

const std::vector<std::string_view>& refused_command_names() {
  static const std::vector<std::string_view> names(std::begin(kRefused), std::end(kRefused));
  return names;
}

void install_command_filter() {
  static std::once_flag once;
  std::call_once(once, [] {
    giac::charptr_gen* begin = giac::builtin_lexer_functions_begin();
    giac::charptr_gen* end = giac::builtin_lexer_functions_end();
    // Every name bound to a refused command is replaced, aliases included.
    std::set<const void*> refused;
    for (auto* p = begin; p != end; ++p) {
      if (p->second.type == giac::_FUNC &&
          std::binary_search(std::begin(kRefused), std::end(kRefused), std::string_view(p->first)))
        refused.insert(p->second._FUNCptr->ptr());
    }
    for (auto* p = begin; p != end; ++p) {
      if (p->second.type != giac::_FUNC || !refused.count(p->second._FUNCptr->ptr())) continue;
      const signed char token = p->second.subtype;
      p->second = giac::gen(at_refused_command, 1);
      p->second.subtype = token;
    }
  });
}

}  // namespace tskernel

namespace tskernel {

bool names_refused_command(const giac::gen& parsed, const giac::context* ctx) {
  const std::set<const void*>& bound = scanner_bound_commands(ctx);
  if (bound.empty()) return false;
  // Iterative walk: statements may nest deeply.
  std::vector<const giac::gen*> pending{&parsed};
  while (!pending.empty()) {
    const giac::gen* g = pending.back();
    pending.pop_back();
    if (g->type == giac::_FUNC && bound.count(g->_FUNCptr->ptr())) return true;
    if (g->type == giac::_SYMB) {
      if (bound.count(g->_SYMBptr->sommet.ptr())) return true;
      pending.push_back(&g->_SYMBptr->feuille);
    } else if (g->type == giac::_VECT) {
      for (const giac::gen& e : *g->_VECTptr) pending.push_back(&e);
    }
  }
  return false;
}

}  // namespace tskernel
