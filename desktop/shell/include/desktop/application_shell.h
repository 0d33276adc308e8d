// What the program is made of around its QApplication: settings, the application host the
// worksheet library talks to, the document manager with its recent files, the main frame, and
// crash-recovery copies on a timer. It carries out the start-up steps of `tessary [FILE...]`.
// Window tests build one on their test application.
#pragma once

#include <QString>
#include <memory>
#include <string>

#include "desktop/start_command.h"

class CMainFrame;
class CTSDocManager;
class QObject;
class QSettings;
class RecoveryAutosave;
class RecoveryStore;

namespace desk {

class FileCommandPrompts;
class ProfileStore;
class QtApplicationHost;

class ApplicationShell {
 public:
  struct Options {
    // Null: the program's profile (the user's registry key of the program).
    ProfileStore* profile = nullptr;
    // Null: the program's QSettings (the toolbars' layout).
    QSettings* settings = nullptr;
    // Null: the program's file dialogs, print dialog and preview.
    std::unique_ptr<FileCommandPrompts> prompts;
    // Empty: the recovery folder in the user's data folder.
    QString recovery_folder;
    bool show_splash = true;
    // Asks at start whether to restore the copies an earlier run left.
    bool offer_recovery = true;
    // Shows the main frame (tests may leave it hidden).
    bool show_frame = true;
  };

  explicit ApplicationShell(Options options);
  ~ApplicationShell();
  ApplicationShell(const ApplicationShell&) = delete;
  ApplicationShell& operator=(const ApplicationShell&) = delete;

  // Opens the command's files (a blank worksheet without any; a file that does not open has
  // had its message) and shows the frame. False when start-up cannot go on.
  bool start(const StartCommand& command);

  QtApplicationHost& host() { return *host_; }
  CTSDocManager& documents() { return *docs_; }
  CMainFrame& main_frame() { return *frame_; }
  QSettings& settings() { return *settings_; }
  ProfileStore& profile() { return *profile_; }
  RecoveryStore& recovery() { return *recovery_; }

  // Writes the recovery copies of the modified documents now; the count written.
  int write_recovery_copies();
  // The restore question for copies an earlier run left: Yes restores them all, No discards
  // them, Cancel keeps them for the next start. The count restored.
  int offer_recovery();

  // Whether `current` ("major.minor") is greater byte-wise than the version of the last
  // welcome.
  static bool is_new_version(const std::string& current, const std::string& last_welcome);

  // What follows the main window at start: with the splash on and the window shown (not
  // minimized), the resource centre at its welcome page on the first start of a new version;
  // otherwise, unless files were asked for, the tip of the day and then the resource centre at
  // its home page when the user wants it at start ("Resources"/"Startup").
  struct StartPages {
    bool welcome = false;
    bool tip = false;
    bool home = false;
  };
  static StartPages start_pages(bool splash, bool window_shown, bool new_version, bool opening_files,
                                int centre_at_start);

 private:
  Options options_;
  std::unique_ptr<QObject> splash_keys_;
  std::unique_ptr<QSettings> own_settings_;
  QSettings* settings_ = nullptr;
  std::unique_ptr<ProfileStore> own_profile_;
  ProfileStore* profile_ = nullptr;
  std::unique_ptr<QtApplicationHost> host_;
  std::unique_ptr<CTSDocManager> docs_;
  std::unique_ptr<RecoveryStore> recovery_;
  std::unique_ptr<CMainFrame> frame_;
  std::unique_ptr<RecoveryAutosave> autosave_;
};

}  // namespace desk
