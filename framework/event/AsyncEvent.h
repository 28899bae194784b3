#pragma once
// One event queued by the asynchronous entry of the UI event bus: its id and payload, carried
// from the producer thread to the main thread's pump. Records are pooled
// (ThreadSafePoolClass<AsyncEvent>) and cleared before reuse, so the payload is released as
// soon as the event has been delivered.
#include "framework/util/IClear.h"

#include <any>

namespace Kestrel::Framework::Event {

class AsyncEvent : public Utility::IClear {
public:
    int eventType = 0;
    std::any param;

    // Back to the state of a new record.
    void Clear() override {
        eventType = 0;
        param.reset();
    }
};

} // namespace Kestrel::Framework::Event
