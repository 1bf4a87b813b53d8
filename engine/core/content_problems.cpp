/*
 * Keeps one process-wide list of content problems behind a mutex: reporting logs the text and then
 * appends it, reading returns the whole list.
 */
#include "engine/core/content_problems.h"

#include "engine/core/log.h"

#include <mutex>

namespace engine {
namespace {

struct Problems {
    std::mutex mutex;
    std::vector<std::string> list;
};

Problems& problems() {
    static Problems p;
    return p;
}

} // namespace

void ReportContentProblem(const std::string& problem) {
    Log::Error(problem);
    Problems& p = problems();
    std::lock_guard lock(p.mutex);
    p.list.push_back(problem);
}

std::vector<std::string> ContentProblems() {
    Problems& p = problems();
    // The copy is made under the lock, so later reports cannot change what the caller holds.
    std::lock_guard lock(p.mutex);
    return p.list;
}

} // namespace engine
