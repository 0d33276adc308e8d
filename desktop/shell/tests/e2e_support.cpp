#include "e2e_support.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QInputDialog>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>

#include "desktop/child_frame.h"
#include "desktop/main_frame.h"
#include "desktop/qt_application_host.h"
#include "desktop/resource_center_command.h"
#include "desktop/tessary_view.h"
#include "desktop/test_app.h"
#include "sheetcore/document_view.h"
#include "sheetcore/tessary_doc.h"
#include "tsrysheet/sheet_lines.h"

extern char** environ;

namespace e2e {
namespace fs = std::filesystem;

std::string build_program(const std::string& name) { return std::string(TS_MODULE_DIR) + "/" + name; }

// TS_TEST_DATA_DIR is desktop/shell/tests/data of the sources.
std::string source_path(const std::string& relative) {
  return (fs::path(TS_TEST_DATA_DIR) / "../../../.." / relative).lexically_normal().string();
}

const std::string& scratch_folder() {
  static const std::string folder = [] {
    std::string pattern = (fs::path(::testing::TempDir()) / "tessary_e2e.XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a scratch folder");
    static const std::string made = pattern;
    std::atexit([] {
      std::error_code ignored;
      fs::remove_all(made, ignored);
    });
    return pattern;
  }();
  return folder;
}

namespace {

std::string slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void write_bytes(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

struct Examples {
  std::vector<ExampleSheet> sheets;
  std::vector<std::string> without_sheet;
};

const Examples& examples() {
  static const Examples made = [] {
    Examples e;
    std::vector<fs::path> scripts;
    for (const auto& entry : fs::directory_iterator(source_path("examples")))
      if (entry.path().extension() == ".req") scripts.push_back(entry.path());
    std::sort(scripts.begin(), scripts.end());
    for (const fs::path& script : scripts) {
      const std::string name = script.stem().string();
      const std::string sheet = scratch_folder() + "/" + name + ".tsd";
      const ProgramRun saved = run_program(build_program("tsrycalc"), {"--save", sheet, script.string()});
      if (saved.status != 0) {
        e.without_sheet.push_back(name);
        continue;
      }
      e.sheets.push_back({name, sheet, tsrysheet_lines(sheet)});
    }
    return e;
  }();
  return made;
}

}  // namespace

ProgramRun run_program(const std::string& program, const std::vector<std::string>& args) {
  ProgramRun run;
  static int serial = 0;
  const std::string out = scratch_folder() + "/run" + std::to_string(++serial) + ".out";
  const std::string err = out + ".err";
  std::vector<char*> argv{const_cast<char*>(program.c_str())};
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return run;
  int status = 0;
  waitpid(pid, &status, 0);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  run.out = slurp(out);
  run.err = slurp(err);
  std::remove(out.c_str());
  std::remove(err.c_str());
  return run;
}

const std::vector<ExampleSheet>& example_sheets() { return examples().sheets; }
const std::vector<std::string>& examples_without_sheet() { return examples().without_sheet; }

const ExampleSheet& example_sheet(const std::string& name) {
  for (const ExampleSheet& s : example_sheets())
    if (s.name == name) return s;
  throw std::runtime_error("no example worksheet " + name);
}

std::string document_lines(CTessaryDoc& doc) {
  if (doc.core() == nullptr) return {};
  std::ostringstream out;
  tsrysheet::print_lines(*doc.core(), out);
  return out.str();
}

std::string tsrysheet_lines(const std::string& path) {
  // Errors as keys, as document_lines prints them.
  const ProgramRun r = run_program(build_program("tsrysheet"), {path, "--error-keys"});
  EXPECT_EQ(r.status, 0) << path << ": " << r.err;
  return r.out;
}

std::string sheet_from_script(const std::string& name, const std::string& script) {
  const std::string req = scratch_folder() + "/" + name + ".req";
  const std::string sheet = scratch_folder() + "/" + name + ".tsd";
  write_bytes(req, script);
  const ProgramRun saved = run_program(build_program("tsrycalc"), {"--save", sheet, req});
  EXPECT_EQ(saved.status, 0) << saved.err;
  return sheet;
}

std::vector<HostileFile> hostile_files() {
  std::vector<HostileFile> files;
  // The seeds of the readers' corpora that no reader accepts.
  for (const char* corpus : {"worksheet_document", "sheet_open_path"})
    for (const char* seed : {"empty", "header_30600", "header_31100", "older_binary", "newer_generation"})
      files.push_back({source_path(std::string("tools/fuzz/corpus/") + corpus + "/" + seed),
                       std::string(corpus) + " seed " + seed});
  files.push_back({source_path("tools/fuzz/corpus/sheet_open_path/number_text_no_number_31000"),
                   "a number text that is no number"});
  // Damage to a good worksheet.
  const std::string good = slurp(example_sheet("intro").path);
  if (good.size() <= 20) throw std::runtime_error("the intro example worksheet is missing or empty");
  const std::string dir = scratch_folder() + "/";
  write_bytes(dir + "cut.tsd", good.substr(0, good.size() / 2));
  files.push_back({dir + "cut.tsd", "a worksheet cut in half"});
  std::string overwritten = good;
  std::fill(overwritten.begin() + 20, overwritten.end(), '\xff');
  write_bytes(dir + "overwritten.tsd", overwritten);
  files.push_back({dir + "overwritten.tsd", "a worksheet's body overwritten"});
  write_bytes(dir + "picture.tsd", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16));
  files.push_back({dir + "picture.tsd", "a picture named as a worksheet"});
  return files;
}

ModalGuard::ModalGuard() : timer_(new QTimer(this)) {
  QObject::connect(timer_, &QTimer::timeout, this, [this] {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr) return;
    ++closed_;
    if (auto* dialog = qobject_cast<QDialog*>(modal))
      dialog->reject();
    else
      modal->close();
  });
  timer_->start(50);
}

