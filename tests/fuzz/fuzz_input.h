#pragma once

// What the fuzz targets share: the input split into the reader it goes to (its first byte) and the
// text, and a scratch folder of the process for readers that take a file.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <unistd.h>

namespace fuzz {

struct Input {
    unsigned reader = 0;
    std::string_view text;
};

// The first byte picks one of `readers`; the rest is the text.
inline Input Split(const std::uint8_t* data, std::size_t size, unsigned readers) {
    if (size == 0) return {0, {}};
    return {data[0] % readers, std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1)};
}

// An empty folder of this process, made once.
inline const std::filesystem::path& ScratchFolder() {
    static const std::filesystem::path folder = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "towline-fuzz-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) std::abort();
        return std::filesystem::path(pattern);
    }();
    return folder;
}

// `text` written to ScratchFolder()/`name`.
inline std::filesystem::path WriteScratch(const std::string& name, std::string_view text) {
    const std::filesystem::path file = ScratchFolder() / name;
    std::ofstream(file, std::ios::binary | std::ios::trunc).write(text.data(), std::streamsize(text.size()));
    return file;
}

// Fails the run (libFuzzer keeps the input) when a reader broke its promise.
inline void Require(bool promise) {
    if (!promise) std::abort();
}

} // namespace fuzz
