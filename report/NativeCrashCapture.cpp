/*
 * Records a fatal signal as a small text file and turns such files into reports at a later start.
 * Install fills one global state with the folder descriptor, file name, version line and module
 * table; the signal handler reads that state, writes the record and lets the signal end the
 * process. ReportPending later sorts the files, parses them strictly and passes name, reason and
 * stack text to a sink, deleting a file after the sink returns. Writer and parser share the line
 * format and must change together.
 */
#include "report/NativeCrashCapture.h"

#include "engine/log/Debug.h"
#include "engine/platform/AppPaths.h"

#include <fcntl.h>
#include <link.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>
#include <execinfo.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <sstream>

namespace {

// Install stores the action it replaces for kSignals[i] in previous[i], and Uninstall puts it back
// by the same index, so both loops rely on this order. A signal added here also needs its name in
// SignalNameText, or ParseRecord refuses its records.
constexpr int kSignals[] = {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL};
constexpr int kSignalCount = sizeof kSignals / sizeof kSignals[0];
constexpr int kMaxModules = 512;
constexpr int kMaxFrames = 64;
constexpr std::size_t kModuleNameSize = 96;
constexpr std::size_t kAltStackSize = 128 * 1024;
// First line of a record, compared exactly by ParseRecord. After a change to it, records left by
// an earlier build are put aside as unreadable.
constexpr const char* kMagic = "merge-rally native crash 1";
constexpr const char* kExtension = ".crash";

struct Module {
    std::uintptr_t begin; // the address range of its loaded segments
    std::uintptr_t end;
    std::uintptr_t base; // load bias: offsets count from here, as a symbolizer reads them
    char name[kModuleNameSize];
};

// Everything the handler reads, prepared at Install; plain static storage.
struct CrashState {
    // Kept open from Install on, so the handler can create the file relative to it without
    // building a path; -1 means no folder is open.
    int folderFd = -1;
    char fileName[64] = {};
    char versionLine[128] = {};
    Module modules[kMaxModules] = {};
    int moduleCount = 0;
    struct sigaction previous[kSignalCount] = {};
    void* altStack = nullptr;
    bool installed = false;
    std::filesystem::path folder;
};

CrashState g_State;
// 0 lets the next crash write its record; the handler sets 1 on entry and 2 once it has written or
// waited. Install sets it back to 0.
std::atomic<int> g_Handling{0};

// ---- async-signal-safe text -----------------------------------------------------------------

class SignalWriter {
public:
    explicit SignalWriter(int fd) : m_Fd(fd) {}
    ~SignalWriter() { Flush(); }
    void Text(const char* text) {
        while (*text != '\0')
            Char(*text++);
    }
    // Digits come out lowest first, so they are collected and then printed backwards: 42 is stored
    // as '2', '4'. The do-while gives 0 one digit, and 24 places hold the 20 digits of the largest
    // 64-bit value.
    void Decimal(std::uint64_t value) {
        char digits[24];
        int n = 0;
        do {
            digits[n++] = static_cast<char>('0' + value % 10);
            value /= 10;
        } while (value != 0);
        while (n > 0)
            Char(digits[--n]);
    }
    void Hex(std::uint64_t value) {
        Text("0x");
        char digits[20];
        int n = 0;
        do {
            digits[n++] = "0123456789abcdef"[value & 0xF];
            value >>= 4;
        } while (value != 0);
        while (n > 0)
            Char(digits[--n]);
    }
    void Char(char c) {
        if (m_Used == sizeof m_Buffer)
            Flush();
        m_Buffer[m_Used++] = c;
    }
    // Continues after a partial write and repeats one interrupted by a signal. On another error
    // the rest is dropped, as the buffer is emptied either way, so a full disk cannot make the
    // handler loop.
    void Flush() {
        std::size_t done = 0;
        while (done < m_Used) {
            const ssize_t n = ::write(m_Fd, m_Buffer + done, m_Used - done);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                break;
            done += static_cast<std::size_t>(n);
        }
        m_Used = 0;
    }

private:
    int m_Fd;
    char m_Buffer[512];
    std::size_t m_Used = 0;
};

const char* SignalNameText(int signal) {
    switch (signal) {
    case SIGSEGV:
        return "SIGSEGV";
    case SIGABRT:
        return "SIGABRT";
    case SIGBUS:
        return "SIGBUS";
    case SIGFPE:
        return "SIGFPE";
    case SIGILL:
        return "SIGILL";
    }
    return "";
}

const Module* ModuleOf(std::uintptr_t address) {
    for (int i = 0; i < g_State.moduleCount; ++i)
        if (address >= g_State.modules[i].begin && address < g_State.modules[i].end)
            return &g_State.modules[i];
    return nullptr;
}

void WriteRecord(int signal, const siginfo_t* info) {
    void* frames[kMaxFrames];
    const int count = backtrace(frames, kMaxFrames);
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    const int fd =
        ::openat(g_State.folderFd, g_State.fileName, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        return;
    {
        // This block ends before fsync and close, so the writer's destructor flushes its last
        // bytes while the descriptor is still open.
        SignalWriter out(fd);
        out.Text(kMagic);
        out.Text("\nsignal ");
        out.Decimal(static_cast<std::uint64_t>(signal));
        out.Char(' ');
        out.Text(SignalNameText(signal));
        out.Text("\naddress ");
        out.Hex(info != nullptr ? reinterpret_cast<std::uintptr_t>(info->si_addr) : 0);
        out.Char('\n');
        out.Text(g_State.versionLine);
        out.Text("time ");
        out.Decimal(static_cast<std::uint64_t>(now.tv_sec));
        out.Char('\n');
        for (int i = 0; i < count; ++i) {
            const auto address = reinterpret_cast<std::uintptr_t>(frames[i]);
            const Module* module = ModuleOf(address);
            out.Text("frame ");
            out.Hex(address);
            out.Char(' ');
            out.Text(module != nullptr ? module->name : "?");
            out.Char(' ');
            // The offset is counted from the load bias: 0x55d0c0a1a2b3 in a module with base
            // 0x55d0c0a00000 gives 0x1a2b3, which stays the same wherever the module is loaded.
            out.Hex(module != nullptr ? address - module->base : address);
            out.Char('\n');
        }
        // Written last, so a record cut short lacks this line and ParseRecord rejects it.
        out.Text("end\n");
    }
    ::fsync(fd);
    ::close(fd);
}

void OnFatalSignal(int signal, siginfo_t* info, void*) {
    const int errnoBefore = errno;
    // Only the thread that finds 0 writes: the file name is shared, and a second writer would
    // truncate the first one's record.
    if (g_Handling.exchange(1) == 0) {
        WriteRecord(signal, info);
    } else {
        // Another thread is writing its record: give it a moment before the process goes.
        timespec pause{0, 50 * 1000 * 1000};
        // At most 20 pauses of 50 ms, about one second, so a writer that hangs does not hold this
        // thread for ever.
        for (int i = 0; i < 20 && g_Handling.load() == 1; ++i)
            nanosleep(&pause, nullptr);
    }
    g_Handling.store(2);
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    // The default action has to be in place before raise, or this same handler would run again.
    sigaction(signal, &fallback, nullptr);
    errno = errnoBefore;
    // Delivered with the default action once this handler returns (the signal is blocked in it).
    raise(signal);
}

// ---- install-time tables --------------------------------------------------------------------

void CopyName(char (&to)[kModuleNameSize], std::string_view path) {
    // Keeps the last path part, cut to 95 characters plus the terminator. Blanks become '_'
    // because ParseRecord splits a frame line at spaces and accepts exactly four words.
    const auto slash = path.find_last_of('/');
    std::string_view base = slash == std::string_view::npos ? path : path.substr(slash + 1);
    if (base.empty())
        base = "?";
    const std::size_t n = std::min(base.size(), kModuleNameSize - 1);
    for (std::size_t i = 0; i < n; ++i)
        to[i] = (base[i] == ' ' || base[i] == '\n' || base[i] == '\t') ? '_' : base[i];
    to[n] = '\0';
}

std::string ExecutablePath() {
    char path[4096];
    const ssize_t n = ::readlink("/proc/self/exe", path, sizeof path - 1);
    return n > 0 ? std::string(path, static_cast<std::size_t>(n)) : std::string("?");
}

// Called by dl_iterate_phdr once per loaded module; a non-zero result stops the walk, which
// happens when the table is full. A module without loadable segments takes no slot.
int AddModule(dl_phdr_info* info, std::size_t, void*) {
    if (g_State.moduleCount >= kMaxModules)
        return 1;
    std::uintptr_t low = UINTPTR_MAX;
    std::uintptr_t high = 0;
    for (int i = 0; i < info->dlpi_phnum; ++i) {
        const ElfW(Phdr)& header = info->dlpi_phdr[i];
        if (header.p_type != PT_LOAD)
            continue;
        // Segment addresses are relative to the load bias, added below. Segments at 0x0-0x1000 and
        // 0x3000-0x5000 give the single range 0x0-0x5000, gap included.
        low = std::min<std::uintptr_t>(low, header.p_vaddr);
        high = std::max<std::uintptr_t>(high, header.p_vaddr + header.p_memsz);
    }
    if (high == 0)
        return 0;
    Module& module = g_State.modules[g_State.moduleCount++];
    module.begin = info->dlpi_addr + low;
    module.end = info->dlpi_addr + high;
    const char* name = info->dlpi_name;
    if (name == nullptr || *name == '\0') {
        // The first entry is the program itself, which the loader leaves unnamed.
        CopyName(module.name, g_State.moduleCount == 1 ? ExecutablePath() : std::string("?"));
    } else {
        CopyName(module.name, name);
    }
    module.base = info->dlpi_addr;
    return 0;
}

std::string TimeText(std::int64_t seconds) {
    const std::time_t t = static_cast<std::time_t>(seconds);
    std::tm utc{};
    gmtime_r(&t, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

std::string HexText(std::uintptr_t value) {
    char text[24];
    const auto [end, error] = std::to_chars(text, text + sizeof text, value, 16);
    (void)error;
    return "0x" + std::string(text, end);
}

// from_chars does not accept the 0x prefix, so it is checked and removed first. The whole rest
// must be digits that fit: "0x", "0x1g" and values too large all fail.
bool ParseHex(std::string_view text, std::uintptr_t& value) {
    if (text.substr(0, 2) != "0x" || text.size() == 2)
        return false;
    text.remove_prefix(2);
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
    return error == std::errc() && end == text.data() + text.size();
}

template <typename T> bool ParseDecimal(std::string_view text, T& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return !text.empty() && error == std::errc() && end == text.data() + text.size();
}

std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t at = 0;
    while (at < line.size()) {
        const std::size_t space = line.find(' ', at);
        const std::size_t end = space == std::string_view::npos ? line.size() : space;
        if (end > at)
            words.push_back(line.substr(at, end - at));
        at = end + 1;
    }
    return words;
}

} // namespace

bool NativeCrashCapture::Install(const std::filesystem::path& folder, std::string_view version) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    // Opened before the shared state changes, so a failed Install leaves an earlier one working.
    const int folderFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd < 0) {
        Engine::Debug::LogWarning("native crash capture is off: cannot open " + folder.string());
        return false;
    }
    if (g_State.folderFd >= 0)
        ::close(g_State.folderFd);
    g_State.folderFd = folderFd;
    g_State.folder = folder;

