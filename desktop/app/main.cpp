// tessary: the worksheet program's window. `tessary --help` says how to start it.
#include <csignal>
#include <filesystem>
#include <cstdio>
#include <string>
#include <vector>

#include <QDBusConnection>
#include <QEvent>
#include <QFileInfo>
#include <QStringList>
#include <QTimer>
#include <algorithm>
#include <memory>

#include "app/sheet_core.h"
#include "desktop/worksheet_playback.h"
#include "desktop/application_shell.h"
#include "desktop/automation_start.h"
#include "desktop/document_manager.h"
#include "desktop/program_wiring.h"
#include "desktop/ebook_batch_window.h"
#include "desktop/main_frame.h"
#include "desktop/resource_center_frame.h"
#include "desktop/automation_bus.h"
#include "desktop/bus_registration.h"
#include "desktop/shell_automation_host.h"
#include "desktop/start_command.h"
#include "desktop/tessary_application.h"
#include "desktop/tessary_view.h"
#include "platform/registry.h"
#include "sheetcore/worksheet_consent.h"

namespace {

// TESSARY_QUIT_AFTER_FIRST_PAINT=1 (the start-up benchmark): the program ends once a worksheet
// view has painted for the first time.
class QuitAfterFirstPaint final : public QObject {
 public:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && watched->parent() != nullptr &&
        qobject_cast<CTessaryView*>(watched->parent()) != nullptr) {
      QCoreApplication::instance()->removeEventFilter(this);
      // After this paint has been carried out.
      QTimer::singleShot(0, QCoreApplication::instance(), &QCoreApplication::quit);
    }
    return false;
  }
};

int usage_problem(const std::string& problem) {
  std::fprintf(stderr, "tessary: %s\nusage: tessary [OPTION]... [FILE]...   (tessary --help says more)\n",
               problem.c_str());
  return 2;
}

// Takes "--NAME", "-NAME" or "/NAME" out of the words before "--"; whether it was there.
bool take_switch(std::vector<std::string>& words, const std::string& name, Qt::CaseSensitivity cs) {
  const auto is_switch = [&name, cs](const std::string& w) {
    const QString word = QString::fromStdString(w);
    const QString n = QString::fromStdString(name);
    return word.compare(QStringLiteral("--") + n, cs) == 0 || word.compare(QStringLiteral("-") + n, cs) == 0 ||
           word.compare(QStringLiteral("/") + n, cs) == 0;
  };
  const auto end = std::find_if(words.begin(), words.end(), [](const std::string& w) { return w == "--"; });
  const bool found = std::find_if(words.begin(), end, is_switch) != end;
  words.erase(std::remove_if(words.begin(), end, is_switch), end);
  return found;
}

// "--automation" (or "-automation", "/automation"): serve scripts without a window. Taken out
// of the words, which then go to the ordinary command line.
bool take_automation_switch(std::vector<std::string>& words) { return take_switch(words, "automation", Qt::CaseSensitive); }

// "--register" (any case): the program's activation file in the user's bus services folder,
// then the program ends without a window.
int register_program() {
  std::error_code error;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  std::string problem;
  const std::string written =
      error ? std::string() : tsauto::register_bus_activation(program.string(), tsauto::user_bus_services_folder(), &problem);
  if (written.empty()) {
    std::fprintf(stderr, "tessary: register: %s\n", error ? error.message().c_str() : problem.c_str());
    return 1;
  }
  std::printf("registered for bus activation: %s\n", written.c_str());
  return 0;
}

std::string help_text() {
  std::string text = desk::start_help_text();
  const std::string line =
      "  --automation  no window: scripts drive the program over the session bus\n"
      "                (bus name org.tessary.Tessary; examples/automation.py shows how)\n"
      "  --register    write the bus activation file naming this program into the user's\n"
      "                dbus-1/services folder, then end\n";
  const size_t at = text.find("  --            ");
  text.insert(at == std::string::npos ? text.size() : at, line);
  return text;
}

// The automation objects on the session bus for the program's shell; null (after a note on
// standard error when `say`) when the bus cannot be had.
struct BusService {
  std::unique_ptr<tsauto::ShellAutomationHost> host;
  std::unique_ptr<tsauto::AutomationBus> bus;
};

