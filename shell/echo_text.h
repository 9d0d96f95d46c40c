// Text from a file or the command line, made safe to echo in one line on a terminal
// or in the log: a crafted name or first line must not retitle or clear the terminal,
// nor print megabytes.
#pragma once

#include <string>

constexpr size_t kEchoedCharacters = 80;  // "…" included, when cut

// Control characters (and bytes that are no UTF-8) shown escaped, "\n", "\x1b", a
// backslash as "\\"; the rest as it is, cut to kEchoedCharacters characters ending
// in "…" when longer.
std::string Echoed(const std::string& raw);
