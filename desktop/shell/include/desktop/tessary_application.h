// The program's QApplication: its names (settings live under them) and the application shell.
#pragma once

#include <QApplication>
#include <memory>

#include "desktop/application_shell.h"

class TessaryApplication : public QApplication {
  Q_OBJECT

 public:
  TessaryApplication(int& argc, char** argv);
  ~TessaryApplication() override;
  TessaryApplication(const TessaryApplication&) = delete;
  TessaryApplication& operator=(const TessaryApplication&) = delete;

  // Starts the shell on the command line; false when the program cannot go on.
  bool start(const desk::StartCommand& command);
  desk::ApplicationShell& shell() { return *shell_; }

 private:
  std::unique_ptr<desk::ApplicationShell> shell_;
};
