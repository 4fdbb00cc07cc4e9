#pragma once

#include <chrono>
#include <list>
#include <thread>

#include "engine/devices.h"

/// Form posts through libcurl's multi interface. The library is neither loaded nor started until there is something to
/// send.
class CurlWeb : public Web {
public:
    explicit CurlWeb(std::chrono::milliseconds timeout = std::chrono::seconds(15));
    ~CurlWeb() override;
    CurlWeb(const CurlWeb&) = delete;
    CurlWeb& operator=(const CurlWeb&) = delete;

    std::shared_ptr<const WebRequest> post(const std::string& url, const WebForm& form) override;
    [[gnu::hot]] void poll() override;

    /// Loads the library on a thread of its own, so that a first post in a frame finds it loaded: loading takes about
    /// 15 ms, most of a frame.
    void loadSoon();

private:
    struct Transfer {
        void* handle;
        std::shared_ptr<WebRequest> request;
    };

    void _release(const Transfer& transfer);

    std::chrono::milliseconds _timeout;
    void* _multi = nullptr;
    std::list<Transfer> _transfers;
    std::jthread _loader; ///< What loadSoon() started, ended by the time the library is called.
};
