// Pinefall: Zib defends his lake from the trash the aircraft drop.
#include "media/paths.h"
#include "shell/data_folder.h"
#include "shell/shell.h"

int main(int argc, char** argv) {
  UseDataFolder(InstalledDataFolder());
  return Pinefall_Main(argc, argv);
}
