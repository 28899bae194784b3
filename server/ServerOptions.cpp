/*
 * Turns command-line arguments into a ServerOptions value and holds the usage text. Parse walks
 * the list once, taking a following element where an option needs a value, and returns options,
 * help flag and error together instead of throwing. The caller has to look at help and error
 * before using the options, since parsing goes on after a bad argument.
 */
#include "server/ServerOptions.h"

#include <charconv>
#include <cstdlib>

namespace DevBackend {

namespace {

// Accepts only a whole decimal number within low..high: "80x" leaves characters over and
// "99999999999" overflows, so both fail. On failure out keeps its former value.
bool ToInt(const std::string& text, int low, int high, int& out) {
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value < low || value > high)
        return false;
    out = value;
    return true;
}

} // namespace

ServerOptions::Parsed ServerOptions::Parse(const std::vector<std::string>& arguments) {
    Parsed parsed;
    ServerOptions& o = parsed.options;
    // Keeps the first message, so later errors cannot hide the one that came first.
    auto fail = [&parsed](std::string message) {
        if (parsed.error.empty())
            parsed.error = std::move(message);
    };
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& a = arguments[i];
        // This test guards each arguments[++i] below. An option that takes a value must also be in
        // the list of names that follows, or it would read past the end when it comes last.
        const bool hasValue = i + 1 < arguments.size();
        if (a == "--help" || a == "-h") {
            parsed.help = true;
        } else if (a == "--quiet") {
            o.quiet = true;
        } else if (!hasValue &&
                   (a == "--port" || a == "--host" || a == "--data" || a == "--config" || a == "--delay-ms" ||
                    a == "--fail-share" || a == "--hang-path" || a == "--seed")) {
            fail(a + " needs a value");
        } else if (a == "--port") {
            // The index moves on inside the condition, so the message's arguments[i] is already
            // the rejected value.
            if (!ToInt(arguments[++i], 0, 65535, o.port))
                fail("--port takes 0..65535, not " + arguments[i]);
        } else if (a == "--host") {
            o.host = arguments[++i];
        } else if (a == "--data") {
            o.dataDir = arguments[++i];
        } else if (a == "--config") {
            o.configFile = arguments[++i];
        } else if (a == "--delay-ms") {
            if (!ToInt(arguments[++i], 0, 600000, o.delayMs))
                fail("--delay-ms takes 0..600000, not " + arguments[i]);
        } else if (a == "--fail-share") {
            const std::string& text = arguments[++i];
            char* end = nullptr;
            const double share = std::strtod(text.c_str(), &end);
            // The empty text needs its own test, because strtod stops at its start, which is also
            // its end. The negated range also rejects NaN, for which both comparisons are false.
            if (text.empty() || end != text.c_str() + text.size() || !(share >= 0 && share <= 1))
                fail("--fail-share takes a number from 0 to 1, not " + text);
            else
                o.failShare = share;
        } else if (a == "--hang-path") {
            o.hangPath = arguments[++i];
            if (o.hangPath.empty() || o.hangPath.front() != '/')
                fail("--hang-path takes a path beginning with /, not " + o.hangPath);
        } else if (a == "--seed") {
            int seed = 0;
            if (!ToInt(arguments[++i], 0, 2147483647, seed))
                fail("--seed takes a non-negative integer, not " + arguments[i]);
            o.seed = static_cast<unsigned>(seed);
        } else {
            fail("unknown argument: " + a);
        }
    }
    return parsed;
}

const char* ServerOptions::Usage() {
    return "usage: merge-rally-backend [--port N] [--host ADDR] [--data DIR] [--config FILE]\n"
           "                           [--delay-ms N] [--fail-share F] [--hang-path PATH] [--seed N]\n"
           "                           [--quiet]\n"
           "  --port N          port on the host; 0 picks a free one and prints it (default 0)\n"
           "  --host ADDR       listen address (default 127.0.0.1)\n"
           "  --data DIR        folder of backend.sqlite (default: the current folder)\n"
           "  --config FILE     JSON configuration (default: the shipped data/backend/config.json)\n"
           "  --delay-ms N      hold every answer N ms\n"
           "  --fail-share F    answer a share F (0..1) of requests with HTTP 500\n"
           "  --hang-path PATH  never answer requests to PATH\n"
           "  --seed N          seed of the 500 draws (default 1)\n"
           "  --quiet           no request log\n";
}

} // namespace DevBackend
