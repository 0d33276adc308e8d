#include "sheetmath/object_verb_menu.h"

#include <string_view>
#include <utility>

#include "platform/message_texts.h"

namespace object_verb_menu {

// "%s &Object" with the words filled in, or "&Object" without any.
std::string entry_text(std::string_view words) {
  if (words.empty()) return Msg("ObjectVerbMenu");
  std::string text = Msg("ObjectVerbMenuOf");
  if (const size_t at = text.find("%s"); at != std::string::npos) text.replace(at, 2, words);
  return text;
}

// A menu text without its mnemonic marks; a shown "&" ("&&") stays.
std::string without_mnemonics(std::string_view text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '&') {
      out += text[i];
    } else if (i + 1 < text.size() && text[i + 1] == '&') {
      out += "&&";
      ++i;
    }
  }
  return out;
}

ContextMenuItem command_entry(uint32_t command, std::string text, bool greyed) {
  ContextMenuItem item;
  item.command = command;
  item.text = std::move(text);
  item.greyed = greyed;
  return item;
}

}  // namespace object_verb_menu

int32_t object_verb_of(uint32_t command) {
  return command >= kObjectVerbFirst && command <= kObjectVerbLast ? static_cast<int32_t>(command - kObjectVerbFirst)
                                                                   : -1;
}

ContextMenuItem object_verb_entry(const ObjectVerbs* object) {
  using namespace object_verb_menu;
  if (object == nullptr) return command_entry(kObjectVerbFirst, entry_text({}), true);
  std::vector<ContextMenuItem> listed;
  const auto last_verb = static_cast<int32_t>(kObjectVerbLast - kObjectVerbFirst);
  for (const ObjectVerb& verb : object->verbs) {
    if (verb.verb < 0 || verb.verb > last_verb || !verb.on_container_menu) continue;
    listed.push_back(command_entry(kObjectVerbFirst + static_cast<uint32_t>(verb.verb), verb.name, verb.greyed));
  }
  const std::string type = without_mnemonics(object->type);
  if (listed.empty()) return command_entry(kObjectVerbFirst, entry_text(type), true);
  if (listed.size() == 1) {
    std::string words = without_mnemonics(listed.front().text);
    if (!type.empty()) words += (words.empty() ? "" : " ") + type;
    return command_entry(listed.front().command, entry_text(words), listed.front().greyed);
  }
  ContextMenuItem popup;
  popup.text = entry_text(type);
  popup.popup = std::move(listed);
  return popup;
}
