/* Elements with names and either a text or child elements. */
%require "3.2"
%define api.pure full
%define api.prefix {tsxml_}
%param {tsxml::ParseState& state}
%expect 0

%code requires {
#include "xml_parse_state.h"
struct list_node;
}

%union {
  char* text;
  xmlElement* element;
  list_node* list;
}

%code {
#include <cstdlib>
#include <new>

#include "tsxml/xml_element.h"

#define YYSTACK_USE_ALLOCA 0
#define YYINITDEPTH 200
#define YYMAXDEPTH 10000

int tsxml_lex(TSXML_STYPE* value, tsxml::ParseState& state);

static void tsxml_error(tsxml::ParseState&, const char* message) {
  const bool overflow = std::string(message).find("exhausted") != std::string::npos;
  tsxml::report(overflow ? "parser stack overflow" : "parse error");
}

// An element record that owns the texts and children it is given; null (and nothing taken:
// the parser's clean-up releases them) when memory runs out.
static xmlElement* make_element(char* name, char* text, list_node* children) {
  xmlElement* e = new (std::nothrow) xmlElement;
  if (!e) return nullptr;
  e->name = name;
  e->text = text;
  e->children = children;
  return e;
}

// Children are collected last first (left recursion keeps the stack flat however many
// siblings there are) and put in document order when their parent is made.
static list_node* reversed(list_node* list) {
  list_node* done = nullptr;
  while (list) {
    list_node* next = list->next;
    list->next = done;
    done = list;
    list = next;
  }
  return done;
}
}

%token <text> TEXT 258 START_TAG 259 END_TAG 260
%type <element> element
%type <list> elements

%destructor { std::free($$); } <text>
%destructor { delete $$; } <element>
%destructor { delete $$; } <list>

%%

document
  : element { state.result = $1; }
  ;

element
  : START_TAG END_TAG {
      if (!($$ = make_element($1, nullptr, nullptr))) YYNOMEM;
      std::free($2);
    }
  | START_TAG TEXT END_TAG {
      if (!($$ = make_element($1, $2, nullptr))) YYNOMEM;
      std::free($3);
    }
  | START_TAG elements END_TAG {
      $2 = reversed($2);
      if (!($$ = make_element($1, nullptr, $2))) YYNOMEM;
      std::free($3);
    }
  ;

elements
  : element {
      if (!($$ = new (std::nothrow) list_node)) YYNOMEM;
      $$->element = $1;
    }
  | elements element {
      if (!($$ = new (std::nothrow) list_node)) YYNOMEM;
      $$->element = $2;
      $$->next = $1;
    }
  ;

%%
