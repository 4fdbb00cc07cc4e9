/*
 * Posts forms over HTTP and lets the replies arrive while the game runs on. post() sets up one
 * transfer and returns a request that the caller can watch, poll() moves all open transfers on and
 * marks the requests that have ended, and the destructor drops the rest. Transfers advance only
 * inside poll(), so it has to be called again and again. Calls into libcurl go through the table
 * of functions that curl() looks up at run time.
 */
#include "platform/curl_web.h"

#include <algorithm>
#include <optional>
#include <type_traits>

#include <curl/curl.h>
#include <dlfcn.h>
#include <fmt/core.h>

namespace {

// The bytes of a reply that are kept, 65536; receive() drops the rest.
constexpr std::size_t LONGEST_REPLY = 1 << 16;

/// The functions of libcurl that the game calls. Linked, the library and the two dozen that it loads would cost each
/// launch about 10 ms before its first frame, for a form that is posted after it: they are loaded for the first post.
struct Curl {
    decltype(&curl_global_init) globalInit;
    decltype(&curl_global_cleanup) globalCleanup;
    decltype(&curl_multi_init) multiInit;
    decltype(&curl_multi_cleanup) multiCleanup;
    decltype(&curl_multi_add_handle) multiAddHandle;
    decltype(&curl_multi_remove_handle) multiRemoveHandle;
    decltype(&curl_multi_perform) multiPerform;
    decltype(&curl_multi_info_read) multiInfoRead;
    decltype(&curl_easy_init) easyInit;
    decltype(&curl_easy_setopt) easySetopt;
    decltype(&curl_easy_cleanup) easyCleanup;
    decltype(&curl_easy_strerror) easyStrerror;
};

/// libcurl, loaded at the first call for the rest of the run; null where it can't be had.
const Curl* curl() {
    // A local static is initialised once, and other threads wait for it: a post() during
    // loadSoon()'s loading blocks until that is over instead of loading again. A failure is kept
    // as well, so later calls get null without another attempt.
    static const std::optional<Curl> library = []() -> std::optional<Curl> {
        // The handle stays open, since the functions found through it are valid only while the
        // library is loaded.
        void* const handle = dlopen("libcurl.so.4", RTLD_LAZY | RTLD_LOCAL);
        Curl functions{};
        const auto find = [handle](auto& function, const char* name) {
            function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(dlsym(handle, name));
            return function != nullptr;
        };
        // One missing function gives up the whole table, so callers need to check only the table's
        // pointer.
        const bool isWhole =
            handle && find(functions.globalInit, "curl_global_init") &&
            find(functions.globalCleanup, "curl_global_cleanup") && find(functions.multiInit, "curl_multi_init") &&
            find(functions.multiCleanup, "curl_multi_cleanup") &&
            find(functions.multiAddHandle, "curl_multi_add_handle") &&
            find(functions.multiRemoveHandle, "curl_multi_remove_handle") &&
            find(functions.multiPerform, "curl_multi_perform") &&
            find(functions.multiInfoRead, "curl_multi_info_read") && find(functions.easyInit, "curl_easy_init") &&
            find(functions.easySetopt, "curl_easy_setopt") && find(functions.easyCleanup, "curl_easy_cleanup") &&
            find(functions.easyStrerror, "curl_easy_strerror");
        return isWhole ? std::optional(functions) : std::nullopt;
    }();
    return library ? &*library : nullptr;
}

/// The form encoding: a blank becomes a plus, and everything but letters, digits and `*-._` a percent escape.
std::string encode(std::string_view text) {
    std::string encoded;
    for (const char c : text) {
        const bool isPlain = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                             std::string_view("*-._").find(c) != std::string_view::npos;
        // "50% ok" becomes "50%25+ok". The cast keeps bytes above 127 from being formatted as
        // negative numbers where char is signed.
        encoded += isPlain ? std::string(1, c) : c == ' ' ? "+" : fmt::format("%{:02X}", static_cast<unsigned char>(c));
    }
    return encoded;
}

// Names and values are encoded before they are joined, so a separator inside one can't split it: a
// = "1&2" and b = "" give "a=1%262&b=".
std::string encode(const WebForm& form) {
    std::string body;
    for (const auto& [name, value] : form)
        body += fmt::format("{}{}={}", body.empty() ? "" : "&", encode(name), encode(value));
    return body;
}

// Returns the full count even where less was kept, because libcurl takes any other number for a
// write error and fails the transfer. With 65,000 bytes held, a block of 1,000 adds 536.
std::size_t receive(char* data, std::size_t /*always one*/, std::size_t count, void* request) {
    std::string& text = static_cast<WebRequest*>(request)->text;
    text.append(data, std::min(count, LONGEST_REPLY - text.size()));
    return count;
}

} // namespace

