// One archived object in a clipboard storage: the stream "Contents" of a compound file holds
// an object archive of exactly that object.
#pragma once

#include <memory>

#include "clipboard/clip_data.h"

class docDocument;
class Locator;
class tsObject;
struct tsRuntimeClass;

// The storage medium holding the object; throws when it cannot be written.
ClipMedium archive_to_storage(const tsObject& object, docDocument* document);
// The object read from a storage medium: only a class derived from `expected` is made (a class
// record naming any other class is refused before anything is made). Null when the medium is
// no storage, lacks the stream or does not hold such an object.
std::unique_ptr<tsObject> read_from_storage(const ClipMedium& medium, docDocument* document,
                                            Locator* base, const tsRuntimeClass* expected);
