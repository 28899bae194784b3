#pragma once
// HTTP through the native SDK. No role of the bundle carries it and nothing implements it; it
// is kept as the plug-in contract names it.
#include <string_view>

namespace Kestrel::Framework::Interface {

class IHttpSDK {
public:
    virtual ~IHttpSDK() = default;
    virtual bool HttpGet(int id, std::string_view url) = 0;
    virtual bool HttpPost(int id, std::string_view url, std::string_view body) = 0;
};

} // namespace Kestrel::Framework::Interface
