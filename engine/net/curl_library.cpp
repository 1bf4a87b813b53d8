#include "engine/net/curl_library.h"

#include <dlfcn.h>

namespace engine {
namespace {

constexpr const char* kLibrary = "libcurl.so.4";

struct Loaded {
    CurlLibrary functions{};
    std::string error; // empty once loaded
};

template <class F>
bool find(void* library, const char* name, F& function, std::string& error) {
    function = reinterpret_cast<F>(::dlsym(library, name));
    if (!function && error.empty()) error = std::string(kLibrary) + " has no " + name;
    return function != nullptr;
}

Loaded load() {
    Loaded loaded;
    void* library = ::dlopen(kLibrary, RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        const char* why = ::dlerror();
        loaded.error = std::string("cannot load ") + kLibrary + ": " + (why ? why : "not found");
        return loaded;
    }
    CurlLibrary& f = loaded.functions;
    std::string& e = loaded.error;
    decltype(&::curl_global_init) globalInit = nullptr;
    const bool all = find(library, "curl_global_init", globalInit, e) &
                     find(library, "curl_easy_init", f.easy_init, e) &
                     find(library, "curl_easy_setopt", f.easy_setopt, e) &
                     find(library, "curl_easy_getinfo", f.easy_getinfo, e) &
                     find(library, "curl_easy_strerror", f.easy_strerror, e) &
                     find(library, "curl_easy_cleanup", f.easy_cleanup, e) &
                     find(library, "curl_multi_init", f.multi_init, e) &
                     find(library, "curl_multi_add_handle", f.multi_add_handle, e) &
                     find(library, "curl_multi_remove_handle", f.multi_remove_handle, e) &
                     find(library, "curl_multi_perform", f.multi_perform, e) &
                     find(library, "curl_multi_poll", f.multi_poll, e) &
                     find(library, "curl_multi_wakeup", f.multi_wakeup, e) &
                     find(library, "curl_multi_info_read", f.multi_info_read, e) &
                     find(library, "curl_multi_cleanup", f.multi_cleanup, e);
    if (all && globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK) e = std::string(kLibrary) + " cannot start";
    return loaded; // the library stays loaded for the rest of the run
}

} // namespace

const CurlLibrary* LoadCurl(std::string& error) {
    static const Loaded loaded = load();
    error = loaded.error;
    return loaded.error.empty() ? &loaded.functions : nullptr;
}

} // namespace engine
