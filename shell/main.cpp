// Pinefall: Zib defends his lake from the trash the aircraft drop.
#include "shell/shell.h"

int main() { return Pinefall_Main(); }
