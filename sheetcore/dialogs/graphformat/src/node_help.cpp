#include "graphformat/node_help.h"

#include <iterator>

#include "names/local_names.h"
#include "sheetmath/node_kinds.h"
#include "sheetmath/tree.h"

namespace node_help {

struct NodeTopic {
  uint32_t kind_word;
  const char* page;
};

// In the order the first match is taken.
constexpr NodeTopic kNodeTopics[] = {
    {19357, "Magnitude_operator.html"},
    {50400, "And_operator.html"},
    {2637, "Break_Statement.html"},
    {49548, "Equal_sign_for_evaluation.html"},
    {36010, "Complex_conjugate_operator.html"},
    {2653, "Controlling_Iterations_in_a_Loop.html"},
    {51762, "Cross_product_operator.html"},
    {49419, "Equal_sign_for_definition.html"},
    {51492, "Differentiation_operator.html"},
    {51975, "Division_operator.html"},
    {19918, "Conditional_Statements.html"},
    {50998, "Addition_with_linebreak_operator.html"},
    {50476, "Equal_to_operator.html"},
    {35998, "Factorial_operator.html"},
    {52943, "For_Loops.html"},
    {49435, "Superseding_the_order_of_evaluation.html"},
    {50605, "Greater_than_or_equal_to_operator.html"},
    {50600, "Greater_than_operator.html"},
    {51807, "InlineDivision_operator.html"},
    {52809, "Conditional_Statements.html"},
    {51523, "Symbolic_integration.html"},
    {52307, "Using_a_Custom_Binary_Operator.htm"},
    {51493, "Integration_operator.html"},
    {51524, "Limit_operators.html"},
    {51526, "Limit_operators.html"},
    {51525, "Limit_operators.html"},
    {50632, "Local_Assignment_Operator.html"},
    {50606, "Less_than_or_equal_to_operator.html"},
    {50601, "Less_than_operator.html"},
    {52532, "Superscript_operator.html"},
    {51080, "Subtraction_operator.html"},
    {52964, "Mixed_Number_Operator.html"},
    {19427, "Not_operator.html"},
    {50488, "Not_equal_to_operator.html"},
    {52944, "Nth_root_operator.html"},
    {51518, "Nth_Derivative_operator.html"},
    {0, "Placeholder_defined.html"},
    {52828, "Trapping_Errors_in_a_Program.html"},
    {50145, "Or_operator.html"},
    {16526, "Inserting_Parentheses.html"},
    {49433, "Graphing_a_Math_Expression.html"},
    {51081, "Addition_operator.html"},
    {52306, "Using_a_Custom_Unary_Operator.htm"},
    {52229, "Exponentiation_operator.html"},
    {52305, "Using_a_Custom_Unary_Operator.htm"},
    {51489, "Product_with_range_variables.html"},
    {49863, "Defining_a_Program.html"},
    {49687, "Defining_a_range_variable.html"},
    {17371, "Returning_a_Value_from_a_Program.html"},
    {19383, "Sum_elements_of_a_vector.html"},
    {33082, "tsryimporting_bitmaps_from_a_file.html"},
    {49727, "Symbolic_equal_sign.html"},
    {19354, "Square_root_operator.html"},
    {52484, "Extracting_elements_rows_and_columns.html"},
    {51473, "Summation_with_range_variables.html"},
    {33081, "tsryinsert_menu.html"},
    {51718, "Multiplication_Operator.html"},
    {36019, "Transpose_operator.html"},
    {52308, "Using_a_Custom_Binary_Operator.htm"},
    {19349, "Negation_operator.html"},
    {51521, "Product_without_range_variables.html"},
    {51520, "Summation_without_range_variable.html"},
    {36017, "Vectorize_operator.html"},
    {52938, "While_Loops.html"},
    {50274, "Exclusive_Or_(XOR)_Operator.html"},
    {52953, "Keywords.html"},
};
static_assert(std::size(kNodeTopics) == 66);

// The name categories a function's canonical name is looked up with.
constexpr uint32_t kFunctionNameCategories = 0x47FF;
constexpr uint32_t kPlaceholderWords[] = {3840, 3842};

}  // namespace node_help

const char* help_topic_for_node_kind(uint32_t kind_word) {
  for (const node_help::NodeTopic& entry : node_help::kNodeTopics)
    if (entry.kind_word == kind_word) return entry.page;
  return nullptr;
}

void show_node_help(const tree* node, NodeHelpHost& host) {
  if (node == nullptr) {
    host.open_general_help();
    return;
  }
  if (node->is_identifier()) {
    const std::string name =
        to_english_name(node->text_or_empty(), node_help::kFunctionNameCategories);
    const auto topic = host.function_topic(name);
    if (topic && !topic->topic.empty()) {
      host.open_help_topic(topic->topic, topic->file);
      return;
    }
  }
  const uint32_t word = node->NTYPE();
  if ((word == node_help::kPlaceholderWords[0] || word == node_help::kPlaceholderWords[1]) &&
      node->parent != nullptr)
    node = node->parent;
  if (const char* page = help_topic_for_node_kind(node->NTYPE()))
    host.open_help_topic(page, "");
  else
    host.open_general_help();
}
