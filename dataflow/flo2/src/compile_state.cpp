#include "compile_state.h"

namespace flo2_detail {

ThreadCompileState& compile_state() {
  thread_local ThreadCompileState state;
  return state;
}

}  // namespace flo2_detail
