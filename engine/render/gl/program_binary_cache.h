#pragma once

#include <epoxy/gl.h>
#include <filesystem>
#include <string_view>

namespace engine::gl {

// Linked shader programs kept as the driver's own binaries (GL_ARB_get_program_binary) in a folder,
// so a later start skips compiling them. A file is named after a hash of the driver's name and
// version and of both sources; one the driver refuses (a new driver, a damaged file) is compiled
// afresh and replaced. Binaries are written on a thread of their own, atomically.
class ProgramBinaryCache {
  public:
    // The folder the binaries go to (created when needed); empty turns the cache off. Needs a
    // current context, to ask the driver whether it offers binaries at all.
    static void Use(const std::filesystem::path& folder);
    // The cached program for these sources, linked into `program`; false when there is none or the
    // driver refuses it (the caller then compiles).
    static bool Load(GLuint program, std::string_view vertex, std::string_view fragment);
    // Before linking a program that is to be saved.
    static void PrepareToSave(GLuint program);
    // Keeps the binary of the freshly linked `program`.
    static void Save(GLuint program, std::string_view vertex, std::string_view fragment);
    // Waits for the binaries still being written (the program's end does too).
    static void Finish();
    // Programs taken from the cache since Use().
    static int loaded();
};

} // namespace engine::gl
