#include "tsrysheet/sheet_options.h"

#include <strings.h>

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "options.h"
#include "platform/access_gate.h"
#include "platform/c_locale.h"
#include "sheetcore/printer_settings.h"
#include "sheetcore/save_formats.h"
#include "tsrysheet/request_trees.h"
#include "tsrysheet/typed_script.h"

namespace tsrysheet {
namespace {

bool whole_number(const char* text, int low, int high, int& out) {
  if (text == nullptr || *text == '\0') return false;
  char* end = nullptr;
  const long v = std::strtol(text, &end, 10);
  if (*end != '\0' || v < low || v > high) return false;
  out = static_cast<int>(v);
  return true;
}

// The save type of each binary generation, newest first (the current one by its plain type).
std::optional<unsigned> save_type_of_generation(int generation) {
  for (unsigned t = SAVE_CURRENT; t <= SAVE_LEGACY_TEXT; ++t)
    if (t != SAVE_CURRENT_CHOSEN && format_version_of_save_type(t) == generation) return t;
  return std::nullopt;
}

constexpr struct {
  const char* name;
  short code;
} kPapers[] = {{"letter", PAPER_LETTER}, {"legal", PAPER_LEGAL}, {"a3", PAPER_A3}, {"a4", PAPER_A4}, {"a5", PAPER_A5}};

std::optional<short> paper_code(const char* name) {
  if (name == nullptr) return std::nullopt;
  for (const auto& p : kPapers)
    if (strcasecmp(name, p.name) == 0) return p.code;
  return std::nullopt;
}

std::string paper_list() {
  std::string list;
  for (const auto& p : kPapers) list += std::string(list.empty() ? "" : ", ") + p.name;
  return list;
}

// The worksheet settings each generation lacks: the oldest binary layout and the text
// generation keep no CTOL and no reduce_units.
struct Lacking {
  int generation;
  const char* setting;
};
constexpr Lacking LACKING[] = {{30600, "CTOL"}, {30600, "reduce_units"}, {30402, "reduce_units"}};

constexpr struct {
  const char* option;
  unsigned grant;
} kGrantOptions[] = {{"--allow-files", ts::access::kFiles},
                     {"--allow-network", ts::access::kNetwork},
                     {"--allow-programs", ts::access::kPrograms}};

unsigned grant_of_option(const std::string& option) {
  for (const auto& g : kGrantOptions)
    if (option == g.option) return g.grant;
  return 0;
}

}  // namespace

std::string grant_option(unsigned grant) {
  // Files are read and written by the one option.
  if (grant == ts::access::kWriteFiles) grant = ts::access::kFiles;
  for (const auto& g : kGrantOptions)
    if (grant == g.grant) return std::string(g.option) + " allows it";
  return {};
}

std::vector<std::string> settings_not_held(int generation) {
  std::vector<std::string> out;
  for (const Lacking& l : LACKING)
    if (l.generation == generation) out.emplace_back(l.setting);
  return out;
}

std::string generation_list() {
  std::string list;
  for (unsigned t = SAVE_CURRENT; t <= SAVE_LEGACY_TEXT; ++t) {
    if (t == SAVE_CURRENT_CHOSEN) continue;
    if (!list.empty()) list += ", ";
    list += std::to_string(format_version_of_save_type(t));
  }
  return list;
}

SheetCommand read_sheet_command(int argc, const char* const* argv) {
  SheetCommand c;
  const auto problem = [&](const std::string& text) {
    if (c.problem.empty()) c.problem = text;
  };
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    const char* next = i + 1 < argc ? argv[i + 1] : nullptr;
    const auto value = [&](std::string& into) {
      if (next == nullptr || *next == '\0') return problem(a + " needs a file name");
      into = next;
      ++i;
    };
    int n = 0;
    if (a == "--help") {
      c.help = true;
    } else if (a == "--print") {
      c.print = true;
    } else if (a == "--trace") {
      c.trace = true;
    } else if (a == "--from-script") {
      c.from_script = true;
    } else if (a == "--typed") {
      c.typed = true;
    } else if (a == "--requests") {
      c.requests = true;
    } else if (a == "--pdf") {
      value(c.pdf);
    } else if (a == "--png") {
      value(c.png);
    } else if (a == "--html") {
      value(c.html);
    } else if (a == "--save") {
      value(c.save);
    } else if (a == "--engine") {
      if (!whole_number(next, 9, 10, n)) problem("--engine takes 9 or 10");
      else c.engine = n;
      ++i;
    } else if (a == "--generation") {
      std::optional<unsigned> type;
      if (whole_number(next, 0, 65535, n)) type = save_type_of_generation(n);
      if (!type) problem("--generation takes one of " + generation_list());
      else c.save_type = type;
      ++i;
    } else if (a == "--tol" || a == "--ctol" || a == "--origin") {
      std::string name = a.substr(2);
      for (char& ch : name) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
      char* end = nullptr;
      const double x = next != nullptr ? ts::crt_strtod(next, &end) : NAN;
      const std::string bad = next == nullptr || end == next || *end != '\0'
                                  ? name + " needs a number"
                                  : tsrycalc::builtin_value_problem(name, x);
      if (!bad.empty()) problem(a + ": " + bad);
      else c.settings.emplace_back(name, x);
      ++i;
    } else if (a == "--reduce-units") {
      c.reduce_units = true;
    } else if (a == "--timeout") {
      char* end = nullptr;
      const double x = next != nullptr ? ts::crt_strtod(next, &end) : NAN;
      if (next == nullptr || end == next || *end != '\0' || !(x > 0) || x > 1e6)
        problem("--timeout takes a number of seconds above 0");
      else c.timeout = x;
      ++i;
    } else if (const unsigned grant = grant_of_option(a)) {
      c.grants |= grant;
    } else if (a == "--error-keys") {
      c.error_keys = true;
    } else if (a == "--all-digits") {
      c.all_digits = true;
    } else if (a == "--wire") {
      c.wire = true;
    } else if (a == "--digits") {
      if (!whole_number(next, 1, 17, n)) problem("--digits takes 1 to 17");
      else c.digits = n;
      ++i;
    } else if (a == "--paper") {
      if (!(c.paper = paper_code(next))) problem("--paper takes one of " + paper_list());
      ++i;
    } else if (a == "--orientation") {
      const std::string o = next != nullptr ? next : "";
      if (o == "portrait" || o == "landscape") c.landscape = o == "landscape";
      else problem("--orientation takes portrait or landscape");
      ++i;
    } else if (a.size() > 1 && a[0] == '-') {
      problem("unknown option " + a);
    } else if (!c.file.empty()) {
      problem("one worksheet at a time (" + c.file + ", " + a + ")");
    } else {
      c.file = a;
    }
  }
  if (c.help) return c;
  if (c.file.empty()) problem("no worksheet named");
  if (c.save_type && c.save.empty()) problem("--generation goes with --save");
  if (c.from_script && is_typed_script_name(c.file)) c.typed = true;
  if (c.typed && !c.from_script) problem("--typed goes with --from-script");
  if (c.requests && !c.typed) problem("--requests goes with a typed script (--from-script with a .tsk file or --typed)");
  return c;
}

