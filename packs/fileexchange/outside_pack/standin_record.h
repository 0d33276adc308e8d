// What the stand-in of the outside image pack records of each call: the entry's name and the
// arguments it received, the call context first.
#pragma once

namespace outside_standin {

struct Call {
  char entry[16];
  int count;        // arguments recorded, the context included
  void* args[8];
};

// The last call and the number of calls so far; exported as "standin_last_call".
using LastCall = const Call* (*)(int* calls);

}  // namespace outside_standin
