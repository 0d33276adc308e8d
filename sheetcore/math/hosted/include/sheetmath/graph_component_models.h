// The graph component's wizard model and the runner through which the window layer shows it, as
// the window layer reaches them (a program that includes this links `graphlink`).
#pragma once

#include "graphlink/graph_wizard_model.h"
