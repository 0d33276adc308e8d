// What the worksheet window gives its hosted controls beyond clicks and keys: the pointer shape a
// control (or the sizing handles around it) asks for, and the count of messages being handed to
// a control right now, during which a context menu asked for again is refused.
#pragma once

#include <QtCore/qnamespace.h>
#include <optional>

#include "sheetcore/geometry.h"

class docDocument;

namespace desk {

// The cursor a hosted control asks for at a document point; nullopt leaves the view its own.
std::optional<Qt::CursorShape> control_pointer_at(docDocument& doc, shpPoint doc_point);

// Messages being handed to windowless controls; a scope counts one while it lives.
class WindowlessDepth {
 public:
  class Scope {
   public:
    explicit Scope(WindowlessDepth& depth) : depth_(depth) { ++depth_.depth_; }
    ~Scope() { --depth_.depth_; }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    WindowlessDepth& depth_;
  };
  bool forwarding() const { return depth_ > 0; }

 private:
  int depth_ = 0;
};

}  // namespace desk
