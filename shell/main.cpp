// Pinefall: Zib defends his lake from the trash the aircraft drop.
#include "media/paths.h"
#include "shell/data_folder.h"
#include "shell/shell.h"

#ifdef _WIN32
#include <string>
#include <vector>

#include "shell/windows_paths.h"

// A windowed program started from a shortcut, a prompt or a launcher: its files are
// beside its .exe wherever it was started from, its command line is read wide (UTF-8
// from then on), and a start-up that fails says so in a message box.
int main(int, char**) {
  std::vector<std::string> arguments = ProgramArguments();
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(&argument[0]);
  argv.push_back(nullptr);
  SetGameFolder(ProgramFolder());
  SetStartupFailureNotice(ShowStartupFailure);
  return Pinefall_Main(static_cast<int>(arguments.size()), argv.data());
}
#else
int main(int argc, char** argv) {
  UseDataFolder(InstalledDataFolder());
  return Pinefall_Main(argc, argv);
}
#endif
