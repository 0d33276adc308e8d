// The program's application host: the worksheet library's message boxes as QMessageBox, its
// clipboard kept in step with the system's, the busy cursor, the event pump that keeps windows
// answering during a calculation (Esc then asks the calculation to stop), and the Save As box.
// Tests script the answers of the boxes instead of showing them.
#pragma once

#include <QPointer>
#include <functional>
#include <map>
#include <string>
#include <memory>
#include <vector>

#include "sheetcore/application_host.h"
#include "sheetcore/clipboard.h"

class QMimeData;
class QObject;
class QWidget;

namespace desk {

class QtSpellDialogWindow;

class QtApplicationHost final : public HeadlessApplicationHost {
 public:
  QtApplicationHost();
  ~QtApplicationHost() override;
  QtApplicationHost(const QtApplicationHost&) = delete;
  QtApplicationHost& operator=(const QtApplicationHost&) = delete;

  // The window boxes belong to (null: the active window).
  void set_parent_window(QWidget* window);

  MessageAnswer show_message(const MessageBoxRequest& box) override;
  Clipboard& clipboard() override;
  BusyCursor show_cursor(BusyCursor cursor) override;
  BusyCursor shown_cursor() override { return cursor_; }
  bool pump_event() override;
  void on_idle(long count) override;
  uint32_t tick_count() override;
  bool choose_save_as(const SaveAsRequest& request, SaveAsChoice& choice) override;
  // The page setup dialog (desktop/page_setup_view.h).
  int run_page_setup(PageSetupDialog& dialog) override;
  // The font dialog of a header or footer part (desktop/header_footer_font_dialog.h).
  int run_header_footer_font(HFFontDialog& dialog) override;
  bool run_tabs_dialog(TabsDialogModel& model) override;
  SpellDialogWindow* spell_dialog_window() override;
  // The windows of movie regions (not owned; null: the library's stand-ins).
  MediaWindowMaker* media_windows() override { return media_windows_; }
  void set_media_windows(MediaWindowMaker* maker) { media_windows_ = maker; }

  // The windows' idle update (the status bar), run when long work begins.
  void set_idle_work(std::function<void()> work) { idle_work_ = std::move(work); }

  // Copies the library's clipboard to the system's when it changed since the last copy, and
  // the system's into the library's when that changed.
  void sync_clipboard();

  // While `unattended` answers true no person can answer a box (the program serves another
  // program's call): boxes are recorded and answered as without a window, and Save As takes the
  // name and type it proposes (a request without a name is cancelled).
  void set_unattended(std::function<bool()> unattended) { unattended_ = std::move(unattended); }
  bool unattended() const { return unattended_ && unattended_(); }

  // ---- answers for tests: a set answerer replaces the box, and every box is recorded
  using MessageAnswerer = std::function<MessageAnswer(const MessageBoxRequest&)>;
  void set_message_answerer(MessageAnswerer answerer) { answer_message_ = std::move(answerer); }
  using SaveAsAnswerer = std::function<bool(const SaveAsRequest&, SaveAsChoice&)>;
  void set_save_as_answerer(SaveAsAnswerer answerer) { answer_save_as_ = std::move(answerer); }
  const std::vector<MessageBoxRequest>& messages() const { return messages_; }
  void clear_messages() { messages_.clear(); }
  // Events handled by pump_event since start (tests see the window kept answering).
  long pumped() const { return pumped_; }

 private:
  QWidget* parent_window() const;

  QPointer<QWidget> parent_;
  MessageAnswerer answer_message_;
  std::function<bool()> unattended_;
  SaveAsAnswerer answer_save_as_;
  std::function<void()> idle_work_;
  std::vector<MessageBoxRequest> messages_;
  Clipboard clipboard_;
  std::map<std::string, std::vector<uint8_t>> last_synced_;
  // The data last put on the system's clipboard (the system owns it; null once replaced).
  QPointer<const QMimeData> offered_;
  bool receiving_ = false;
  BusyCursor cursor_ = ARROW_CURSOR;
  bool override_cursor_ = false;
  long pumped_ = 0;
  int pump_depth_ = 0;
  std::unique_ptr<QObject> interrupt_keys_;
  std::unique_ptr<QtSpellDialogWindow> spell_window_;
  MediaWindowMaker* media_windows_ = nullptr;
};

}  // namespace desk
