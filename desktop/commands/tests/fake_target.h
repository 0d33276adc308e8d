#pragma once
// A CommandTarget that records what it was asked to do and answers dialogs from fields.
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "desktop/command_table.h"

namespace desk::testing {

class FakeTarget : public CommandTarget {
 public:
  std::vector<std::string> calls;
  std::vector<std::string> recent;
  int windows = 0;
  std::set<int> visible_bars;
  std::optional<int> zoom_answer;
  std::optional<std::string> include_answer;
  std::optional<long> color_answer;
  bool dialog_answer = false;
  std::vector<std::string> status;

  void file_new() override { calls.push_back("new"); }
  void file_new_from_template() override { calls.push_back("new from template"); }
  void file_open() override { calls.push_back("open"); }
  void open_url() override { calls.push_back("open url"); }
  std::vector<std::string> recent_files() const override { return recent; }
  void open_recent(int index) override { calls.push_back("recent " + std::to_string(index)); }
  void file_close(CTessaryDoc&) override { calls.push_back("close"); }
  void file_save(CTessaryDoc&) override { calls.push_back("save"); }
  void file_save_as(CTessaryDoc&) override { calls.push_back("save as"); }
  void file_print(CTessaryDoc&) override { calls.push_back("print"); }
  void file_print_preview(CTessaryDoc&) override { calls.push_back("print preview"); }
  void export_pdf(CTessaryDoc&) override { calls.push_back("export pdf"); }
  void export_web_page(CTessaryDoc&) override { calls.push_back("export web page"); }
  void exit_application() override { calls.push_back("exit"); }
  int window_count() const override { return windows; }
  // The Window menu's list; `active` the active window's place in it.
  std::vector<std::string> titles;
  int active = -1;
  std::vector<std::string> window_titles() const override { return titles; }
  int active_window() const override { return active; }
  void activate_window(int index) override { calls.push_back("activate " + std::to_string(index)); }
  void window_next(bool forward) override { calls.push_back(forward ? "next window" : "previous window"); }
  void new_window(CTessaryDoc&) override { calls.push_back("new window"); }
  void more_windows() override { calls.push_back("more windows"); }
  void window_cascade() override { calls.push_back("cascade"); }
  void window_tile_horizontal() override { calls.push_back("tile horizontal"); }
  void window_tile_vertical() override { calls.push_back("tile vertical"); }
  bool bar_visible(int command) const override { return visible_bars.count(command) != 0; }
  void toggle_bar(int command) override {
    calls.push_back("toggle bar " + std::to_string(command));
    if (!visible_bars.erase(command)) visible_bars.insert(command);
  }
  void preferences() override { calls.push_back("preferences"); }
  void about() override { calls.push_back("about"); }
  void tip_of_the_day() override { calls.push_back("tip"); }
  void help_contents() override { calls.push_back("help"); }
  void node_help(const tree*) override { calls.push_back("node help"); }
  bool format_graph(CTessaryDoc&, bool polar, bool defaults) override {
    calls.push_back(std::string("format graph") + (polar ? " polar" : " x-y") + (defaults ? " defaults" : ""));
    return true;
  }
  void message_help(const std::string& key) override { calls.push_back("message help " + key); }
  std::optional<int> ask_zoom(int current) override {
    calls.push_back("ask zoom " + std::to_string(current));
    return zoom_answer;
  }
  int ask_goto_page(int page_count, int current_page) override {
    calls.push_back("ask goto page " + std::to_string(page_count) + " " + std::to_string(current_page));
    return goto_answer;
  }
  int goto_answer = 0;
  int ask_line_count(bool insert, int maximum) override {
    calls.push_back(std::string(insert ? "insert" : "delete") + " lines up to " + std::to_string(maximum));
    return line_count_answer;
  }
  int line_count_answer = 0;
  std::optional<std::string> ask_include_file(bool) override {
    calls.push_back("ask include");
    return include_answer;
  }
  std::optional<long> choose_color(long initial) override {
    calls.push_back("choose color " + std::to_string(initial));
    return color_answer;
  }
  bool protect_dialog(CTessaryDoc&, bool unprotect) override {
    calls.push_back(unprotect ? "unprotect dialog" : "protect dialog");
    return false;
  }
  void insert_function_dialog() override { calls.push_back("insert function"); }
  void insert_unit_dialog() override { calls.push_back("insert unit"); }
  void insert_matrix_dialog() override { calls.push_back("insert matrix"); }
  bool result_format_dialog(CTessaryDoc&) override {
    calls.push_back("result format");
    return result_format_answer;
  }
  bool result_format_answer = false;
  bool math_options_dialog(CTessaryDoc&) override {
    calls.push_back("math options");
    return result_format_answer;
  }
  bool math_styles_dialog(CTessaryDoc&) override {
    calls.push_back("math styles");
    return result_format_answer;
  }
  bool eval_style_dialog(CTessaryDoc&) override {
    calls.push_back("evaluation style");
    return dialog_answer;
  }
  bool text_font_dialog(CTessaryDoc&) override {
    calls.push_back("character");
    return dialog_answer;
  }
  bool text_styles_dialog(CTessaryDoc&) override {
    calls.push_back("text styles");
    return dialog_answer;
  }
  bool paragraph_dialog(CTessaryDoc&) override {
    calls.push_back("paragraph");
    return dialog_answer;
  }
  bool equation_debug_view(eqRegion&) override {
    calls.push_back("equation debug view");
    return true;
  }
  bool hyperlink_dialog(CTessaryDoc&) override {
    calls.push_back("hyperlink");
    return dialog_answer;
  }
  bool properties_dialog(CTessaryDoc&) override {
    calls.push_back("properties dialog");
    return dialog_answer;
  }
  bool header_footer_dialog(CTessaryDoc&) override {
    calls.push_back("header footer dialog");
    return dialog_answer;
  }
  bool area_lock_dialog(CTessaryDoc&, bool unlock) override {
    calls.push_back(unlock ? "unlock dialog" : "lock dialog");
    return dialog_answer;
  }
  void web_options() override { calls.push_back("web options"); }
  void error_trace_dialog(CTessaryDoc&, docDocumentView&) override { calls.push_back("error trace"); }
  void show_status_text(const std::string& text) override { status.push_back(text); }
};

}  // namespace desk::testing
