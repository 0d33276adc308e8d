// tessary: the worksheet program's window. `tessary --help` says how to start it.
#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

#include <QEvent>
#include <QStringList>
#include <QTimer>

#include "desktop/start_command.h"
#include "desktop/tessary_application.h"
#include "desktop/tessary_view.h"
#include "platform/registry.h"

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

}  // namespace

int main(int argc, char** argv) {
  ts::use_build_tree_home_by_default();
  // --help answers without a display.
  if (desk::read_start_command(std::vector<std::string>(argv + 1, argv + argc)).help) {
    std::fputs(desk::start_help_text().c_str(), stdout);
    return 0;
  }
  // A write past the file size limit fails (and is reported) instead of ending the program.
  std::signal(SIGXFSZ, SIG_IGN);
  TessaryApplication app(argc, argv);
  // What is left once Qt took its own options (-platform, -style, ...).
  std::vector<std::string> words;
  const QStringList arguments = QCoreApplication::arguments();
  for (qsizetype i = 1; i < arguments.size(); ++i) words.push_back(arguments[i].toStdString());
  const desk::StartCommand command = desk::read_start_command(words);
  if (!command.problem.empty()) return usage_problem(command.problem);
  QuitAfterFirstPaint quit_after_first_paint;
  if (qEnvironmentVariable("TESSARY_QUIT_AFTER_FIRST_PAINT") == QLatin1String("1"))
    app.installEventFilter(&quit_after_first_paint);
  if (!app.start(command)) return 1;
  return app.exec();
}