// The folder of the program's resources (the resource centre's books).
std::string program_folder() { return QCoreApplication::applicationDirPath().toStdString(); }

bool start_bus_service(BusService& service, desk::ApplicationShell& shell, bool headless, bool say) {
  service.host = std::make_unique<tsauto::ShellAutomationHost>(shell, headless);
  service.bus = std::make_unique<tsauto::AutomationBus>();
  QString problem;
  if (service.bus->start(QDBusConnection::sessionBus(), &problem)) return true;
  if (say) std::fprintf(stderr, "tessary: automation: %s\n", problem.toLocal8Bit().constData());
  service.bus.reset();
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  ts::use_build_tree_home_by_default();
  std::vector<std::string> given(argv + 1, argv + argc);
  const bool automation = take_automation_switch(given);
  if (take_switch(given, "register", Qt::CaseInsensitive)) return register_program();
  // --help answers without a display.
  if (desk::read_start_command(given).help) {
    std::fputs(help_text().c_str(), stdout);
    return 0;
  }
  // Without a window the program needs no display.
  if (automation && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // A write past the file size limit fails (and is reported) instead of ending the program.
  std::signal(SIGXFSZ, SIG_IGN);
  // Movie regions of worksheets play in windows made by this maker (it outlives the shell).
  desk::WorksheetPlaybackWindows worksheet_movies;
  TessaryApplication app(argc, argv);
  // What is left once Qt took its own options (-platform, -style, ...).
  std::vector<std::string> words;
  const QStringList arguments = QCoreApplication::arguments();
  for (qsizetype i = 1; i < arguments.size(); ++i) words.push_back(arguments[i].toStdString());
  take_automation_switch(words);
  desk::StartCommand command = desk::read_start_command(words);
  if (!command.problem.empty()) return usage_problem(command.problem);
  if (automation) {
    // The automation start is an author start, as every switch that begins with "a".
    theDll().SetAuthorMode();
    // No one sees a question: a worksheet reaches beyond its folder as the caller allows.
    WorksheetConsent::set_policy({0, [](unsigned) { return std::string("Worksheets.OpenAllowing allows it"); }});
    std::vector<std::string> problems;
    auto shell = desk::make_automation_shell({}, worksheet_movies, program_folder(), problems);
    for (const std::string& problem : problems) std::fprintf(stderr, "tessary: %s\n", problem.c_str());
    BusService service;
    if (!start_bus_service(service, *shell, true, true)) return 1;
    desk::StartCommand files = command;
    // Scripts make or open their own worksheets: no blank one at start.
    if (!files.files.empty() && !shell->start(files)) return 1;
    const int status = app.exec();
    service.bus.reset();
    service.host.reset();
    shell.reset();
    return status;
  }
  QuitAfterFirstPaint quit_after_first_paint;
  if (qEnvironmentVariable("TESSARY_QUIT_AFTER_FIRST_PAINT") == QLatin1String("1"))
    app.installEventFilter(&quit_after_first_paint);
  // E-books on the command line open in resource-centre windows once the program runs.
  std::erase_if(command.files, [&command](const std::string& file) {
    const bool book = file.size() > 4 && QString::fromStdString(file).endsWith(QLatin1String(".hbk"), Qt::CaseInsensitive);
    if (book) command.books.push_back(QFileInfo(QString::fromStdString(file)).absoluteFilePath().toStdString());
    return book;
  });
  // Scripts reach the program with its window too, when a session bus is there; from the start,
  // so that a box the start shows (the tip of the day) keeps no script waiting. Every window
  // service is installed before the start opens the files.
  BusService service;
  const auto wire = [&service, &worksheet_movies](desk::ApplicationShell& shell) {
    start_bus_service(service, shell, false, false);
    for (const std::string& problem : desk::wire_program(shell, worksheet_movies, program_folder()))
      std::fprintf(stderr, "tessary: %s\n", problem.c_str());
  };
  if (!app.start(command, wire)) return 1;
  for (const std::string& book : command.books) desk::open_book_window(&app.shell().main_frame(), book);
  // "hbkmode": the e-book batch with its short option dialog, once the window is up.
  if (command.hbk_mode) QTimer::singleShot(0, [] { tsauto::run_ebook_batch_with_dialogs(true); });
  const int status = app.exec();
  service.bus.reset();
  service.host.reset();
  return status;
}
