#pragma once
// Opening a web address in the system browser. Only http and https
// addresses with a host are handed on; anything else (file:, javascript:,
// a bare path, an address carrying spaces or control characters) is
// refused with a warning. The window layer installs a WebBrowser service;
// without one (headless runs, tests) the address is logged instead.
#include <string>
#include <string_view>

namespace rh {

class Engine;

class WebBrowser {
public:
    virtual ~WebBrowser() = default;
    // Opens an address already checked by openWebLink. False when it failed.
    virtual bool open(const std::string& url) = 0;
};

// True for "http://host..." and "https://host..." (scheme in any case) with
// no whitespace or control characters.
bool isWebAddress(std::string_view url);

// Checks the address and opens it (or logs it when no browser is installed).
// True when it was handed on or logged.
bool openWebLink(Engine& engine, const std::string& url);

}  // namespace rh
