#pragma once

#include <string>
#include <vector>

namespace engine {

// Problems found in the game's content files (missions, levels, cars, languages) as they are read.
// A reader that meets one reports it here, logs it and goes on with what it has; a run checks the list
// before it starts, so broken content ends it with a clear message instead of playing with parts
// missing.
void ReportContentProblem(const std::string& problem);
// Every problem reported so far in this process, in the order they were found.
std::vector<std::string> ContentProblems();

} // namespace engine
