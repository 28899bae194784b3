#pragma once
// Native crash capture: a fatal signal (SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL) leaves a crash
// record in the crash folder (<save>/crashes), and the next start reports each record through
// the exception report path, named "NativeCrash" plus the signal's name ("NativeCrash SIGSEGV"),
// then removes it. A record that cannot be read is renamed aside (".unreadable") so that it is
// neither lost nor read again.
//
// The handler runs on an alternate stack (a stack overflow still gets its record) and is
// async-signal-safe: everything it needs is prepared at Install - the record's file name, the
// version line, the module table (each loaded module's address range, from dl_iterate_phdr) and
// a first backtrace() call, which loads the unwinder. In the handler it only captures raw frame
// addresses, looks them up in that table, and writes preformatted text with openat(2) and
// write(2); no allocation, no locks, no dladdr. Then it restores the default action and raises
// the signal again, so the process ends as it would have (core dump included). Modules loaded
// after Install show as "?" with their absolute address. The alternate stack belongs to the
// installing thread; other threads' crashes are recorded on their own stacks.
//
// Record format (text, one field per line, ends with "end"):
//     merge-rally native crash 1
//     signal 11 SIGSEGV
//     address 0x10
//     version 0.1.0
//     time 1718000000
//     frame 0x55d0c0a1a2b3 merge-rally 0x1a2b3
//     end
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class NativeCrashCapture {
public:
    struct Frame {
        std::uintptr_t address = 0;
        std::string module; // "?" when the address lay in no module known at Install
        std::uintptr_t offset = 0;
    };
    struct Record {
        int signal = 0;
        std::string signalName; // "SIGSEGV"
        std::uintptr_t faultAddress = 0;
        std::string version;
        std::int64_t time = 0; // seconds since 1970 (UTC)
        std::vector<Frame> frames;
    };
    using Sink =
        std::function<void(std::string_view name, std::string_view reason, std::string_view stackTrace)>;

    // Installs the handlers, writing records into `folder` (made if missing). Returns false, and
    // installs nothing, when the folder cannot be made or opened. A second Install replaces the
    // first's folder and version.
    static bool Install(const std::filesystem::path& folder, std::string_view version);
    // Puts back the actions found at Install (tests).
    static void Uninstall();
    static bool IsInstalled();

    // The installed folder, else <persistent data>/crashes.
    static std::filesystem::path Folder();
    static std::filesystem::path DefaultFolder();

    // Reading.
    static std::optional<Record> ParseRecord(std::string_view text);
    static std::optional<Record> ReadRecord(const std::filesystem::path& file);
    // The report of a record.
    static std::string ReportName(const Record& record);   // "NativeCrash SIGSEGV"
    static std::string ReportReason(const Record& record); // signal, fault address, version, UTC time
    static std::string
    ReportStackTrace(const Record& record); // one "#n module+0xoffset (0xaddress)" per frame
    // Reports every record of `folder`, oldest first, and removes it; unreadable ones are renamed
    // aside. A record whose report throws stays for the next start. Returns the number reported.
    static int ReportPending(const std::filesystem::path& folder, const Sink& sink);

    // The name of a captured signal ("SIGSEGV"), or "" for another.
    static std::string_view SignalName(int signal);

    // A real invalid memory access (for --debug-crash native and tests). Does not return.
    [[noreturn]] static void CrashForTest();
};
