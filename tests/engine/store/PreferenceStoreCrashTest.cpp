// Kills a writing process at random instants and checks that every commit it reported survives.
//
// The writer is prefs_crash_writer (tests/prefs_writer), restarted for every round. It reports
// each generation on a pipe only after Save returned, so whatever the parent has read was
// committed; the kill is SIGKILL, so nothing of the writer runs after it.
#include "engine/store/PreferenceStore.h"

#include "tests/engine/store/TempDirectory.h"
#include "tests/prefs_writer/CrashGenerations.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <random>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#ifndef MR_PREFS_CRASH_WRITER
#error "MR_PREFS_CRASH_WRITER (the path of prefs_crash_writer) is set by tests/prefs_writer/CMakeLists.txt"
#endif

using Engine::PreferenceStore;

namespace {

// Runs on a raw connection that leaves the WAL as it is, so that the store's own recovery at
// the next open is exercised too.
std::string IntegrityCheck(const std::filesystem::path& db) {
    sqlite3* handle = nullptr;
    if (sqlite3_open_v2(db.c_str(), &handle, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        sqlite3_close(handle);
        return "cannot open";
    }
    sqlite3_db_config(handle, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    std::string verdict;
    sqlite3_exec(
        handle, "PRAGMA integrity_check",
        [](void* out, int, char** values, char**) {
            *static_cast<std::string*>(out) += values[0] != nullptr ? values[0] : "NULL";
            return 0;
        },
        &verdict, nullptr);
    sqlite3_close(handle);
    return verdict;
}

class Writer {
public:
    Writer(const std::filesystem::path& directory, const std::string& mode) {
        int fds[2];
        if (::pipe2(fds, O_CLOEXEC) != 0) {
            ADD_FAILURE() << "pipe2: " << std::strerror(errno);
            return;
        }
        m_Read = fds[0];
        // Everything the child needs is built before fork: only exec happens in between.
        const int childFd = ::fcntl(fds[1], F_DUPFD, 100); // without O_CLOEXEC: inherited
        ::close(fds[1]);
        std::string exe = MR_PREFS_CRASH_WRITER;
        std::string dirArgument = directory.string();
        std::string fdArgument = std::to_string(childFd);
        std::string modeArgument = mode;
        char* argv[] = {exe.data(), dirArgument.data(), fdArgument.data(),
                        modeArgument.empty() ? nullptr : modeArgument.data(), nullptr};
        m_Pid = ::fork();
        if (m_Pid == 0) {
            ::execv(argv[0], argv);
            _exit(127);
        }
        ::close(childFd);
        if (m_Pid < 0) {
            ADD_FAILURE() << "fork: " << std::strerror(errno);
        }
    }
    ~Writer() {
        Kill();
        if (m_Read >= 0) {
            ::close(m_Read);
        }
    }

    // Reads reports until `count` more arrived (or the timeout); false on EOF or timeout.
    bool WaitForReports(int count, int timeoutMs) {
        const std::int64_t target = m_Reports + count;
        while (m_Reports < target) {
            pollfd waitFor{m_Read, POLLIN, 0};
            if (::poll(&waitFor, 1, timeoutMs) <= 0 || !ReadSome()) {
                return false;
            }
        }
        return true;
    }

    // SIGKILL, reap, then drain every report written before death.
    int Kill() {
        if (m_Pid <= 0) {
            return m_Status;
        }
        ::kill(m_Pid, SIGKILL);
        while (::waitpid(m_Pid, &m_Status, 0) < 0 && errno == EINTR) {
        }
        m_Pid = -1;
        while (ReadSome()) {
        }
        return m_Status;
    }

    std::int64_t LastReported() const { return m_Last; }
    std::int64_t Reports() const { return m_Reports; }

private:
    bool ReadSome() {
        std::int64_t buffer[64];
        const ssize_t got = ::read(m_Read, m_Partial + m_PartialBytes, sizeof m_Partial - m_PartialBytes);
        if (got <= 0) {
            return false;
        }
        m_PartialBytes += static_cast<std::size_t>(got);
        const std::size_t whole = m_PartialBytes / sizeof(std::int64_t);
        std::memcpy(buffer, m_Partial, whole * sizeof(std::int64_t));
        for (std::size_t i = 0; i < whole; ++i) {
            m_Last = buffer[i];
            ++m_Reports;
        }
        m_PartialBytes -= whole * sizeof(std::int64_t);
        std::memmove(m_Partial, m_Partial + whole * sizeof(std::int64_t), m_PartialBytes);
        return true;
    }

    pid_t m_Pid = -1;
    int m_Read = -1;
    int m_Status = 0;
    char m_Partial[64 * sizeof(std::int64_t)];
    std::size_t m_PartialBytes = 0;
    std::int64_t m_Last = -1;
    std::int64_t m_Reports = 0;
};

} // namespace

// The writer commits by Save, or by Commit in the background as the autosave does.
class PreferenceStoreCrashTest : public ::testing::TestWithParam<const char*> {};

TEST_P(PreferenceStoreCrashTest, EveryReportedCommitSurvivesSigkillAtRandomInstants) {
    constexpr int kKills = 60;
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);

    TestSupport::TempDirectory dir;
    const auto db = dir.Path() / PreferenceStore::kFileName;
    std::int64_t committed = 0; // highest generation known to be on disk
    std::int64_t totalReports = 0;
    int killedMidRun = 0;
    int unreportedCommits = 0; // kills that fell between a commit and its report

    for (int round = 0; round < kKills; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        std::int64_t lastReported = -1;
        {
            Writer writer(dir.Path(), GetParam());
            // Some kills land while the child is still starting or opening the store, most
            // while it commits in a loop.
            const int reportsFirst = std::uniform_int_distribution<int>(0, 4)(random);
            ASSERT_TRUE(writer.WaitForReports(reportsFirst, 20000)) << "the writer reports its commits";
            ::usleep(std::uniform_int_distribution<unsigned>(0, 3000)(random));
            const int status = writer.Kill();
            ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
                << "the writer was still running when killed (status " << status << ")";
            ++killedMidRun;
            lastReported = writer.LastReported();
            totalReports += writer.Reports();
        }
        const std::int64_t mustHave = std::max(committed, lastReported);

        if (!std::filesystem::exists(db)) {
            // Killed before the very first open created the file.
            ASSERT_EQ(mustHave, 0) << "a file exists once anything was committed";
            continue;
        }
        ASSERT_EQ(IntegrityCheck(db), "ok") << "the file passes integrity_check after the kill";

        PreferenceStore store(dir.Path());
        ASSERT_TRUE(store.IsPersistent()) << "the store reopens from its file";
        const std::int64_t onDisk = store.GetInt("gen", 0);
        EXPECT_GE(onDisk, mustHave) << "every generation reported before the kill is on disk";
        EXPECT_LE(onDisk, mustHave + 1) << "at most the one unreported commit may have completed";
        if (onDisk > 0) {
            EXPECT_EQ(CrashGenerations::Mismatch(store, onDisk), "")
                << "generation " << onDisk << " is whole, not torn";
        }
        for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
            ASSERT_EQ(entry.path().filename().string().find(".corrupt-"), std::string::npos)
                << "no file was ever found bad: " << entry.path();
        }
        unreportedCommits += onDisk == mustHave + 1 ? 1 : 0;
        committed = onDisk;
    }
    EXPECT_EQ(killedMidRun, kKills) << "every round ended with a SIGKILL";
    EXPECT_GT(totalReports, kKills) << "the writer committed many generations in all";
    RecordProperty("generations_committed", std::to_string(committed));
    RecordProperty("unreported_commits", std::to_string(unreportedCommits));
}

INSTANTIATE_TEST_SUITE_P(Commits, PreferenceStoreCrashTest, ::testing::Values("", "background"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return std::string(*info.param == '\0' ? "Save" : "BackgroundCommit");
                         });
