#pragma once

#include <chrono>
#include <list>

#include "engine/devices.h"

/// Form posts through libcurl's multi interface. The library is not started until there is something to send.
class CurlWeb : public Web {
public:
    explicit CurlWeb(std::chrono::milliseconds timeout = std::chrono::seconds(15));
    ~CurlWeb() override;
    CurlWeb(const CurlWeb&) = delete;
    CurlWeb& operator=(const CurlWeb&) = delete;

    std::shared_ptr<const WebRequest> post(const std::string& url, const WebForm& form) override;
    void poll() override;

private:
    struct Transfer {
        void* handle;
        std::shared_ptr<WebRequest> request;
    };

    void _release(const Transfer& transfer);

    std::chrono::milliseconds _timeout;
    void* _multi = nullptr;
    std::list<Transfer> _transfers;
};
