// The paragraph command: the paragraph values of the current text region's selection edited in
// the paragraph dialog and, on OK, applied to the selected paragraphs (one text undo step).
#pragma once

#include <functional>

class ParagraphModel;
class docDocument;

// Runs `dialog` on the selection's values; 1 when it was applied, 0 without a current text
// region, on Cancel or when the fields are refused.
int run_paragraph_command(docDocument& doc, const std::function<bool(ParagraphModel&)>& dialog);
