// UTILITY, the catalog maintenance program: its verbs, or its menu.
#include "utility/command_line.h"

int main(int argc, char** argv) { return utility::RunUtility(argc, argv); }
