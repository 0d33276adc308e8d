#include "desktop/tessary_application.h"

#include "app/sheet_core.h"
#include "desktop/document_manager.h"
#include "desktop/main_frame.h"
#include "sheetdialogs/developer_views.h"

TessaryApplication::TessaryApplication(int& argc, char** argv) : QApplication(argc, argv) {
  // Settings live under the maker's and the program's names.
  setOrganizationName(QStringLiteral("Orvantis"));
  setApplicationName(QStringLiteral("Tessary 11"));
  setApplicationDisplayName(QStringLiteral("Tessary"));
  setQuitOnLastWindowClosed(true);
}

TessaryApplication::~TessaryApplication() { shell_.reset(); }

bool TessaryApplication::start(const desk::StartCommand& command,
                               const std::function<void(desk::ApplicationShell&)>& made) {
  // The developer pages' setting, read and stored back in its normal form.
  if (WinIniFileData* settings = theDll().settings_data(); settings != nullptr) load_developer_pages(*settings);
  shell_ = std::make_unique<desk::ApplicationShell>(desk::ApplicationShell::Options{});
  if (made) made(*shell_);
  return shell_->start(command);
}
