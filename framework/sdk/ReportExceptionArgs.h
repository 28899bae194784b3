#pragma once
// The payload of the asynchronous REPORT_EXCEPTION event (queued by
// AnySDKReceiver::ReportException from any thread): the caught exception and a message.
// Carried by value in the event's std::any, so it lives exactly as long as the queued event.
#include <exception>
#include <string>

namespace Kestrel::Framework::SDK {

struct ReportExceptionArgs {
    std::exception_ptr e;
    std::string message;
};

} // namespace Kestrel::Framework::SDK
