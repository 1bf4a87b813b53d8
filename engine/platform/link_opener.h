#pragma once

#include "engine/core/result.h"

#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

namespace engine {

// Whether `url` is a link we hand to the desktop: an absolute URL (a scheme such as "https:" or
// "market:" followed by something), at most 2048 characters, with no blanks or control characters.
// A refusal says what is wrong.
Result<> IsOpenableLink(std::string_view url);

// Starts the desktop's link handler (xdg-open) for one link. The link is passed as a single argument
// of the handler, through posix_spawnp, so no shell ever reads it. Finished handlers are reaped
// without blocking the game.
class DesktopLinkOpener {
  public:
    explicit DesktopLinkOpener(std::string program = "xdg-open") : program_(std::move(program)) {}
    ~DesktopLinkOpener();
    DesktopLinkOpener(const DesktopLinkOpener&) = delete;
    DesktopLinkOpener& operator=(const DesktopLinkOpener&) = delete;

    Result<> Open(const std::string& url);
    void ReapFinished();
    void WaitForAll(); // blocks until every started handler has exited (tests)
    std::size_t running() const { return children_.size(); }

  private:
    std::string program_;
    std::vector<pid_t> children_;
};

} // namespace engine