bool prints(const SheetCommand& c) {
  return c.print || (c.pdf.empty() && c.png.empty() && c.html.empty() && c.save.empty());
}

std::string sheet_help_text() {
  return std::string(
             "usage: tsrysheet FILE [OPTION]...\n"
             "Opens a worksheet, calculates it as the document does and prints its results, one\n"
             "line per math region in reading order: \"K: VALUE\" for an evaluation, \"K: error:\n"
             "MESSAGE\" for a region in error. K is the region's number: it counts the worksheet's\n"
             "math regions from 1, in reading order, definitions included (they print nothing).\n"
             "Values show as the worksheet shows them, in each region's result format (\"6 × 10³ J\"\n"
             "at the default threshold of 3); a matrix one row a line, its unit after the last row,\n"
             "in brackets, or between bars in its table's own format when it shows as a table.\n"
             "\n"
             "  --engine 9|10      calculate with this engine version (default: the worksheet's)\n"
             "  --print            print the results (the default when no other output is asked)\n"
             "  --pdf OUT.pdf      print the pages to a PDF file\n"
             "  --png DIR          draw each page at 96 dpi, with its headers and footers, into\n"
             "                     DIR/page-N.png\n"
             "  --html OUT.htm     export a web page\n"
             "  --save OUT.tsd     save the worksheet (Save As) after calculating it\n"
             "  --generation N     the file generation --save writes, the newest by default:\n"
             "                     " + generation_list() + "\n"
             "  --paper NAME       print and draw on this paper (" + paper_list() + "); default: the\n"
             "                     worksheet's\n"
             "  --orientation portrait|landscape\n"
             "                     print and draw the pages this way round; default: the worksheet's\n"
             "  --trace            show on standard error the request of each math region\n"
             "  --digits N         print numbers rounded to N significant digits\n"
             "  --all-digits       print numbers with all their digits (the shortest text that\n"
             "                     reads back as the same number) instead of in the result format\n"
             "  --wire             print values in the text form tsrycalc prints (a matrix as\n"
             "                     (-mkMatrix R C ...) on one line)\n"
             "  --error-keys       the lines for programs to read: an error as its message key\n"
             "                     instead of its text, values as --all-digits --wire print them\n"
             "  --from-script      FILE is a request script (see tsrycalc --help): the worksheet\n"
             "                     holds one math region per request line, in script order\n"
             "                     (@unit puts the unit into the evaluation's unit placeholder)\n"
             "  --typed            with --from-script: FILE is a script of typed lines (a .tsk file\n"
             "                     is one by its name): each line is typed key by key into a new\n"
             "                     equation, as into the program window (x:2, y:x^2, y=; {Name}\n"
             "                     sends an editor command, {{ a brace; ; starts a comment line;\n"
             "                     @print, @update K LINE, @set, @reduce_units as in scripts;\n"
             "                     @unit VALUE puts the unit into the evaluation typed last;\n"
             "                     @include FILE.tsd puts an include region of that worksheet\n"
             "                     there, FILE found from the script's folder)\n"
             "  --requests         with a typed script: print its request script instead (what\n"
             "                     tsrycalc calculates for a .tsk file; values in an exact form)\n"
             "  --tol X, --ctol X, --origin N\n"
             "                     set the worksheet's TOL, CTOL, ORIGIN (kept when saved)\n"
             "  --reduce-units     set the worksheet's reduce_units: a unit shows as one derived\n"
             "                     unit where one fits (N, J, Pa, W ...)\n"
             "  --timeout SECONDS  interrupt the calculation after this long, typing a script's\n"
             "                     lines included (a program that never ends stops with a\n"
             "                     message; nothing is written)\n"
             "  --allow-files      let the worksheet read, write and list files outside its own\n"
             "                     folder and read environment variables\n"
             "  --allow-network    let the worksheet download from and upload to web addresses\n"
             "  --allow-programs   let the worksheet's components run their programs and scripts\n"
             "\n"
             "A worksheet read from a file reaches freely only into its own folder and below it;\n"
             "without these options its other requests are refused, and the region that made\n"
             "one shows the error. A worksheet built with --from-script is your own and reaches\n"
             "everything.\n"
             "\n"
             "Worksheet settings a script sets (@set TOL, CTOL, ORIGIN, PRNPRECISION, PRNCOLWIDTH;\n"
             "@reduce_units) are saved with it; generation 30600 holds no CTOL, no reduce_units\n"
             "and no solver settings of solve blocks, 30402 no reduce_units (--save names what it\n"
             "leaves out)\n"
             "\n"
             "Request forms without a worksheet form:\n") +
         forms_without_trees() +
         "\n"
         "Exit status: 0 done, 2 a file that cannot be read or written (nothing is written), 3 the\n"
         "engine cannot start, 4 --timeout ran out, 130 interrupted (Ctrl-C; nothing is written).\n";
}

}  // namespace tsrysheet
