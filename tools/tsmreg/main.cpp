#include <iostream>

#include "tsmreg/registration.h"

int main(int argc, char** argv) { return tsmreg::run(argc, argv, std::cout, std::cerr); }
