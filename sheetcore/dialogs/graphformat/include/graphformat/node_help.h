// Context help for the current node of a math region: the page of the built-in function whose
// name the node holds, else the page of the node's operator kind, else the general help.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

class tree;

// Where help opens: the function catalogue's topics and the help viewer.
class NodeHelpHost {
 public:
  virtual ~NodeHelpHost() = default;
  struct FunctionTopic {
    std::string topic;
    std::string file;  // the help file, resolved to a full path
  };
  // The catalogue's topic of a built-in function by its canonical name, or none.
  virtual std::optional<FunctionTopic> function_topic(const std::string& canonical_name) = 0;
  // Opens a page; an empty file means the program's own help.
  virtual void open_help_topic(const std::string& topic, const std::string& file) = 0;
  virtual void open_general_help() = 0;
};

// The page of a node kind word (masked with 0xCFFF), or null.
const char* help_topic_for_node_kind(uint32_t kind_word);

void show_node_help(const tree* node, NodeHelpHost& host);
