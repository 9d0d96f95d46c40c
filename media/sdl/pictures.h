// What the picture loader tells beyond its log lines.
#pragma once

#include <string>

namespace sdl {

// Why the last picture that failed to load was refused (the decoder's words); empty
// after a load that succeeded. The log keeps its one line per failed load.
const std::string& LastPictureRefusal();

}  // namespace sdl
