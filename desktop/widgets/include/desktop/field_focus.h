// The caret put into a field with its whole text selected, for the user to type over: as a
// dialog opens, or after the model refused what the field holds.
#pragma once

namespace desk {

template <class Field>
void select_for_typing(Field* field) {
  field->setFocus();
  field->selectAll();
}

}  // namespace desk
