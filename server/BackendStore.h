#pragma once
// The development backend's records in one SQLite file (backend.sqlite in the data folder):
// bound teams, bound accounts, and the account reports (views, 20001 failures, bans, and the
// retry summaries with their counts). Every statement is prepared with bound parameters; the
// values come from requests. Safe to use from the server's worker threads (one lock).
#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>

struct sqlite3;

namespace DevBackend {

class BackendStore {
public:
    // Report kinds as stored.
    static constexpr std::string_view KindBan = "ban";
    static constexpr std::string_view KindView = "view";
    static constexpr std::string_view Kind20001 = "20001";

    // Opens (creating) DIR/backend.sqlite; throws std::runtime_error when it cannot.
    explicit BackendStore(const std::filesystem::path& dataDir);
    ~BackendStore();
    BackendStore(const BackendStore&) = delete;
    BackendStore& operator=(const BackendStore&) = delete;

    // Teams: a new team id, and whether one exists.
    std::string BindNewTeam(int channelId);
    bool HasTeam(std::string_view team);
    int TeamCount();

    // Accounts and reports.
    void BindAccount(std::string_view account, int channelId);
    int AccountBindings(std::string_view account);
    void AddReport(std::string_view account, int channelId, std::string_view kind);
    void AddRetry(std::string_view account, int channelId, int type, int num);
    // Reports of a kind for an account, and the sum of the counts retried with a type.
    int ReportCount(std::string_view account, std::string_view kind);
    int RetrySum(std::string_view account, int type);
    int RetryRequests(std::string_view account, int type);

    const std::filesystem::path& Path() const { return m_path; }

private:
    void Exec(const char* sql);
    int QueryInt(const char* sql, std::string_view text, int number, bool withNumber);

    std::filesystem::path m_path;
    sqlite3* m_db = nullptr;
    std::mutex m_mutex;
};

} // namespace DevBackend
