// Help on a node of a math region: the page of the built-in function it names, of its operator
// kind, or the help contents; help on a message: its page. Shown in the resource centre.
#include <optional>
#include <string>

#include "desktop/context_help.h"
#include "desktop/context_help_mode.h"
#include "desktop/help_pages.h"
#include "desktop/main_frame.h"
#include "graphformat/node_help.h"
#include "sheetcore/application_host.h"
#include "sheetdialogs/function_catalogue.h"

namespace {

class HelpPages final : public NodeHelpHost {
 public:
  explicit HelpPages(CMainFrame& frame) : frame_(frame) {}

  std::optional<FunctionTopic> function_topic(const std::string& canonical_name) override {
    const FunctionEntry* entry = function_catalogue().entry_of_name(canonical_name);
    if (entry == nullptr || entry->help_topic.empty()) return std::nullopt;
    return FunctionTopic{entry->help_topic, entry->help_file};
  }
  // An operator's topic is a page of the operators' folder; a topic without a page of its own
  // opens the page on equations.
  void open_help_topic(const std::string& topic, const std::string&) override {
    if (desk::show_help_page("operators/" + topic) || desk::show_help_page(topic) ||
        desk::show_help_page("equations.html"))
      return;
    MessageBoxRequest box{MessageBoxKind::warning, "Tessary",
                          "The help page \"" + topic + "\" is not installed with this program.", false};
    application_host().show_message(box);
  }
  void open_general_help() override { frame_.help_contents(); }

 private:
  CMainFrame& frame_;
};

}  // namespace

void CMainFrame::node_help(const tree* node) {
  HelpPages pages(*this);
  show_node_help(node, pages);
}

// A message without a page of its own opens the list of messages.
void CMainFrame::message_help(const std::string& key) {
  if (desk::show_help_page("messages/" + function_page_name(key)) || desk::show_help_page("messages.html")) return;
  help_contents();
}

void CMainFrame::whats_this_mode() { context_help_->enter_whats_this_mode(); }

void CMainFrame::open_context_help(uint32_t context) {
  if (!desk::show_context_help(context)) help_contents();
}
