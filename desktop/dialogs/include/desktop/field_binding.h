// A widget of a dialog and the field of its model it shows, as member pointers: a table of these
// loads and stores a dialog's plain fields in one loop each.
#pragma once

namespace desk {

template <class Dialog, class Widget, class Model, class Value>
struct FieldBinding {
  Widget* Dialog::*widget;
  Value Model::*value;
};

}  // namespace desk
