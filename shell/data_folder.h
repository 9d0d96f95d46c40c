// Where an installed game reads its pictures, sounds and font. Installed, the program
// stands alone in libexec/pinefall and its data in share/pinefall; the build names the
// one from the other, so an install moved whole (or under DESTDIR) still finds it.
#pragma once

#include <string>

// The installed data folder, found from the program's own place; empty when there is
// none there (the build's staged game, a zip: the files beside the working directory).
std::string InstalledDataFolder();