    // Zero-padded start time first, so that file names sort oldest first.
    std::snprintf(g_State.fileName, sizeof g_State.fileName, "%012lld-%d%s",
                  static_cast<long long>(std::time(nullptr)), static_cast<int>(::getpid()), kExtension);
    // Ten bytes are kept for "version ", the line feed and the terminator, so 118 characters of
    // the version fit. A line feed inside it would start a line of its own and break the record
    // format, hence the replacement.
    std::string versionText(version.substr(0, sizeof g_State.versionLine - 10));
    std::replace(versionText.begin(), versionText.end(), '\n', ' ');
    std::snprintf(g_State.versionLine, sizeof g_State.versionLine, "version %s\n", versionText.c_str());

    g_State.moduleCount = 0;
    dl_iterate_phdr(&AddModule, nullptr);

    // The first backtrace() loads the unwinder (and allocates); never let that happen in the handler.
    void* warm[4];
    backtrace(warm, 4);

    // Allocated once and kept through Uninstall, since it stays registered as this thread's
    // alternate stack. Without memory for it, Install still goes on and the handler runs on the
    // normal stack.
    if (g_State.altStack == nullptr) {
        g_State.altStack = std::malloc(kAltStackSize);
        if (g_State.altStack != nullptr) {
            stack_t stack{};
            stack.ss_sp = g_State.altStack;
            stack.ss_size = kAltStackSize;
            if (sigaltstack(&stack, nullptr) != 0)
                Engine::Debug::LogWarning("native crash capture: no alternate signal stack");
        }
    }

