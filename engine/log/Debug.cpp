#include "engine/log/Debug.h"

#include <cstdio>

namespace Engine {

namespace {
void Write(const char* tag, std::string_view message) {
    std::fprintf(stderr, "[%s] %.*s\n", tag, static_cast<int>(message.size()), message.data());
}
} // namespace

void Debug::Log(std::string_view message) { Write("info", message); }
void Debug::LogWarning(std::string_view message) { Write("warning", message); }
void Debug::LogError(std::string_view message) { Write("error", message); }

} // namespace Engine
