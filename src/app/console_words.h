#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace app {

// The words of a console line: split at blanks, tabs and carriage returns; a "double quoted" part may hold
// blanks, and inside quotes a backslash takes the next character as it is ("say \"hi\"").
std::vector<std::string> SplitConsoleLine(std::string_view line);

}  // namespace app
