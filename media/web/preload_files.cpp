// Start-up in a browser reads no files ahead: the page has no worker threads (they
// would need SharedArrayBuffer, so special headers from every host), and each load
// reads and decodes its own file, with the same log lines.
#include <string>
#include <vector>

#include "media/platform.h"

namespace platform {

void PreloadFiles(const std::vector<std::string>&) {}

}  // namespace platform
