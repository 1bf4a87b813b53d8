#include "engine/prefs/save_problem.h"

#include <cerrno>
#include <sqlite3.h>

namespace engine::prefs {

SaveProblem SaveProblemOf(int extendedCode, int systemErrno) {
    switch (extendedCode & 0xff) {
    case SQLITE_FULL:
        return SaveProblem::diskFull;
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_AUTH:
        return SaveProblem::readOnly;
    default:
        break;
    }
    // An I/O error or a file that cannot be opened says why only through the system's errno.
    if (systemErrno == ENOSPC || systemErrno == EDQUOT) return SaveProblem::diskFull;
    if (systemErrno == EROFS || systemErrno == EACCES || systemErrno == EPERM) return SaveProblem::readOnly;
    return SaveProblem::writeError;
}

} // namespace engine::prefs
