/*
 * Reads the argument list from left to right into an AppOptions value, then checks the options
 * that need each other. Bad input never stops the pass: the first problem is kept in `error` and
 * later ones are dropped, so a caller must look at `error` before it uses the other fields, which
 * may hold refused values. Ad modes, ad outcomes and permission answers are judged by SdkSetup,
 * define switches by DefineConfigMgr; the rest is checked here.
 */
#include "app/AppOptions.h"

#include "framework/sdk/simulated/SimulatedSDKPlugin.h"
#include "framework/setting/DefineConfigMgr.h"

#include <charconv>

#include <charconv>

namespace {
// A whole number that fits the random source's 32-bit seed, digits only.
bool ParseSeed(const std::string& text, std::uint32_t& seed) {
    // Refuses signs, spaces and prefixes as well as empty text: "-1", "+5" and "0x10" all end
    // here.
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos)
        return false;
    // A number above 32 bits, such as 4294967296, comes back as an out-of-range error and leaves
    // `seed` as it was.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seed);
    return error == std::errc() && end == text.data() + text.size();
}
} // namespace

// Each branch that takes a value moves `i` past it, so the value is not read again as an option.
AppOptions AppOptions::Parse(const std::vector<std::string>& arguments) {
    AppOptions options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // False for the last argument. An option that needs a value then misses its own branch and
        // falls through to the final one, which words the "needs" message.
        const bool hasValue = i + 1 < arguments.size();
        if (argument == "--save-dir" && hasValue) {
            // The next argument is taken whatever it looks like: "--save-dir --help" makes
            // "--help" the folder and shows no help.
            options.saveDir = arguments[++i];
            // An empty folder name would quietly mean the player's real save.
            if (options.saveDir.empty() && options.error.empty())
                options.error = "--save-dir needs a folder, not an empty name";
        } else if (argument == "--screenshot" && hasValue) {
            options.screenshot = arguments[++i];
        } else if (argument == "--sdk" && hasValue) {
            // The value is consumed in the left operand so that this happens even when an error is
            // already kept. With the operands swapped, the skipped value would be parsed as an
            // option of its own.
            if (!SdkSetup::ParseMode(arguments[++i], options.sdk) && options.error.empty()) {
                options.error = "--sdk takes standalone or simulated, not " + arguments[i];
            }
        } else if (argument == "--sdk-outcome" && hasValue) {
            std::string problem;
            if (!SdkSetup::CheckAdOutcome(arguments[++i], problem) && options.error.empty())
                options.error = "--sdk-outcome " + arguments[i] + ": " + problem;
            // Added even when refused, so the list holds only checked texts as long as `error` is
            // empty.
            options.sdkOutcomes.push_back(arguments[i]);
        } else if (argument == "--script" && hasValue) {
            options.script = arguments[++i];
        } else if (argument == "--dump-state" && hasValue) {
            options.dumpState = arguments[++i];
        } else if (argument == "--backend-url" && hasValue) {
            options.backendUrl = arguments[++i];
        } else if (argument == "--debug-crash" && hasValue) {
            options.debugCrash = arguments[++i];
            // The text is stored before it is checked; an unknown kind stays in the field beside
            // the error.
            if (options.debugCrash != "native" && options.debugCrash != "exception" &&
                options.error.empty()) {
                options.error = "--debug-crash takes native or exception, not " + options.debugCrash;
            }
        } else if (argument == "--backend-timeout" && hasValue) {
            const std::string& text = arguments[++i];
            double seconds = 0;
            // Parsing stops at the first character that does not fit, so "5s" gives 5 with `end`
            // before the "s" and is refused by the comparison below.
            const auto [end, problem] = std::from_chars(text.data(), text.data() + text.size(), seconds);
            // `!(seconds > 0)` also refuses "nan", which from_chars accepts as a number; `seconds
            // <= 0` would be false for it and let it through.
            if ((problem != std::errc() || end != text.data() + text.size() || !(seconds > 0)) &&
                options.error.empty())
                options.error = "--backend-timeout takes a number of seconds above 0, not " + text;
            options.backendTimeout = seconds;
        } else if (argument == "--from-start") {
            options.fromStart = true;
        } else if (argument == "--skip-tutorial") {
            options.skipTutorial = true;
        } else if (argument == "--define" && hasValue) {
            const std::string& text = arguments[++i];
            // The first '=' splits, so a key never contains one: "SupportOfflineVersion=true"
            // gives that key and the text "true".
            const std::size_t split = text.find('=');
            // Empty both for a missing '=' and for a word that is no boolean. The missing '=' must
            // be tested first: npos + 1 wraps round to 0, and the whole text would be parsed as
            // the value.
            const std::optional<bool> value = split == std::string::npos
                                                  ? std::nullopt
                                                  : Kestrel::Framework::Setting::DefineConfigMgr::ParseBool(
                                                        std::string_view(text).substr(split + 1));
            if ((split == std::string::npos || split == 0 || !value) && options.error.empty())
                options.error = "--define takes KEY=true or KEY=false, not " + text;
            else if (value)
                options.defines.emplace_back(text.substr(0, split), *value);
        } else if (argument == "--permission" && hasValue) {
            options.permission = arguments[++i];
            if (!SdkSetup::CheckPermissionAnswer(options.permission) && options.error.empty())
                options.error = "--permission takes grant, deny or deny-forever, not " + options.permission;
        } else if (argument == "--seed" && hasValue) {
            std::uint32_t seed = 0;
            // `options.seed` is set only for a good number, so an empty optional still means that
            // no seed was given.
            if (ParseSeed(arguments[++i], seed))
                options.seed = seed;
            else if (options.error.empty())
                options.error = "--seed takes a whole number from 0 to 4294967295, not " + arguments[i];
        } else if (argument == "--help" || argument == "-h") {
            // Does not end the pass: arguments after it are still read and may still set `error`.
            options.help = true;
        } else if (options.error.empty()) {
            // Reached by an unknown argument and by a known option that came last without its
            // value. A new option with a value needs a line here too, or leaving the value out
            // would be reported as an unknown argument.
            options.error = argument == "--sdk-outcome"       ? "--sdk-outcome needs KIND=OUTCOME"
                            : argument == "--save-dir"        ? "--save-dir needs a folder"
                            : argument == "--script"          ? "--script needs a file"
                            : argument == "--dump-state"      ? "--dump-state needs a file"
                            : argument == "--backend-url"     ? "--backend-url needs a URL, none or embedded"
                            : argument == "--backend-timeout" ? "--backend-timeout needs a number of seconds"
                            : argument == "--define"          ? "--define needs KEY=VALUE"
                            : argument == "--permission"  ? "--permission needs grant, deny or deny-forever"
                            : argument == "--debug-crash" ? "--debug-crash needs native or exception"
                            : argument == "--screenshot"  ? "--screenshot needs a file"
                            : argument == "--sdk"         ? "--sdk needs a mode: standalone or simulated"
                            : argument == "--seed"        ? "--seed needs a number"
                                                          : "unknown argument: " + argument;
        }
    }
    // Checked after the loop because --script may come later in the list than the options that
    // depend on it. An empty script name counts as no script.
    if (!options.dumpState.empty() && options.script.empty() && options.error.empty()) {
        options.error = "--dump-state goes with --script";
    }
    if (options.fromStart && options.script.empty() && options.error.empty()) {
        options.error = "--from-start goes with --script";
    }
    return options;
}

const char* AppOptions::Usage() {
    // The options from --headless to --data-dir have no branch in Parse; passed to it they would
    // be unknown arguments, so they must be taken out beforehand.
    return "usage: merge-rally [--headless] [--frames N] [--fixed-dt S] [--lang LOCALE]\n"
           "                   [--data-dir DIR] [--save-dir DIR] [--sdk simulated|standalone]\n"
           "                   [--sdk-outcome KIND=OUTCOME]...\n"
           "                   [--screenshot PATH] [--script FILE [--dump-state FILE] [--from-start]]\n"
           "                   [--backend-url URL|none|embedded] [--backend-timeout S]\n"
           "                   [--define KEY=VALUE]... [--permission grant|deny|deny-forever]\n"
           "                   [--debug-crash native|exception] [--seed N] [--skip-tutorial]\n";
}
