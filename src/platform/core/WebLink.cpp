/*
 * Guards the way to the system browser. openWebLink first puts the text through isWebAddress, then
 * looks up the engine's WebBrowser service and hands the address over; a missing service still
 * counts as success, so callers need no special case for headless runs.
 */
#include "platform/core/WebLink.h"

#include <cctype>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace rh {

namespace {
// Only `s` is lowered, so `prefix` must be given in lower case or it can never match.
bool startsWithNoCase(std::string_view s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    return true;
}
}  // namespace

bool isWebAddress(std::string_view url) {
    std::size_t rest = 0;
    if (startsWithNoCase(url, "https://"))
        rest = 8;
    else if (startsWithNoCase(url, "http://"))
        rest = 7;
    else
        return false;
    // A host must follow the scheme.
    if (rest >= url.size() || url[rest] == '/' || url[rest] == '?' || url[rest] == '#') return false;
    for (char c : url) {
        // Without the unsigned cast, bytes of 0x80 and up would be negative where char is signed
        // and would fail the test below.
        auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == 0x7f) return false;
    }
    return true;
}

bool openWebLink(Engine& engine, const std::string& url) {
    if (!isWebAddress(url)) {
        logWarning("Refused to open '" + url + "': only http and https addresses are opened");
        return false;
    }
    WebBrowser* browser = engine.service<WebBrowser>();
    if (!browser) {
        logInfo("Open URL: " + url);
        return true;
    }
    if (!browser->open(url)) {
        logWarning("Could not open " + url);
        return false;
    }
    return true;
}

}  // namespace rh