    // Skipped on a repeated Install: previous would otherwise receive OnFatalSignal itself, and
    // Uninstall would put that back instead of the original action.
    if (!g_State.installed) {
        struct sigaction action {};
        action.sa_sigaction = &OnFatalSignal;
        action.sa_flags = SA_SIGINFO | SA_ONSTACK;
        sigemptyset(&action.sa_mask);
        for (int i = 0; i < kSignalCount; ++i)
            sigaction(kSignals[i], &action, &g_State.previous[i]);
        g_State.installed = true;
    }
    g_Handling.store(0);
    return true;
}

void NativeCrashCapture::Uninstall() {
    if (!g_State.installed)
        return;
    // The actions go back first, so that a signal arriving from here on does not reach the handler
    // with its folder closed.
    for (int i = 0; i < kSignalCount; ++i)
        sigaction(kSignals[i], &g_State.previous[i], nullptr);
    g_State.installed = false;
    if (g_State.folderFd >= 0)
        ::close(g_State.folderFd);
    g_State.folderFd = -1;
    g_State.folder.clear();
}

bool NativeCrashCapture::IsInstalled() {
    return g_State.installed;
}

std::filesystem::path NativeCrashCapture::DefaultFolder() {
    return Engine::AppPaths::PersistentDataPath() / "crashes";
}

