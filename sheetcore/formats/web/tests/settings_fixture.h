// A worksheet with every setting a web page holds away from its default, and the check that
// another worksheet holds the same settings.
#pragma once

class docDocument;
class d2_graph_format;

// Every setting the page holds away from its default (the engine's are set apart).
void change_settings(docDocument& doc);
void expect_same_graph(const d2_graph_format& a, d2_graph_format& b);
// Every setting of `back` as `doc` has it; the tag counters too unless regions were read after
// the settings (they count on).
void expect_same_settings(docDocument& doc, docDocument& back, bool tag_counters = true);
