// tsrysheet: opens a worksheet (or builds one from a request script), calculates it through the
// document's engine and prints, exports or saves it. `tsrysheet --help` says how.
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <iostream>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/registry.h"
#include "platform/safe_write.h"
#include "script.h"
#include "script_names.h"
#include "htmlwriter/html_export_options.h"
#include "sheetcore/application_host.h"
#include "sheetcore/batch_interrupt.h"
#include "sheetcore/document.h"
#include "sheetcore/message_boxes.h"
#include "sheetcore/save_formats.h"
#include "sheetcore/tessary_doc.h"
#include "sheetcore/view_printing.h"
#include "sheetcore/worksheet_consent.h"
#include "sheetmath/eq_region.h"
#include "sheetmath/tree_to_cell.h"
#include "tsrysheet/engine_choice.h"
#include "tsrysheet/input_file.h"
#include "tsrysheet/page_pictures.h"
#include "tsrysheet/paper_choice.h"
#include "tsrysheet/script_sheet.h"
#include "tsrysheet/sheet_lines.h"
#include "tsrysheet/sheet_options.h"
#include "tsrysheet/solve_settings.h"
#include "tsrysheet/typed_script.h"
#include "value_printer.h"
#include "values/engine_server.h"
#include "web/web_page_drivers.h"

