# Writes OUTPUT, the source of the program's version line: VERSION and, in a git checkout of
# SOURCE_DIR, the commit (with "+changes" when files differ from it). Rewritten only when the line
# changes, so a build without new commits compiles nothing.
set(line "${VERSION}")
find_package(Git QUIET)
if(GIT_FOUND)
  execute_process(COMMAND ${GIT_EXECUTABLE} -C ${SOURCE_DIR} rev-parse --short=10 HEAD
                  OUTPUT_VARIABLE commit OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE failed)
  if(NOT failed AND commit)
    execute_process(COMMAND ${GIT_EXECUTABLE} -C ${SOURCE_DIR} status --porcelain --untracked-files=no
                    OUTPUT_VARIABLE changes ERROR_QUIET)
    if(changes)
      set(commit "${commit}+changes")
    endif()
    set(line "${VERSION} (commit ${commit})")
  endif()
endif()
set(source "// Made by the build from the project's version and the git commit.\n#include \"app/version.h\"\n\nconst char* VersionLine() { return \"${line}\"; }\n")
if(EXISTS ${OUTPUT})
  file(READ ${OUTPUT} previous)
endif()
if(NOT previous STREQUAL source)
  file(WRITE ${OUTPUT} "${source}")
endif()
