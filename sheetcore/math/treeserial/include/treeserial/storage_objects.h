// One archived object in a clipboard storage: the stream "Contents" of a compound file holds
// an object archive of exactly that object.
#pragma once

#include <memory>

#include "sheetcore/clip_data.h"

class docDocument;
class Locator;
class tsObject;
class tree;
struct tsRuntimeClass;

// The storage medium holding the object; throws when it cannot be written.
ClipMedium archive_to_storage(const tsObject& object, docDocument* document);
// The object read from a storage medium: only a class derived from `expected` is made (a class
// record naming any other class is refused before anything is made). Null when the medium is
// no storage, lacks the stream or does not hold such an object.
std::unique_ptr<tsObject> read_from_storage(const ClipMedium& medium, docDocument* document,
                                            Locator* base, const tsRuntimeClass* expected);

// An expression tree in a storage ("Tree Node"): the tree below `root`.
ClipMedium tree_to_storage(const tree* root);
// The tree of a storage, owned by the caller; null when there is none or it does not read.
tree* read_tree_from_storage(const ClipMedium& medium);
