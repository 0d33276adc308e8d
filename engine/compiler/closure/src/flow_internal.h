// Shared by the flow-graph optimiser's files.
#pragma once

// A lambda body the optimiser does not handle (a jump to a label outside the body, a statement
// of an unexpected kind): the lambda stays as it is.
struct unsupported_lambda {};
