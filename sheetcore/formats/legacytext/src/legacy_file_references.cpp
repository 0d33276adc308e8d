#include "legacytext/legacy_file_references.h"

#include <string>
#include <string_view>
#include <vector>

#include "names/local_names.h"
#include "sheetcore/file_table.h"
#include "sheetmath/node_kinds.h"
#include "sheetmath/tree.h"
#include "sheetmath/tree_factory.h"

namespace {

// Function names are compared in their English form, cut to this length.
constexpr size_t kNameLimit = 2047;

bool starts_with(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

// The extension a plain file-variable name gets for the function.
const char* extension_for(std::string_view function) {
  for (const char* f : {"READ", "WRITE", "APPEND"})
    if (function == f) return ".dat";
  for (const char* f : {"READPRN", "WRITEPRN", "APPENDPRN"})
    if (function == f) return ".prn";
  return "";
}

bool is_file_function(std::string_view function) {
  if (starts_with(function, "VIEW")) return function != "VIEW_PSEUDO";
  return starts_with(function, "READ") || starts_with(function, "WRITE") || starts_with(function, "APPEND");
}

// A plain name the table does not know.
bool is_file_variable(const tree* t, const docFileTable& files) {
  return t != nullptr && t->NTYPE() == nw::NAME && t->left == nullptr && t->right == nullptr &&
         t->text != nullptr && t->text[0] != '\0' && files.get_filename(t->text) == nullptr;
}

tree* quoted(const tree* name, std::string_view function) {
  std::string text = name->text;
  if (text.find('.') == std::string::npos) text += extension_for(function);
  return buytextnode(nw::STRING, ("\"" + text + "\"").c_str());
}

}  // namespace

int convert_file_references(tree* root, const docFileTable& files) {
  if (root == nullptr) return 0;
  std::vector<tree*> calls;
  root->visit([&](tree* t) {
    if (t->NTYPE() == nw::FUNC && t->left != nullptr && t->left->text != nullptr) calls.push_back(t);
    return false;
  });
  int replaced = 0;
  for (tree* call : calls) {
    std::string function = to_english_name(call->left->text, NAME_FUNCTIONS);
    if (function.size() > kNameLimit) function.resize(kNameLimit);
    tree* holder = call;
    bool on_right = true;
    if (function == "VIEW_PSEUDO") {
      if (call->right == nullptr || call->right->NTYPE() != nw::SEQUENCE) continue;
      holder = call->right;
      on_right = false;
    } else if (!is_file_function(function)) {
      continue;
    }
    tree* argument = on_right ? holder->right : holder->left;
    if (!is_file_variable(argument, files)) continue;
    tree* text = quoted(argument, function);
    if (on_right)
      holder->hangRight(text);
    else
      holder->hangLeft(text);
    sellnode(argument);
    ++replaced;
  }
  return replaced;
}
