#pragma once

namespace engine {

// Why the player's progress cannot be saved at the moment.
enum class SaveProblem {
    none,
    diskFull,
    readOnly,   // the file or its folder does not allow writing
    writeError, // any other failure of the disk or the file
};

namespace prefs {

// Classifies a failed SQLite call from its extended result code and the system's errno behind it.
SaveProblem SaveProblemOf(int extendedCode, int systemErrno);

} // namespace prefs
} // namespace engine
