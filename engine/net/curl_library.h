#pragma once

#include "engine/core/result.h"

#include <curl/curl.h>

namespace engine {

// libcurl, loaded the first time the game fetches something rather than at every start: with the
// thirty libraries it loads in turn it costs a start 20-40 ms of dynamic linking, and the menu needs
// none of it.
struct CurlLibrary {
    decltype(&::curl_easy_init) easy_init;
    decltype(&::curl_easy_setopt) easy_setopt;
    decltype(&::curl_easy_getinfo) easy_getinfo;
    decltype(&::curl_easy_strerror) easy_strerror;
    decltype(&::curl_easy_cleanup) easy_cleanup;
    decltype(&::curl_multi_init) multi_init;
    decltype(&::curl_multi_add_handle) multi_add_handle;
    decltype(&::curl_multi_remove_handle) multi_remove_handle;
    decltype(&::curl_multi_perform) multi_perform;
    decltype(&::curl_multi_poll) multi_poll;
    decltype(&::curl_multi_wakeup) multi_wakeup;
    decltype(&::curl_multi_info_read) multi_info_read;
    decltype(&::curl_multi_cleanup) multi_cleanup;
};

// Loads and initialises libcurl once; the failure says why where it cannot be loaded.
Result<const CurlLibrary*> LoadCurl();

} // namespace engine