std::filesystem::path NativeCrashCapture::Folder() {
    return g_State.installed ? g_State.folder : DefaultFolder();
}

std::string_view NativeCrashCapture::SignalName(int signal) {
    return SignalNameText(signal);
}

// Takes the fields in any order but each at most once, except frames, which keep their order. An
// unknown line, a repeated field, a number that does not parse or an empty line rejects the whole
// record.
std::optional<NativeCrashCapture::Record> NativeCrashCapture::ParseRecord(std::string_view text) {
    std::vector<std::string_view> lines;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = std::min(text.find('\n', at), text.size());
        lines.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    // WriteRecord produces at least six lines: magic, signal, address, version, time and end, with
    // no frame.
    if (lines.size() < 6 || lines.front() != kMagic || lines.back() != "end")
        return std::nullopt;
    Record record;
    bool haveSignal = false, haveVersion = false, haveTime = false, haveAddress = false;
    for (std::size_t i = 1; i + 1 < lines.size(); ++i) {
        const std::string_view line = lines[i];
        const std::vector<std::string_view> words = Words(line);
        if (words.empty())
            return std::nullopt;
        if (words[0] == "signal" && words.size() == 3 && !haveSignal) {
            // Number and name must agree: "signal 11 SIGSEGV" passes and "signal 11 SIGBUS" does
            // not. A signal outside the captured set has an empty name, which no word can equal.
            if (!ParseDecimal(words[1], record.signal) || SignalName(record.signal) != words[2])
                return std::nullopt;
            record.signalName = std::string(words[2]);
            haveSignal = true;
        } else if (words[0] == "address" && words.size() == 2 && !haveAddress) {
            if (!ParseHex(words[1], record.faultAddress))
                return std::nullopt;
            haveAddress = true;
        } else if (words[0] == "version" && !haveVersion) {
            // Cut after the 8 characters of "version " rather than taken from words, so spaces
            // inside the version survive; the min keeps a line without any version text in range.
            record.version = std::string(line.substr(std::min<std::size_t>(line.size(), 8)));
            haveVersion = true;
        } else if (words[0] == "time" && words.size() == 2 && !haveTime) {
            if (!ParseDecimal(words[1], record.time))
                return std::nullopt;
            haveTime = true;
        } else if (words[0] == "frame" && words.size() == 4) {
            Frame frame;
            frame.module = std::string(words[2]);
            if (!ParseHex(words[1], frame.address) || !ParseHex(words[3], frame.offset))
                return std::nullopt;
            record.frames.push_back(std::move(frame));
        } else {
            return std::nullopt;
        }
    }
    if (!haveSignal || !haveVersion || !haveTime)
        return std::nullopt;
    return record;
}

