// Fenced groups of presentation MathML as browsers draw them: an mfenced element (which MathML
// Core and so the browsers no longer know) written as an mrow of its open fence, its children
// with the separators between them, and its close fence.
#pragma once

#include <string>
#include <string_view>

// The MathML text with every mfenced element (nested ones too) made an mrow with mo fences:
// open "(", close ")" and separators "," unless its attributes name others. Anything else
// stays as it is.
std::string mfenced_as_rows(std::string_view mathml);
