#include "platform/curl_web.h"

#include <algorithm>

#include <curl/curl.h>
#include <fmt/core.h>

namespace {

constexpr std::size_t LONGEST_REPLY = 1 << 16;

/// The form encoding: a blank becomes a plus, and everything but letters, digits and `*-._` a percent escape.
std::string encode(std::string_view text) {
    std::string encoded;
    for (const char c : text) {
        const bool isPlain = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                             std::string_view("*-._").find(c) != std::string_view::npos;
        encoded += isPlain ? std::string(1, c) : c == ' ' ? "+" : fmt::format("%{:02X}", static_cast<unsigned char>(c));
    }
    return encoded;
}

std::string encode(const WebForm& form) {
    std::string body;
    for (const auto& [name, value] : form)
        body += fmt::format("{}{}={}", body.empty() ? "" : "&", encode(name), encode(value));
    return body;
}

std::size_t receive(char* data, std::size_t /*always one*/, std::size_t count, void* request) {
    std::string& text = static_cast<WebRequest*>(request)->text;
    text.append(data, std::min(count, LONGEST_REPLY - text.size()));
    return count;
}

} // namespace

CurlWeb::CurlWeb(std::chrono::milliseconds timeout) : _timeout(timeout) {}

CurlWeb::~CurlWeb() {
    for (const Transfer& transfer : _transfers)
        _release(transfer);
    if (_multi) {
        curl_multi_cleanup(_multi);
        curl_global_cleanup();
    }
}

std::shared_ptr<const WebRequest> CurlWeb::post(const std::string& url, const WebForm& form) {
    if (!_multi && curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK)
        _multi = curl_multi_init();
    CURL* handle = _multi ? curl_easy_init() : nullptr;
    if (!handle)
        return std::make_shared<WebRequest>(WebRequest{true, "the HTTP client could not start", ""});

    auto request = std::make_shared<WebRequest>();
    curl_easy_setopt(handle, CURLOPT_URL, url.c_str());
    curl_easy_setopt(handle, CURLOPT_COPYPOSTFIELDS, encode(form).c_str());
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, receive);
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, request.get());
    curl_easy_setopt(handle, CURLOPT_TIMEOUT_MS, static_cast<long>(_timeout.count()));
    curl_easy_setopt(handle, CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    // What is addressed to this machine must not leave it through a proxy.
    curl_easy_setopt(handle, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
    curl_multi_add_handle(_multi, handle);
    _transfers.push_back({handle, request});
    return request;
}

void CurlWeb::poll() {
    if (_transfers.empty())
        return;
    int remaining = 0;
    curl_multi_perform(_multi, &remaining);
    while (const CURLMsg* message = curl_multi_info_read(_multi, &remaining)) {
        const auto transfer = std::ranges::find(_transfers, message->easy_handle, &Transfer::handle);
        transfer->request->isDone = true;
        if (message->data.result != CURLE_OK)
            transfer->request->error = curl_easy_strerror(message->data.result);
        _release(*transfer);
        _transfers.erase(transfer);
    }
}

void CurlWeb::_release(const Transfer& transfer) {
    curl_multi_remove_handle(_multi, transfer.handle);
    curl_easy_cleanup(transfer.handle);
}
