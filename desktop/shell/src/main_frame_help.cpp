// Help on a node of a math region: the page of the built-in function it names, of its operator
// kind, or the general help. The help pages are not installed, so the page is named in a message.
#include <optional>
#include <string>

#include "desktop/main_frame.h"
#include "graphformat/node_help.h"
#include "sheetcore/application_host.h"
#include "sheetdialogs/function_catalogue.h"

namespace {

class MissingHelpPages final : public NodeHelpHost {
 public:
  explicit MissingHelpPages(CMainFrame& frame) : frame_(frame) {}

  std::optional<FunctionTopic> function_topic(const std::string& canonical_name) override {
    const FunctionEntry* entry = function_catalogue().entry_of_name(canonical_name);
    if (entry == nullptr || entry->help_topic.empty()) return std::nullopt;
    return FunctionTopic{entry->help_topic, entry->help_file};
  }
  void open_help_topic(const std::string& topic, const std::string&) override {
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
  MissingHelpPages pages(*this);
  show_node_help(node, pages);
}
