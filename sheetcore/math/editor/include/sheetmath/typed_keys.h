// The typed-key syntax: a line of characters typed one by one, where "{Name}" or "{Name arg}"
// sends a command of the command table by its name ("{Left}", "{Matrix 2 3}", "{Left 1 0 0}"
// with Shift), "{Word text}" types a symbolic keyword in its displayed spelling and "{{" is a
// literal '{'. A UTF-8 character is one key: a Latin-1 character its code, a Greek letter or
// another letter of the Symbol font (π, ∞) its Symbol code followed by the Greek command, as
// "p{Greek}" types π. Tests, the fuzzer and typed scripts use it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

class KeyTarget;

struct TypedKey {
  int code = 0;            // a key code, or 0 for a palette command
  std::string arg;         // the key's argument ("0 0 0" unless given)
  int command = 0;         // a palette or menu command identifier (code is 0 then)
  bool operator==(const TypedKey&) const = default;
};

// The keys of a line; false (keys cleared, error set when given) for an unknown name, a brace
// left open or an argument on a command that takes none.
bool parse_typed_line(std::string_view line, std::vector<TypedKey>& keys, std::string* error = nullptr);
// Sends the keys of a line to a target in order: key codes through `key`, palette commands
// through the region's command routing. False (nothing sent) when the line does not parse.
bool type_keys(KeyTarget& target, std::string_view line, std::string* error = nullptr);
void type_keys(KeyTarget& target, const std::vector<TypedKey>& keys);