std::optional<NativeCrashCapture::Record> NativeCrashCapture::ReadRecord(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return ParseRecord(text.str());
}

std::string NativeCrashCapture::ReportName(const Record& record) {
    return "NativeCrash " + record.signalName;
}

std::string NativeCrashCapture::ReportReason(const Record& record) {
    return "signal " + std::to_string(record.signal) + " (" + record.signalName + ") at " +
           HexText(record.faultAddress) + ", version " + record.version + ", " + TimeText(record.time);
}

// A line reads "#0 app+0x1a2b3 (0x55d0c0a1a2b3)". For a frame written with module "?" both numbers
// are the same.
std::string NativeCrashCapture::ReportStackTrace(const Record& record) {
    std::string text;
    for (std::size_t i = 0; i < record.frames.size(); ++i) {
        const Frame& frame = record.frames[i];
        text += "#" + std::to_string(i) + " " + frame.module + "+" + HexText(frame.offset) + " (" +
                HexText(frame.address) + ")\n";
    }
    return text;
}

int NativeCrashCapture::ReportPending(const std::filesystem::path& folder, const Sink& sink) {
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error))
        return 0;
    // The paths are collected before the loop below, because it renames and removes entries of the
    // same folder.
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        if (entry.is_regular_file(error) && entry.path().extension() == kExtension)
            files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    int reported = 0;
    for (const auto& file : files) {
        // This run's own record name is not in use yet, but never report a file being written.
        if (g_State.installed && file.filename() == g_State.fileName)
            continue;
        const std::optional<Record> record = ReadRecord(file);
        if (!record) {
            std::filesystem::path aside = file;
            // The added suffix changes the extension from .crash, so the scan above passes over
            // the file at the next start.
            aside += ".unreadable";
            std::filesystem::rename(file, aside, error);
            Engine::Debug::LogWarning("unreadable crash record put aside: " + aside.filename().string());
            continue;
        }
        try {
            sink(ReportName(*record), ReportReason(*record), ReportStackTrace(*record));
        } catch (const std::exception& e) {
            Engine::Debug::LogWarning(std::string("crash record kept for the next start: ") + e.what());
            continue;
        }
        // Removed only after the sink has returned: if the process dies while reporting, the
        // record is still there next time.
        std::filesystem::remove(file, error);
        ++reported;
    }
    return reported;
}

void NativeCrashCapture::CrashForTest() {
    // An address the compiler cannot see is null, so this is a real fault, not a trap it inserted.
    static volatile std::uintptr_t address = 16;
    *reinterpret_cast<volatile int*>(address) = 1;
    // Reached only if the store did not fault; abort raises SIGABRT, another captured signal, and
    // keeps the promise not to return.
    std::abort();
}
