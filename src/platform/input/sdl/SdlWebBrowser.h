#pragma once
// The system browser through SDL's URL opener (no shell is involved). The
// address has been checked by openWebLink before it gets here.
#include "platform/core/WebLink.h"

namespace rh {

class SdlWebBrowser : public WebBrowser {
public:
    bool open(const std::string& url) override;
};

}  // namespace rh
