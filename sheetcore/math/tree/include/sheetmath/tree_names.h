// Names of NAME nodes in their canonical (English) and local spellings, and the mangled form
// sent to the engine.
#pragma once

#include <string>

class tree;

// The node's text translated: to the local spelling when `to_local`, else to the canonical
// one. The category follows the node's place: a region that is a bare name (0x6000), a
// function name (0x47FF), any other name (0x6800). Other kinds give their text unchanged.
std::string TranslateEnglish(const tree* node, bool to_local);
// Empty for a node that is no identifier; else the canonical spelling, prefixed with
// "_FONT_<style>_" when the node's font style is not 0.
std::string mangled_name(const tree* node);
