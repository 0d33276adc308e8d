// What each member of the bus interfaces does, in a sentence, for the introspection data.
#pragma once

namespace tsauto {

// The text of `member` (a method, property or signal) of the interface named `iface` (without
// the bus prefix); null when there is none.
const char* bus_member_doc(const char* iface, const char* member);

}  // namespace tsauto