namespace {

int fail(const std::string& file, const std::string& message, int status) {
  std::cout.flush();
  std::fprintf(stderr, "%s: %s\n", tsrycalc::printable(file).c_str(), tsrycalc::printable(message).c_str());
  return status;
}

// The worksheet library's message boxes, kept: a failure names the last one, the others are
// shown at the end. Questions get the answer that changes nothing.
class KeptBoxes final : public HeadlessApplicationHost {
 public:
  MessageAnswer show_message(const MessageBoxRequest& box) override {
    texts.push_back(box.text);
    return headless_answer(box.kind);
  }
  std::string last_or(const std::string& fallback) const { return texts.empty() ? fallback : texts.back(); }
  void show_all() const {
    for (const std::string& t : texts) std::fprintf(stderr, "tsrysheet: %s\n", tsrycalc::printable(t).c_str());
  }
  std::vector<std::string> texts;
};

// Progress on standard error, only when it is a terminal.
void progress(const char* text) {
  static const bool terminal = isatty(STDERR_FILENO) == 1;
  if (terminal) std::fprintf(stderr, "tsrysheet: %s\n", text);
}

void trace_requests(docDocument& doc) {
  int k = 0;
  for (docRegion* r = doc.first_region(); r != nullptr; r = docDocument::next_region(r)) {
    eqRegion* eq = r->castToEq();
    if (eq == nullptr) continue;
    ++k;
    TranslationSettings settings;
    settings.engine_version = static_cast<uint32_t>(doc.ce_version());
    TreeToCellTranslator* t = TreeToCellTranslator::make(doc.allocator(), eq->get_eqn(), settings, 0, false);
    const Anyval* request = t != nullptr ? t->result() : nullptr;
    std::fprintf(stderr, "region %d: %s\n", k,
                 request != nullptr ? xfncall::print_value(request).c_str() : "(no request)");
    if (t != nullptr) t->Release();
  }
}

// The settings of the command line, on the worksheet.
std::string apply_settings(const tsrysheet::SheetCommand& command, docDocument& doc) {
  for (const auto& [name, value] : command.settings) {
    const std::string problem = tsrysheet::put_setting(doc, name, value);
    if (!problem.empty()) return problem;
  }
  if (command.reduce_units) doc.settings().format.SetReduceUnits(1);
  return {};
}

// The worksheet's settings the generation written cannot hold and that differ from their
// defaults, named on standard error: the file is saved without them.
void name_settings_left_out(docDocument& doc, unsigned save_type) {
  const int generation = format_version_of_save_type(save_type);
  for (const std::string& setting : tsrysheet::settings_not_held(generation)) {
    bool in_use = false;
    // What the worksheet read back does without it.
    const char* then = "";
    if (setting == "reduce_units") {
      in_use = doc.settings().format.GetReduceUnits() != 0;
      then = " (read back, its answers show in base units: kg*m*s^-2, not N)";
    } else if (setting == "CTOL") {
      void* made = nullptr;
      double ctol = 1e-3;  // the engine's default
      if (doc.engine() != nullptr && SUCCEEDED(doc.engine()->QueryInterface(IBuiltIn::iid, &made)) && made) {
        static_cast<IBuiltIn*>(made)->get_CTOL(&ctol);
        static_cast<IBuiltIn*>(made)->Release();
      }
      in_use = ctol != 1e-3;
      then = " (read back, it calculates with the default CTOL 0.001)";
    }
    if (in_use)
      std::fprintf(stderr, "tsrysheet: generation %d cannot hold the setting %s: saved without it%s\n",
                   generation, setting.c_str(), then);
  }
  if (generation == 30600) {
    if (const int blocks = tsrysheet::solve_blocks_with_own_settings(doc); blocks > 0)
      std::fprintf(stderr,
                   "tsrysheet: generation %d cannot hold the solver settings of %d solve block%s: saved "
                   "without them (read back, a solve block uses the fixed Levenberg-Marquardt method)\n",
                   generation, blocks, blocks == 1 ? "" : "s");
  }
}

bool interrupted(docDocument& doc) {
  for (docRegion* r = doc.first_region(); r != nullptr; r = docDocument::next_region(r))
    if (eqRegion* eq = r->castToEq(); eq != nullptr && eq->is_interrupted()) return true;
  return false;
}

// Ctrl-C and --timeout for the whole of one run. Once either asked the calculation to stop it
// is asked again and again until the program ends: the run is given up, and a program that never
// ends (a typed while loop whose test stays true) may be started anew by the next line typed.
class Stopping {
 public:
  explicit Stopping(std::optional<double> timeout) : seconds_(timeout) {
    install_batch_interrupt_handler();
    watcher_ = std::thread([this] {
      const auto start = std::chrono::steady_clock::now();
      std::unique_lock<std::mutex> lock(mutex_);
      while (!woken_.wait_for(lock, std::chrono::milliseconds(50), [this] { return done_; })) {
        if (seconds_ && std::chrono::steady_clock::now() - start >= std::chrono::duration<double>(*seconds_))
          ran_out_ = true;
        if (ran_out_ || batch_interrupt_arrived()) raise_batch_interrupt();
      }
    });
  }
  ~Stopping() {
    {
      const std::lock_guard<std::mutex> lock(mutex_);
      done_ = true;
    }
    woken_.notify_all();
    watcher_.join();
    remove_batch_interrupt_handler();
  }
  Stopping(const Stopping&) = delete;
  Stopping& operator=(const Stopping&) = delete;

  // Whether Ctrl-C or the time limit asked the calculation to stop.
  bool asked(docDocument& doc) const { return ran_out_ || batch_interrupt_arrived() || interrupted(doc); }
  // "interrupted; nothing written" (`what` empty: "interrupted"), or for the time limit
  // "stopped: the --timeout of 5 s ran out; nothing written".
  int fail_stopped(const std::string& file, const std::string& what = "nothing written") const {
    const std::string after = what.empty() ? std::string() : "; " + what;
    if (!ran_out_) return fail(file, "interrupted" + after, tsrysheet::EXIT_INTERRUPTED);
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%g", seconds_.value_or(0));
    return fail(file, std::string("stopped: the --timeout of ") + seconds + " s ran out" + after,
                tsrysheet::EXIT_TIMEOUT);
  }

