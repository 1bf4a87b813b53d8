/*
 * Keeps linked shader programs on disk so that a later start can skip compiling them. Use() comes
 * first: it picks the folder and records the driver, and until it succeeds the other calls do
 * nothing. For each program, Load() is tried; if it fails, the caller compiles, with
 * PrepareToSave() before linking and Save() after. Files are written by background tasks, which
 * Finish() waits for. The state is shared by the whole process and has no lock, so these calls
 * belong on the GL thread.
 */
#include "engine/render/gl/program_binary_cache.h"

#include "engine/core/log.h"
#include "engine/platform/file_write.h"
#include "engine/platform/input_file.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <future>
#include <string>
#include <vector>

namespace engine::gl {
namespace {

constexpr std::string_view kMagic = "towline-program\n";
// 16 bytes of magic, 8 of key and 4 of binary format make 28; the driver's binary follows. The
// numbers are stored in the machine's own byte order.
constexpr std::size_t kHeaderSize = kMagic.size() + sizeof(std::uint64_t) + sizeof(std::uint32_t);
// 16 MiB, applied both when saving and when reading, so an oversized file is not taken in whole.
constexpr std::size_t kMaxBinary = 16u << 20;

struct CacheState {
    std::filesystem::path folder; // empty: off
    std::string driver;           // renderer and version: a new driver makes new keys
    std::vector<std::future<Result<>>> writes;
    int loaded = 0;
};

CacheState& state() {
    static CacheState s;
    return s;
}

// Hashes the driver text and both sources, so an edited shader or an updated driver leads to
// another file name. The driver text comes from Use(), which must have run before.
std::uint64_t keyOf(std::string_view vertex, std::string_view fragment) {
    std::uint64_t hash = 1469598103934665603ull; // FNV-1a
    for (std::string_view part : {std::string_view(state().driver), vertex, fragment}) {
        for (const char c : part) {
            hash ^= std::uint8_t(c);
            hash *= 1099511628211ull;
        }
        // Without a separator, the sources "ab" and "c" would hash the same as "a" and "bc".
        hash ^= 0xff; // parts end apart
        hash *= 1099511628211ull;
    }
    return hash;
}

std::filesystem::path fileOf(std::uint64_t key) {
    char name[32];
    // Sixteen hex digits with leading zeros, so key 255 becomes 00000000000000ff.bin; those 20
    // characters and the final zero fit the 32.
    std::snprintf(name, sizeof name, "%016llx.bin", static_cast<unsigned long long>(key));
    return state().folder / name;
}

std::string glText(GLenum name) {
    // glGetString returns null on an error, and a std::string must not be built from null.
    const auto* text = reinterpret_cast<const char*>(glGetString(name));
    return text ? text : "";
}

} // namespace

void ProgramBinaryCache::Use(const std::filesystem::path& folder) {
    CacheState& s = state();
    // Cleared first, so that each early return below leaves the cache off, even if an earlier call
    // had turned it on.
    s.folder.clear();
    s.loaded = 0;
    GLint formats = 0;
    glGetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS, &formats);
    // A driver may offer no binary formats at all; nothing could be saved or loaded then.
    if (folder.empty() || formats <= 0) return;
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        Log::Warning("shaders are compiled at every start: cannot create " + folder.string() + ": " +
                     ec.message());
        return;
    }
    s.folder = folder;
    s.driver = glText(GL_VENDOR) + "\n" + glText(GL_RENDERER) + "\n" + glText(GL_VERSION);
}

bool ProgramBinaryCache::Load(GLuint program, std::string_view vertex, std::string_view fragment) {
    if (state().folder.empty()) return false;
    const std::uint64_t key = keyOf(vertex, fragment);
    const std::filesystem::path file = fileOf(key);
    const Result<std::string> read = ReadInputFile(file, kHeaderSize + kMaxBinary);
    if (!read) {
        if (!IsMissingFile(read)) Log::Debug("shader cache: " + read.error());
        return false;
    }
    const std::string& bytes = *read;
    std::uint64_t storedKey = 0;
    std::uint32_t format = 0;
    // A file with a header and nothing after it is refused as well. Past this test the two copies
    // below stay inside the data.
    if (bytes.size() <= kHeaderSize || bytes.compare(0, kMagic.size(), kMagic) != 0) {
        Log::Debug("shader cache: " + file.string() + " is not a program binary; compiling it again");
        return false;
    }
    std::memcpy(&storedKey, bytes.data() + kMagic.size(), sizeof storedKey);
    std::memcpy(&format, bytes.data() + kMagic.size() + sizeof storedKey, sizeof format);
    // The key is also kept inside the file, so one that was renamed or copied to another name is
    // not used.
    if (storedKey != key) return false;
    glProgramBinary(program, format, bytes.data() + kHeaderSize, GLsizei(bytes.size() - kHeaderSize));
    GLint linked = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    // A refused binary may raise a GL error as well. The queue is emptied so that a later check
    // does not blame an unrelated call for it.
    while (glGetError() != GL_NO_ERROR) {
    }
    if (!linked) {
        Log::Debug("shader cache: the driver refused " + file.string() + "; compiling it again");
        return false;
    }
    ++state().loaded;
    return true;
}

// Call this before linking, as the hint takes effect at the next link.
void ProgramBinaryCache::PrepareToSave(GLuint program) {
    if (!state().folder.empty()) glProgramParameteri(program, GL_PROGRAM_BINARY_RETRIEVABLE_HINT, GL_TRUE);
}

void ProgramBinaryCache::Save(GLuint program, std::string_view vertex, std::string_view fragment) {
    CacheState& s = state();
    if (s.folder.empty()) return;
    GLint length = 0;
    glGetProgramiv(program, GL_PROGRAM_BINARY_LENGTH, &length);
    if (length <= 0 || std::size_t(length) > kMaxBinary) return;
    const std::uint64_t key = keyOf(vertex, fragment);
    std::string bytes(kHeaderSize + std::size_t(length), '\0');
    GLenum format = 0;
    GLsizei written = 0;
    glGetProgramBinary(program, length, &written, &format, bytes.data() + kHeaderSize);
    if (written <= 0) return;
    // The driver may write fewer bytes than the length it announced; the unused tail must not
    // reach the file.
    bytes.resize(kHeaderSize + std::size_t(written));
    const std::uint32_t storedFormat = format;
    std::memcpy(bytes.data(), kMagic.data(), kMagic.size());
    std::memcpy(bytes.data() + kMagic.size(), &key, sizeof key);
    std::memcpy(bytes.data() + kMagic.size() + sizeof key, &storedFormat, sizeof storedFormat);
    // The binary was fetched above on the thread that owns the context, and the path is worked out
    // before the task starts, so the task touches neither GL nor the shared state. The future has
    // to be stored: one from std::async waits in its destructor, so dropping it would make Save()
    // block on the disk.
    s.writes.push_back(std::async(std::launch::async, [file = fileOf(key), bytes = std::move(bytes)] {
        return WriteFileAtomically(file, bytes);
    }));
}

void ProgramBinaryCache::Finish() {
    // get() waits for the write to end. A failed write costs only a warning, since the program
    // itself is already in use.
    for (auto& write : state().writes)
        if (const Result<> done = write.get(); !done)
            Log::Warning("shader cache: " + done.error() + " (the shader is compiled again next time)");
    // A future's get() may be called once, so the list is emptied and a second Finish() finds
    // nothing to do.
    state().writes.clear();
}

int ProgramBinaryCache::loaded() { return state().loaded; }

} // namespace engine::gl
