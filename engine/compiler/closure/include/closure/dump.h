// Text forms of closure-node trees and flow graphs, for tests and the debug output.
//   variables and identifiers by name; numbers as %.15g (a+bi); "text" strings; <key> errors;
//   1u the dimensionless unit, 0u the unit of an exact zero, u[...] other units;
//   operators by display name, built-ins by name, {name} built-in call nodes;
//   (f a ...) applications (~f when element-wise), (lambda (p ...) body), (let (x e) body),
//   (:= x e) definitions, (uv:= x e) assignments of united values, (if c t e), (seq s ...),
//   [a ...] lists, L:name labels, ->name label references.
#pragma once

#include <string>

#include "closure/asn.h"

struct flow_graph;

std::string closure_text(asn* node);
// One line per reachable block: number, labels, successors, predecessors, then its statements.
std::string flow_graph_text(flow_graph* graph);
