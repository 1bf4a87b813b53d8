#include "engine/prefs/save_problem.h"

#include <cerrno>
#include <sqlite3.h>

namespace engine::prefs {

SaveProblem SaveProblemOf(int extendedCode, int systemErrno) {
    switch (extendedCode & 0xff) {
    case SQLITE_FULL:
        return SaveProblem::DiskFull;
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_AUTH:
        return SaveProblem::ReadOnly;
    default:
        break;
    }
    // An I/O error or a file that cannot be opened says why only through the system's errno.
    if (systemErrno == ENOSPC || systemErrno == EDQUOT) return SaveProblem::DiskFull;
    if (systemErrno == EROFS || systemErrno == EACCES || systemErrno == EPERM) return SaveProblem::ReadOnly;
    return SaveProblem::WriteError;
}

} // namespace engine::prefs