 private:
  std::optional<double> seconds_;
  std::mutex mutex_;
  std::condition_variable woken_;
  bool done_ = false;
  std::atomic<bool> ran_out_{false};
  std::thread watcher_;
};

// Opens or builds, calculates, prints and saves the worksheet.
int work(const tsrysheet::SheetCommand& command, CTessaryDoc& sheet, KeptBoxes& boxes, const std::string& bytes) {
  docDocument* doc = sheet.core();
  if (doc == nullptr || doc->engine() == nullptr)
    return fail(command.file, "the engine cannot start: " + boxes.last_or("no reason given"), tsrysheet::EXIT_ENGINE);
  // Ctrl-C and --timeout stop the calculation from here on: typing a script's lines
  // calculates too (the equal sign asks the engine whether its name is defined).
  const Stopping stopping(command.timeout);
  progress("opening");
  if (command.from_script) {
    if (command.engine) tsrysheet::use_engine(*doc, *command.engine);
    if (const std::string problem = apply_settings(command, *doc); !problem.empty())
      return fail(command.file, problem, tsrysheet::EXIT_INPUT);
    try {
      if (command.typed) {
        const std::vector<tsrysheet::TypedStep> steps = tsrysheet::read_typed_script(bytes);
        if (command.requests) {
          const tsrysheet::TypedRequests requests = tsrysheet::typed_requests(*doc, steps);
          if (stopping.asked(*doc)) return stopping.fail_stopped(command.file, "no request printed");
          tsrysheet::write_request_script(requests, std::cout);
          std::cout.flush();
          return tsrysheet::EXIT_DONE;
        }
        // @include names its file as the script names any: from the script's folder.
        std::error_code ignored;
        const std::filesystem::path folder = std::filesystem::absolute(command.file, ignored).parent_path();
        tsrysheet::build_typed_sheet(*doc, steps, folder.string());
        if (stopping.asked(*doc)) return stopping.fail_stopped(command.file);
      } else {
        const tsrycalc::Script script = tsrycalc::read_script(doc->allocator(), bytes);
        tsrysheet::build_sheet(*doc, script);
      }
    } catch (const tsrycalc::ScriptError& e) {
      return fail(command.file, e.what(), tsrysheet::EXIT_INPUT);
    } catch (const tsrysheet::SheetError& e) {
      return fail(command.file, e.what(), tsrysheet::EXIT_INPUT);
    }
  } else {
    if (!sheet.OnOpenDocument(command.file.c_str()))
      return fail(command.file, boxes.last_or("cannot be opened"), tsrysheet::EXIT_INPUT);
    if (command.engine) tsrysheet::use_engine(*doc, *command.engine);
    if (const std::string problem = apply_settings(command, *doc); !problem.empty())
      return fail(command.file, problem, tsrysheet::EXIT_INPUT);
  }
  if (doc->engine() == nullptr)
    return fail(command.file, "the engine cannot start: " + boxes.last_or("no reason given"), tsrysheet::EXIT_ENGINE);
  tsrysheet::use_paper(*doc, command.paper, command.landscape);

  progress("calculating");
  doc->Recalculate();
  if (stopping.asked(*doc)) return stopping.fail_stopped(command.file);
  if (command.from_script) tsrysheet::separate_laid_out(*doc);
  if (command.trace) trace_requests(*doc);
  if (tsrysheet::prints(command)) {
    // --error-keys: the lines for programs, in the request-script text form.
    const bool shown = !command.wire && !command.error_keys;
    tsrysheet::print_lines(*doc, std::cout, {command.digits, shown, command.all_digits, !command.error_keys});
  }
  if (!command.pdf.empty()) {
    progress("printing");
    // Written whole under a temporary name beside the file and renamed over it.
    ts::SafeWrite pdf(command.pdf);
    if (!pdf.ok()) return fail(command.pdf, pdf.cause(), tsrysheet::EXIT_INPUT);
    PrintRequest request;
    request.pdf_path = pdf.temporary_path();
    const size_t shown = boxes.texts.size();
    std::string problem;
    const int pages = print_document_to_pdf(*doc, request, &problem);
    if (stopping.asked(*doc)) return stopping.fail_stopped(command.file);
    if (pages <= 0)
      return fail(command.pdf,
                  !problem.empty()                ? problem
                  : boxes.texts.size() > shown    ? boxes.texts.back()
                  : pages == 0                    ? "the worksheet has no page to print"
                                                  : "cannot be printed",
                  tsrysheet::EXIT_INPUT);
    if (!pdf.commit()) return fail(command.pdf, pdf.cause(), tsrysheet::EXIT_INPUT);
  }
  if (!command.png.empty()) {
    progress("drawing the pages");
    std::string problem;
    bool stopped = false;
    const int pages = tsrysheet::write_page_pictures(*doc, command.png, problem, [&] {
      stopped = stopping.asked(*doc);
      return stopped;
    });
    if (stopped || stopping.asked(*doc))
      return stopping.fail_stopped(command.file, pages == tsrysheet::kPicturesStopped ? "nothing written" : "");
    if (pages < 0) return fail(command.png, problem, tsrysheet::EXIT_INPUT);
  }
  if (!command.html.empty()) {
    progress("writing the web page");
    // A page with the worksheet data, written whole under a temporary name and renamed.
    std::string problem;
    const htmlExportOptions options(false);
    if (!export_html(*doc, std::filesystem::absolute(command.html).string(), true, options, &problem))
      return fail(command.html, problem, tsrysheet::EXIT_INPUT);
  }
  if (!command.save.empty()) {
    progress("saving");
    const size_t shown = boxes.texts.size();
    sheet.set_save_type(command.save_type.value_or(SAVE_CURRENT));
    name_settings_left_out(*doc, command.save_type.value_or(SAVE_CURRENT));
    const std::string target = std::filesystem::absolute(command.save).string();
    // A Ctrl-C now waits for the save, which replaces the file whole or not at all.
    if (!sheet.DoSave(target.c_str(), 1))
      return fail(command.save, boxes.texts.size() > shown ? boxes.texts.back() : "cannot be saved",
                  tsrysheet::EXIT_INPUT);
  }
  boxes.show_all();
  return tsrysheet::EXIT_DONE;
}

int run(const tsrysheet::SheetCommand& command, KeptBoxes& boxes) {
  // A script is read here; a worksheet only checked, the document opens it by name.
  std::string bytes, problem;
  if (command.from_script ? !tsrysheet::read_input_file(command.file, bytes, problem)
                          : !tsrysheet::check_input_file(command.file, problem))
    return fail(command.file, problem, tsrysheet::EXIT_INPUT);
  CTessaryDoc sheet(true, true);
  sheet.set_unlisted(true);
  const int status = work(command, sheet, boxes, bytes);
  // The engine goes first: a thousand regions then leave in milliseconds instead of having
  // the engine take each request out.
  if (sheet.core() != nullptr) sheet.core()->unload_compute_engine(false);
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  ts::use_build_tree_home_by_default();
  const tsrysheet::SheetCommand command = tsrysheet::read_sheet_command(argc, argv);
  if (command.help) {
    std::cout << tsrysheet::sheet_help_text();
    return tsrysheet::EXIT_DONE;
  }
  if (!command.problem.empty()) {
    std::fprintf(stderr, "tsrysheet: %s\nusage: tsrysheet FILE [OPTION]...   (tsrysheet --help says more)\n",
                 tsrycalc::printable(command.problem).c_str());
    return tsrysheet::EXIT_INPUT;
  }
  // A write past the file size limit fails (and is reported) instead of ending the program.
  std::signal(SIGXFSZ, SIG_IGN);
  // A worksheet read from a file reaches beyond its folder only as the options grant.
  WorksheetConsent::set_policy({command.grants, &tsrysheet::grant_option});
  KeptBoxes boxes;
  ApplicationHost* previous = attach_application_host(&boxes);
  int status = tsrysheet::EXIT_ENGINE;
  try {
    status = run(command, boxes);
  } catch (const std::exception& e) {
    status = fail(command.file, e.what(), tsrysheet::EXIT_ENGINE);
  }
  attach_application_host(previous);
  return status;
}