CurlWeb::CurlWeb(std::chrono::milliseconds timeout) : _timeout(timeout) {}

void CurlWeb::loadSoon() {
    // A thread that has finished stays joinable until it is joined, so repeated calls start no
    // second one.
    if (!_loader.joinable())
        _loader = std::jthread([] { curl(); });
}

CurlWeb::~CurlWeb() {
    for (const Transfer& transfer : _transfers)
        _release(transfer);
    // The transfers must have left the multi handle before it goes, and the global cleanup comes
    // last.
    if (_multi) {
        curl()->multiCleanup(_multi);
        curl()->globalCleanup();
    }
}

std::shared_ptr<const WebRequest> CurlWeb::post(const std::string& url, const WebForm& form) {
    const Curl* const library = curl();
    // Started by the first post and then kept. Where starting fails, `_multi` stays null and the
    // next post tries again.
    if (!_multi && library && library->globalInit(CURL_GLOBAL_DEFAULT) == CURLE_OK)
        _multi = library->multiInit();
    CURL* handle = _multi ? library->easyInit() : nullptr;
    if (!handle)
        return std::make_shared<WebRequest>(WebRequest{true, "the HTTP client could not start", ""});

    auto request = std::make_shared<WebRequest>();
    library->easySetopt(handle, CURLOPT_URL, url.c_str());
    // libcurl copies the body, which is needed as the encoded string is gone after this statement.
    library->easySetopt(handle, CURLOPT_COPYPOSTFIELDS, encode(form).c_str());
    library->easySetopt(handle, CURLOPT_WRITEFUNCTION, receive);
    // A bare pointer: the copy in `_transfers` keeps the request alive until its handle is
    // released, even if the caller lets go of it.
    library->easySetopt(handle, CURLOPT_WRITEDATA, request.get());
    library->easySetopt(handle, CURLOPT_TIMEOUT_MS, static_cast<long>(_timeout.count()));
    // A status of 400 or above counts as a failure, so poll() reports it as an error.
    library->easySetopt(handle, CURLOPT_FAILONERROR, 1L);
    library->easySetopt(handle, CURLOPT_NOSIGNAL, 1L);
    // What is addressed to this machine must not leave it through a proxy.
    library->easySetopt(handle, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
    library->multiAddHandle(_multi, handle);
    _transfers.push_back({handle, request});
    return request;
}

void CurlWeb::poll() {
    if (_transfers.empty())
        return;
    int remaining = 0;
    curl()->multiPerform(_multi, &remaining);
    while (const CURLMsg* message = curl()->multiInfoRead(_multi, &remaining)) {
        // Each handle in the multi handle has its entry in `_transfers`, so this finds one.
        const auto transfer = std::ranges::find(_transfers, message->easy_handle, &Transfer::handle);
        transfer->request->isDone = true;
        if (message->data.result != CURLE_OK)
            transfer->request->error = curl()->easyStrerror(message->data.result);
        // Releasing the handle invalidates `message`, so its result is read before this.
        _release(*transfer);
        _transfers.erase(transfer);
    }
}

void CurlWeb::_release(const Transfer& transfer) {
    curl()->multiRemoveHandle(_multi, transfer.handle);
    curl()->easyCleanup(transfer.handle);
}
