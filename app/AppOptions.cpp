#include "app/AppOptions.h"

AppOptions AppOptions::Parse(const std::vector<std::string>& arguments) {
    AppOptions options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        const bool hasValue = i + 1 < arguments.size();
        if (argument == "--save-dir" && hasValue) {
            options.saveDir = arguments[++i];
            // An empty folder name would quietly mean the player's real save.
            if (options.saveDir.empty() && options.error.empty())
                options.error = "--save-dir needs a folder, not an empty name";
        } else if (argument == "--screenshot" && hasValue) {
            options.screenshot = arguments[++i];
        } else if (argument == "--sdk" && hasValue) {
            if (!SdkSetup::ParseMode(arguments[++i], options.sdk) && options.error.empty()) {
                options.error = "--sdk takes standalone or simulated, not " + arguments[i];
            }
        } else if (argument == "--script" && hasValue) {
            options.script = arguments[++i];
        } else if (argument == "--dump-state" && hasValue) {
            options.dumpState = arguments[++i];
        } else if (argument == "--help" || argument == "-h") {
            options.help = true;
        } else if (options.error.empty()) {
            options.error = argument == "--save-dir"     ? "--save-dir needs a folder"
                            : argument == "--script"     ? "--script needs a file"
                            : argument == "--dump-state" ? "--dump-state needs a file"
                            : argument == "--screenshot" ? "--screenshot needs a file"
                            : argument == "--sdk"        ? "--sdk needs a mode: standalone or simulated"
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
           "                   [--data-dir DIR] [--save-dir DIR] [--sdk standalone|simulated]\n"
           "                   [--screenshot PATH] [--script FILE [--dump-state FILE]]\n";
}
