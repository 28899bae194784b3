#pragma once
// The base SDK role: the native SDK's log level, and quitting the game through it.
namespace Kestrel::Framework::Interface {

class ISDK {
public:
    virtual ~ISDK() = default;
    virtual void SetLogLevel(int minLevel) = 0;
    virtual void ExitGame() = 0;
};

} // namespace Kestrel::Framework::Interface
