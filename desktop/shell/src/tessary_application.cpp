#include "desktop/tessary_application.h"

#include "desktop/document_manager.h"
#include "desktop/main_frame.h"

TessaryApplication::TessaryApplication(int& argc, char** argv) : QApplication(argc, argv) {
  // Settings live under the maker's and the program's names.
  setOrganizationName(QStringLiteral("Orvantis"));
  setApplicationName(QStringLiteral("Tessary 11"));
  setApplicationDisplayName(QStringLiteral("Tessary"));
  setQuitOnLastWindowClosed(true);
}

TessaryApplication::~TessaryApplication() { shell_.reset(); }

bool TessaryApplication::start(const desk::StartCommand& command) {
  shell_ = std::make_unique<desk::ApplicationShell>(desk::ApplicationShell::Options{});
  return shell_->start(command);
}
