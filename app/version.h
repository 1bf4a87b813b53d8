#pragma once

// The program's version, e.g. "1.0.0 (commit 1a2b3c4d5e)"; the commit is there in builds from git.
const char* VersionLine();

// The id desktops know the game by: its launcher, icon, metainfo and window class.
inline constexpr const char* kDesktopId = "com.towline.transport";