ModalGuard::~ModalGuard() = default;

void answer_next_input_dialog(int value) {
  auto* poll = new QTimer(qApp);
  QObject::connect(poll, &QTimer::timeout, poll, [poll, value] {
    auto* dialog = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
    if (dialog == nullptr) return;
    dialog->setIntValue(value);
    dialog->accept();
    poll->deleteLater();
  });
  poll->start(20);
}

QStringList ScriptedChooser::choose_open_files(QWidget*) {
  ++open_requests;
  if (open_answers.empty()) return {};
  QStringList paths = open_answers.front();
  open_answers.pop_front();
  return paths;
}

bool ScriptedChooser::choose_template(QWidget*, QString& template_path) {
  template_path.clear();
  return true;
}

bool ScriptedChooser::setup_printer(QWidget*, QPrinter&, int) { return false; }

void ScriptedChooser::run_preview(QWidget*, const QString&, const std::function<void(QPrinter&)>&) {}

OpenedPages::OpenedPages() {
  registered_.emplace([this](desk::ProgramRegistry& r) {
    r.open_resource_center_page = [this](const std::string& page) {
      opened.push_back(page);
      return true;
    };
  });
}

OpenedPages::~OpenedPages() = default;

QAction* action_of(QMenu& menu, int id) {
  for (QAction* a : menu.actions()) {
    if (a->menu() != nullptr) {
      if (QAction* inner = action_of(*a->menu(), id)) return inner;
      continue;
    }
    bool known = false;
    if (!a->isSeparator() && a->data().toInt(&known) == id && known) return a;
  }
  return nullptr;
}

QString ScriptedChooser::choose_export_path(QWidget*, const QString&, const QString&, const QString&) {
  if (export_answers.empty()) return {};
  QString path = export_answers.front();
  export_answers.pop_front();
  return path;
}

void ProgramTest::SetUp() {
  desk::test_app();
  ASSERT_TRUE(dir_.isValid());
  settings_ = std::make_unique<QSettings>(dir_.filePath(QStringLiteral("bars.ini")), QSettings::IniFormat);
}

void ProgramTest::TearDown() {
  shell_.reset();
  docDocumentView::reset_views();
}

void ProgramTest::start() {
  desk::ApplicationShell::Options options;
  options.profile = &profile_;
  options.settings = settings_.get();
  options.recovery_folder = dir_.filePath(QStringLiteral("recovery"));
  options.show_splash = false;
  options.offer_recovery = false;
  auto chooser = std::make_unique<ScriptedChooser>();
  chooser_ = chooser.get();
  options.prompts = std::move(chooser);
  shell_ = std::make_unique<desk::ApplicationShell>(std::move(options));
  host().set_message_answerer([this](const MessageBoxRequest& box) {
    if (answers_.empty()) return headless_answer(box.kind);
    const MessageAnswer answer = answers_.front();
    answers_.pop_front();
    return answer;
  });
  ASSERT_TRUE(shell_->start(desk::StartCommand{}));
  frame().activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&frame()));
}

CTessaryDoc* ProgramTest::open(const QStringList& paths) {
  chooser_->open_answers.push_back(paths);
  const int asked = chooser_->open_requests;
  EXPECT_TRUE(frame().run_command("ID_FILE_OPEN"));
  EXPECT_EQ(chooser_->open_requests, asked + 1) << "File Open did not ask for the files";
  return frame().active_document();
}

CChildFrame* ProgramTest::window_of(const CTessaryDoc* doc) {
  const std::vector<CChildFrame*> frames = frame().frames_of(doc);
  return frames.empty() ? nullptr : frames.front();
}

CTessaryView* ProgramTest::view_of(const CTessaryDoc* doc) {
  CChildFrame* window = window_of(doc);
  return window != nullptr ? window->view() : nullptr;
}

CTessaryView* ProgramTest::focused_view() {
  CTessaryDoc* doc = frame().active_document();
  CTessaryView* view = doc != nullptr ? view_of(doc) : nullptr;
  EXPECT_NE(view, nullptr) << "no active worksheet view";
  if (view == nullptr) return nullptr;
  view->setFocus();
  const bool focused = QTest::qWaitFor([&] { return view->hasFocus(); }, 2000);
  EXPECT_TRUE(focused) << "the worksheet view takes no focus";
  return focused ? view : nullptr;
}

std::string ProgramTest::wait_for_lines(CTessaryDoc& doc, const std::string& expected, int ms) {
  std::string lines;
  (void)QTest::qWaitFor(
      [&] {
        lines = document_lines(doc);
        return lines == expected;
      },
      ms);
  return lines;
}

std::vector<std::string> ProgramTest::box_texts() const {
  std::vector<std::string> texts;
  for (const MessageBoxRequest& box : shell_->host().messages()) texts.push_back(box.text);
  return texts;
}

void BlankSheetTest::SetUp() {
  ProgramTest::SetUp();
  start();
  view = view_of(doc = frame().active_document());
  ASSERT_NE(view, nullptr);
}

}  // namespace e2e
