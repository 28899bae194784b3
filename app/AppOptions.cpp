#include "app/AppOptions.h"

#include "framework/sdk/simulated/SimulatedSDKPlugin.h"

#include <charconv>

namespace {
// A whole number that fits the random source's 32-bit seed, digits only.
bool ParseSeed(const std::string& text, std::uint32_t& seed) {
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos)
        return false;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seed);
    return error == std::errc() && end == text.data() + text.size();
}
} // namespace

AppOptions AppOptions::Parse(const std::vector<std::string>& arguments) {
    AppOptions options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        const bool hasValue = i + 1 < arguments.size();
        if (argument == "--save-dir" && hasValue) {
            options.saveDir = arguments[++i];
        } else if (argument == "--screenshot" && hasValue) {
            options.screenshot = arguments[++i];
        } else if (argument == "--sdk" && hasValue) {
            if (!SdkSetup::ParseMode(arguments[++i], options.sdk) && options.error.empty()) {
                options.error = "--sdk takes standalone or simulated, not " + arguments[i];
            }
        } else if (argument == "--sdk-outcome" && hasValue) {
            std::string problem;
            if (!SdkSetup::CheckAdOutcome(arguments[++i], problem) && options.error.empty())
                options.error = "--sdk-outcome " + arguments[i] + ": " + problem;
            options.sdkOutcomes.push_back(arguments[i]);
        } else if (argument == "--script" && hasValue) {
            options.script = arguments[++i];
        } else if (argument == "--dump-state" && hasValue) {
            options.dumpState = arguments[++i];
        } else if (argument == "--backend-url" && hasValue) {
            options.backendUrl = arguments[++i];
        } else if (argument == "--seed" && hasValue) {
            std::uint32_t seed = 0;
            if (ParseSeed(arguments[++i], seed))
                options.seed = seed;
            else if (options.error.empty())
                options.error = "--seed takes a whole number from 0 to 4294967295, not " + arguments[i];
        } else if (argument == "--help" || argument == "-h") {
            options.help = true;
        } else if (options.error.empty()) {
            options.error = argument == "--sdk-outcome"   ? "--sdk-outcome needs KIND=OUTCOME"
                            : argument == "--save-dir"    ? "--save-dir needs a folder"
                            : argument == "--script"      ? "--script needs a file"
                            : argument == "--dump-state"  ? "--dump-state needs a file"
                            : argument == "--backend-url" ? "--backend-url needs a URL, none or embedded"
                            : argument == "--seed"        ? "--seed needs a number"
                                                          : "unknown argument: " + argument;
        }
    }
    if (!options.dumpState.empty() && options.script.empty() && options.error.empty()) {
        options.error = "--dump-state goes with --script";
    }
    return options;
}

const char* AppOptions::Usage() {
    return "usage: merge-rally [--headless] [--frames N] [--fixed-dt S] [--lang LOCALE]\n"
           "                   [--data-dir DIR] [--save-dir DIR] [--sdk simulated|standalone]\n"
           "                   [--sdk-outcome KIND=OUTCOME]...\n"
           "                   [--screenshot PATH] [--script FILE [--dump-state FILE]]\n"
           "                   [--backend-url URL|none|embedded] [--seed N]\n";
}
