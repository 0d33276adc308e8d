// The program's QApplication: its names (settings live under them) and the application shell.
#pragma once

#include <QApplication>
#include <functional>
#include <memory>

#include "desktop/application_shell.h"

class TessaryApplication : public QApplication {
  Q_OBJECT

 public:
  TessaryApplication(int& argc, char** argv);
  ~TessaryApplication() override;
  TessaryApplication(const TessaryApplication&) = delete;
  TessaryApplication& operator=(const TessaryApplication&) = delete;

  // Starts the shell on the command line; false when the program cannot go on. `made` sees the
  // shell before it starts (and shows its windows and start-up boxes).
  bool start(const desk::StartCommand& command, const std::function<void(desk::ApplicationShell&)>& made = {});
  desk::ApplicationShell& shell() { return *shell_; }

 private:
  std::unique_ptr<desk::ApplicationShell> shell_;
};
