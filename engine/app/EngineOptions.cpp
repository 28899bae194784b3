/*
 * Turns the command line into an EngineOptions value and later applies part of it to the engine.
 * Parse has no effect outside the object it returns: bad values leave the default in place and
 * record an error, and unrecognised arguments are collected. Apply then passes on the language and
 * data directory, and leaves the other options to the caller.
 */
#include "engine/app/EngineOptions.h"

#include "engine/localization/LocalizationManager.h"
#include "engine/resources/Application.h"

#include <charconv>
#include <cmath>
#include <string_view>

namespace Engine {

namespace {

// Succeeds only when the whole text is a number: "12" passes, while "12x" stops early at the x and
// fails, as does empty text.
template <typename T> bool ParseNumber(std::string_view text, T& out) {
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

} // namespace

EngineOptions EngineOptions::Parse(int argc, const char* const* argv) {
    EngineOptions options;
    // Keeps the first message only; parsing goes on, so later valid options still take effect.
    auto fail = [&options](std::string message) {
        if (options.m_Error.empty())
            options.m_Error = std::move(message);
    };
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i] ? argv[i] : "";
        const bool hasValue = i + 1 < argc && argv[i + 1] != nullptr;
        if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--frames" || arg == "--fixed-dt" || arg == "--lang" || arg == "--data-dir") {
            if (!hasValue) {
                fail(std::string(arg) + ": a value is missing");
                continue;
            }
            // Advances i past the value, so the loop does not read it again as an option.
            const std::string_view value = argv[++i];
            if (arg == "--frames") {
                int frames = 0;
                if (ParseNumber(value, frames) && frames >= 0) {
                    options.frames = frames;
                    options.framesGiven = true;
                } else
                    fail("--frames: not a whole number of at least 0: " + std::string(value));
            } else if (arg == "--fixed-dt") {
                float seconds = 0.0f;
                // std::from_chars accepts "inf" and "nan" for floats, hence the finite check
                // before the range test.
                if (ParseNumber(value, seconds) && std::isfinite(seconds) && seconds >= MinFixedDt &&
                    seconds <= MaxFixedDt)
                    options.fixedDt = seconds;
                else
                    fail("--fixed-dt: not a number of seconds from 0.001 to 1: " + std::string(value));
            } else if (arg == "--lang") {
                options.lang = std::string(value);
            } else {
                options.dataDir = std::string(value);
            }
        } else {
            options.m_Unknown.emplace_back(arg);
        }
    }
    return options;
}

void EngineOptions::Apply() const {
    if (!lang.empty())
        LocalizationManager::SetSystemLocaleOverride(lang);
    if (!dataDir.empty())
        Application::SetDataPathOverride(dataDir);
}

} // namespace Engine
