#include "options.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "platform/c_locale.h"
#include "typed_requests.h"
#include "valuehelpers/registry_dword.h"

namespace tsrycalc {
namespace {

bool read_number(const char* text, double& out) {
  if (text == nullptr || *text == '\0') return false;
  char* end = nullptr;
  out = ts::crt_strtod(text, &end);
  return end != nullptr && *end == '\0' && std::isfinite(out);
}

bool is_whole(double x, double low, double high) {
  return x == std::trunc(x) && x >= low && x <= high;
}

// The options that take a number.
enum class Numeric { Tol, Ctol, Origin, Digits, Timeout, Engine };
struct NumericOption {
  const char* name;
  Numeric which;
};
constexpr NumericOption NUMERIC_OPTIONS[] = {
    {"--tol", Numeric::Tol},       {"--ctol", Numeric::Ctol},
    {"--origin", Numeric::Origin}, {"--digits", Numeric::Digits},
    {"--timeout", Numeric::Timeout}, {"--engine", Numeric::Engine},
};

// Stores the option's value; the problem with it, or "".
std::string store(CalcOptions& o, const char* name, Numeric which, double x) {
  switch (which) {
    case Numeric::Tol:
    case Numeric::Ctol: {
      const std::string problem = builtin_value_problem(which == Numeric::Tol ? "TOL" : "CTOL", x);
      if (!problem.empty()) return std::string(name) + " takes a number from 0 to 1";
      (which == Numeric::Tol ? o.tol : o.ctol) = x;
      return {};
    }
    case Numeric::Origin:
      if (!builtin_value_problem("ORIGIN", x).empty())
        return "--origin takes a whole number from -16000000 to 16000000";
      o.origin = static_cast<int>(x);
      return {};
    case Numeric::Digits:
      if (!is_whole(x, 1, 17)) return "--digits takes a whole number from 1 to 17";
      o.digits = static_cast<int>(x);
      return {};
    case Numeric::Timeout:
      if (!(x > 0) || x > 1e6) return "--timeout takes a number of seconds above 0";
      o.timeout = x;
      return {};
    case Numeric::Engine:
      if (x != 9 && x != 10) return "--engine takes 9 or 10";
      o.engine = static_cast<int>(x);
      return {};
  }
  return {};
}

}  // namespace

bool is_numeric_builtin(const std::string& name) {
  return name == "TOL" || name == "CTOL" || name == "ORIGIN" || name == "PRNPRECISION" ||
         name == "PRNCOLWIDTH";
}

std::string builtin_value_problem(const std::string& name, double x) {
  if (name == "TOL" || name == "CTOL")
    return std::isfinite(x) && x >= 0 && x <= 1 ? "" : name + " takes a number from 0 to 1";
  if (name == "ORIGIN")
    return is_whole(x, -16000000, 16000000) ? ""
                                            : "ORIGIN takes a whole number from -16000000 to 16000000";
  if (name == "PRNPRECISION" || name == "PRNCOLWIDTH")
    return is_whole(x, 0, 2147483647) ? "" : name + " takes a whole number from 0 to 2147483647";
  return {};
}

CommandLine read_command_line(int argc, const char* const* argv) {
  CommandLine c;
  c.options.message_texts = true;
  bool have_file = false;
  for (int i = 1; i < argc; ++i) {
    const char* a = argv[i];
    if (std::strcmp(a, "--trace") == 0) {
      c.options.trace = true;
      continue;
    }
    if (std::strcmp(a, "--reduce-units") == 0) {
      c.options.reduce_units = true;
      continue;
    }
    if (std::strcmp(a, "--error-keys") == 0) {
      c.options.message_texts = false;
      continue;
    }
    if (std::strcmp(a, "--typed") == 0) {
      c.typed = true;
      continue;
    }
    if (std::strcmp(a, "--help") == 0 || std::strcmp(a, "-h") == 0) {
      c.help = true;
      return c;
    }
    if (std::strcmp(a, "--save") == 0) {
      if (i + 1 >= argc || argv[i + 1][0] == '\0') {
        c.problem = "--save needs a worksheet file name";
        return c;
      }
      c.save = argv[++i];
      continue;
    }
    if (std::strcmp(a, "--list") == 0) {
      if (i + 1 >= argc) {
        c.problem = "--list needs one of forms, operators, units, names, functions";
        return c;
      }
      c.list = argv[++i];
      continue;
    }
    const NumericOption* option = nullptr;
    for (const NumericOption& o : NUMERIC_OPTIONS)
      if (std::strcmp(a, o.name) == 0) option = &o;
    if (option != nullptr) {
      double x = 0;
      if (i + 1 >= argc || !read_number(argv[i + 1], x)) {
        c.problem = std::string(a) + " needs a number";
        return c;
      }
      ++i;
      c.problem = store(c.options, a, option->which, x);
      if (!c.problem.empty()) return c;
      continue;
    }
    if (std::strncmp(a, "--", 2) == 0) {
      c.problem = std::string("unknown option ") + a;
      return c;
    }
    // Options may stand before or after the script.
    if (have_file) {
      c.problem = std::string("only one script at a time (") + c.file + " and " + a + ")";
      return c;
    }
    c.file = a;
    have_file = true;
  }
  if (!c.save.empty() && (c.file.empty() || c.file == "-"))
    c.problem = "--save needs a script file, not the standard input";
  if (is_typed_script_file(c.file)) c.typed = true;
  if (c.typed && (c.file.empty() || c.file == "-"))
    c.problem = "--typed needs a script file, not the standard input";
  return c;
}

int engine_version(const CalcOptions& options) {
  if (options.engine) return *options.engine;
  return read_registry_dword("Preferences", "DEBUGUseComputeEngine", 10) == 9 ? 9 : 10;
}

std::string help_text() {
  return R"(usage: tsrycalc [OPTION]... [FILE | -] [OPTION]...   (options before or after the script)
       tsrycalc --list forms|operators|units|names|functions|readme
Calculates a request script (FILE, or standard input for - or none) through the engine, as a
worksheet would, and prints "K: VALUE" for its evaluations.

Options:
  --tol X            TOL, the tolerance of iterations (0 to 1; default 0.001)
  --ctol X           CTOL, the tolerance of solve-block constraints (0 to 1; default 0.001)
  --origin N         ORIGIN, the index of the first element of arrays (default 0)
  --digits N         print numbers rounded to N significant digits (1 to 17); without it
                     numbers print in the shortest text that reads back exactly
  --timeout SECONDS  stop the script after this long
  --engine N         the engine version that calculates (9 or 10); without it the user's
                     setting Preferences DEBUGUseComputeEngine, else 10
  --reduce-units     show a unit as one derived unit where one fits (N, J, Pa, W ...)
                     instead of SI base units (the worksheet setting reduce_units)
  --error-keys       print an error as its message key ("error: singularity") instead of
                     its text ("error: The calculation divides by zero ..."), for scripts
                     that compare errors
  --trace            print the engine's notifications as they arrive
  --save OUT.tsd     after calculating, save the worksheet of the script: one math region
                     per request line, in script order, with the settings --tol, --ctol,
                     --origin, --reduce-units, @set TOL, CTOL, ORIGIN, PRNPRECISION,
                     PRNCOLWIDTH and @reduce_units (made by tsrysheet beside this program;
                     see tsrysheet --help for forms without a worksheet form)
  --typed            FILE is a script of typed lines (a .tsk file is one by its name):
                     each line is typed key by key into an equation, as into the program
                     window (x:2, y:x^2, y=), and calculated as its request (tsrysheet
                     beside this program types it; see tsrysheet --help)
  --list WHAT        list what a script can use: request forms, operators, units,
                     names with characters hard to type (readme: these four, for the
                     manual) or functions: each built-in a user calls with its arguments
                     and what it does, as Insert Function describes it
  --help             this text

Script lines (one worksheet request each, in the value text form; ";" starts a comment,
a trailing "\" continues a line on the next):
  (-DEFINE NAME VALUE)  (-EVAL EXPRESSION)  Given ... (Find ...)   requests
  @unit VALUE          show the request above in that unit
  @update K REQUEST    replace the K-th request (request lines count from 1)
  @remove K            remove the K-th request
  @set NAME VALUE      set a variable (TOL, CTOL, ORIGIN, PRNPRECISION, PRNCOLWIDTH ...)
  @print               print every evaluation now; the end of the script prints those
                       added or changed after the last @print
  @reduce_units on|off units as one derived unit where one fits, or in base units
A period in a name starts its literal subscript: I.y and T.0 are drawn as I and T with the
subscript y and 0 in a worksheet (an underscore is an ordinary character of a name).

Exit status: 0 the script was calculated (errors of requests are printed values);
2 usage, an unreadable file or line, or a refused @set; 3 the engine cannot start or
answered a failure; 4 --timeout ran out.
)";
}

}  // namespace tsrycalc
