#include "queues.h"

namespace compadapter {

InputQueue::InputQueue() noexcept = default;
InputQueue::~InputQueue() = default;
OutputQueue::OutputQueue() noexcept = default;
OutputQueue::~OutputQueue() = default;

}  // namespace compadapter
