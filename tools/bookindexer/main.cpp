#include <iostream>

#include "bookindexer/book_indexer.h"

int main(int argc, char** argv) { return bookindexer::run(argc, argv, std::cout); }
