/*
 * Opens libcurl at run time and fills a table of its functions, which callers use instead of
 * linking to curl. The steps run in order: open the library, look up the functions, then run
 * curl's global start. The one result, success or failure, is kept for the rest of the run.
 */
#include "engine/net/curl_library.h"

#include <dlfcn.h>

namespace engine {
namespace {

constexpr const char* kLibrary = "libcurl.so.4";

// Looks functions up in the loaded library and remembers the first one it does not have.
struct Lookup {
    void* library;
    const char* missing = nullptr;

    template <class F>
    void operator()(const char* name, F& function) {
        function = reinterpret_cast<F>(::dlsym(library, name));
        if (!function && !missing) missing = name;
    }
};

Result<CurlLibrary> load() {
    // RTLD_NOW binds every symbol here, so an unresolved one is a load failure with a reason and
    // not a crash in a later call.
    void* library = ::dlopen(kLibrary, RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        const char* why = ::dlerror();
        return Fail(std::string("cannot load ") + kLibrary + ": " + (why ? why : "not found"));
    }
    CurlLibrary f{};
    decltype(&::curl_global_init) globalInit = nullptr;
    Lookup find{library};
    find("curl_global_init", globalInit);
    find("curl_easy_init", f.easy_init);
    find("curl_easy_setopt", f.easy_setopt);
    find("curl_easy_getinfo", f.easy_getinfo);
    find("curl_easy_strerror", f.easy_strerror);
    find("curl_easy_cleanup", f.easy_cleanup);
    find("curl_multi_init", f.multi_init);
    find("curl_multi_add_handle", f.multi_add_handle);
    find("curl_multi_remove_handle", f.multi_remove_handle);
    find("curl_multi_perform", f.multi_perform);
    find("curl_multi_poll", f.multi_poll);
    find("curl_multi_wakeup", f.multi_wakeup);
    find("curl_multi_info_read", f.multi_info_read);
    find("curl_multi_cleanup", f.multi_cleanup);
    // Checked before globalInit is called, because that pointer is itself null when its lookup
    // failed.
    if (find.missing) return Fail(std::string(kLibrary) + " has no " + find.missing);
    if (globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK) return Fail(std::string(kLibrary) + " cannot start");
    return f; // the library stays loaded for the rest of the run
}

} // namespace

Result<const CurlLibrary*> LoadCurl() {
    // A failure is kept too: later calls return it without trying to load again.
    static const Result<CurlLibrary> loaded = load();
    if (!loaded) return loaded.failure();
    return &*loaded;
}

} // namespace engine
