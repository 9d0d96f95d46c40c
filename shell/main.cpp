// Pinefall: Zib defends his lake from the trash the aircraft drop.
#include "shell/shell.h"

int main(int argc, char** argv) { return Pinefall_Main(argc, argv); }
