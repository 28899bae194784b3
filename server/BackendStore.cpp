/*
 * Stores the backend's rows in SQLite and answers counts and sums over them. The constructor opens
 * one connection and creates missing tables; after that, each method that touches a table takes
 * m_mutex, prepares a Statement, binds values by position and steps it. Totals are computed from
 * the rows at each request, so nothing has to be kept in step with the database. A failed prepare
 * or step leaves as std::runtime_error.
 */
#include "server/BackendStore.h"

#include <sqlite3.h>

#include <chrono>
#include <stdexcept>

namespace DevBackend {

namespace {

// A prepared statement that finalises itself.
class Statement {
public:
    // A failed prepare leaves m_stmt null, so nothing leaks although a throwing constructor never
    // reaches the destructor.
    Statement(sqlite3* db, const char* sql) : m_db(db) {
        if (sqlite3_prepare_v2(db, sql, -1, &m_stmt, nullptr) != SQLITE_OK)
            throw std::runtime_error(std::string("backend store: ") + sqlite3_errmsg(db));
    }
    ~Statement() { sqlite3_finalize(m_stmt); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // SQLITE_TRANSIENT makes SQLite copy the text during the call, so the view may end before
    // Step. The length is passed because a string_view need not end in a zero byte.
    void Bind(int index, std::string_view text) {
        sqlite3_bind_text(m_stmt, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    }
    void Bind(int index, long long value) { sqlite3_bind_int64(m_stmt, index, value); }
    // True means a row is ready for Int; false means the statement has finished, the normal result
    // of an INSERT or UPDATE.
    bool Step() {
        const int rc = sqlite3_step(m_stmt);
        if (rc == SQLITE_ROW)
            return true;
        if (rc == SQLITE_DONE)
            return false;
        throw std::runtime_error(std::string("backend store: ") + sqlite3_errmsg(m_db));
    }
    long long Int(int column) { return sqlite3_column_int64(m_stmt, column); }

private:
    sqlite3* m_db;
    sqlite3_stmt* m_stmt = nullptr;
};

long long NowSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

} // namespace

BackendStore::BackendStore(const std::filesystem::path& dataDir) {
    std::error_code ignored;
    // An empty dataDir means the current folder. A failed creation is not reported here: opening
    // the file below fails then, and that error names the path.
    if (!dataDir.empty())
        std::filesystem::create_directories(dataDir, ignored);
    m_path = dataDir / "backend.sqlite";
    // NOMUTEX turns off SQLite's own locking of the connection, so m_mutex must be held around its
    // use once threads share the store.
    if (sqlite3_open_v2(m_path.c_str(), &m_db,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK) {
        const std::string error = m_db ? sqlite3_errmsg(m_db) : "out of memory";
        sqlite3_close(m_db);
        m_db = nullptr;
        throw std::runtime_error(m_path.string() + ": " + error);
    }
    // Waits up to 2000 ms for another connection's lock; set before the first Exec so that the
    // set-up is covered too.
    sqlite3_busy_timeout(m_db, 2000);
    Exec("PRAGMA journal_mode=WAL");
    Exec("CREATE TABLE IF NOT EXISTS teams (id INTEGER PRIMARY KEY AUTOINCREMENT, team TEXT UNIQUE, "
         "channel INTEGER NOT NULL, created INTEGER NOT NULL)");
    Exec("CREATE TABLE IF NOT EXISTS account_bindings (id INTEGER PRIMARY KEY AUTOINCREMENT, account TEXT "
         "NOT NULL, "
         "channel INTEGER NOT NULL, created INTEGER NOT NULL)");
    Exec("CREATE TABLE IF NOT EXISTS reports (id INTEGER PRIMARY KEY AUTOINCREMENT, account TEXT NOT NULL, "
         "channel INTEGER NOT NULL, kind TEXT NOT NULL, created INTEGER NOT NULL)");
    Exec("CREATE TABLE IF NOT EXISTS retries (id INTEGER PRIMARY KEY AUTOINCREMENT, account TEXT NOT NULL, "
         "channel INTEGER NOT NULL, type INTEGER NOT NULL, num INTEGER NOT NULL, created INTEGER NOT NULL)");
}

BackendStore::~BackendStore() {
    sqlite3_close(m_db);
}

void BackendStore::Exec(const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(m_db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        const std::string message = error ? error : "unknown error";
        sqlite3_free(error);
        throw std::runtime_error(m_path.string() + ": " + message);
    }
}

// The name is built from the row id, so the row goes in first with a NULL team, which UNIQUE
// allows repeatedly; id 7 then becomes "team-7". The lock spans all three steps because
// sqlite3_last_insert_rowid reports the connection's latest insert, whichever thread made it.
std::string BackendStore::BindNewTeam(int channelId) {
    std::lock_guard lock(m_mutex);
    {
        Statement insert(m_db, "INSERT INTO teams (team, channel, created) VALUES (NULL, ?1, ?2)");
        insert.Bind(1, channelId);
        insert.Bind(2, NowSeconds());
        insert.Step();
    }
    const long long id = sqlite3_last_insert_rowid(m_db);
    const std::string team = "team-" + std::to_string(id);
    Statement name(m_db, "UPDATE teams SET team = ?1 WHERE id = ?2");
    name.Bind(1, team);
    name.Bind(2, id);
    name.Step();
    return team;
}

bool BackendStore::HasTeam(std::string_view team) {
    return QueryInt("SELECT COUNT(*) FROM teams WHERE team = ?1", team, 0, false) > 0;
}

int BackendStore::TeamCount() {
    std::lock_guard lock(m_mutex);
    Statement count(m_db, "SELECT COUNT(*) FROM teams");
    return count.Step() ? static_cast<int>(count.Int(0)) : 0;
}

// Rows are only appended: binding one account twice makes AccountBindings return 2.
void BackendStore::BindAccount(std::string_view account, int channelId) {
    std::lock_guard lock(m_mutex);
    Statement insert(m_db, "INSERT INTO account_bindings (account, channel, created) VALUES (?1, ?2, ?3)");
    insert.Bind(1, account);
    insert.Bind(2, channelId);
    insert.Bind(3, NowSeconds());
    insert.Step();
}

int BackendStore::AccountBindings(std::string_view account) {
    return QueryInt("SELECT COUNT(*) FROM account_bindings WHERE account = ?1", account, 0, false);
}

void BackendStore::AddReport(std::string_view account, int channelId, std::string_view kind) {
    std::lock_guard lock(m_mutex);
    Statement insert(m_db, "INSERT INTO reports (account, channel, kind, created) VALUES (?1, ?2, ?3, ?4)");
    insert.Bind(1, account);
    insert.Bind(2, channelId);
    insert.Bind(3, kind);
    insert.Bind(4, NowSeconds());
    insert.Step();
}

void BackendStore::AddRetry(std::string_view account, int channelId, int type, int num) {
    std::lock_guard lock(m_mutex);
    Statement insert(
        m_db, "INSERT INTO retries (account, channel, type, num, created) VALUES (?1, ?2, ?3, ?4, ?5)");
    insert.Bind(1, account);
    insert.Bind(2, channelId);
    insert.Bind(3, type);
    insert.Bind(4, num);
    insert.Bind(5, NowSeconds());
    insert.Step();
}

int BackendStore::ReportCount(std::string_view account, std::string_view kind) {
    std::lock_guard lock(m_mutex);
    Statement count(m_db, "SELECT COUNT(*) FROM reports WHERE account = ?1 AND kind = ?2");
    count.Bind(1, account);
    count.Bind(2, kind);
    return count.Step() ? static_cast<int>(count.Int(0)) : 0;
}

// SUM over no rows is NULL, which COALESCE turns into 0. Two retries with counts 2 and 3 give 5
// here but 2 in RetryRequests.
int BackendStore::RetrySum(std::string_view account, int type) {
    return QueryInt("SELECT COALESCE(SUM(num), 0) FROM retries WHERE account = ?1 AND type = ?2", account,
                    type, true);
}

int BackendStore::RetryRequests(std::string_view account, int type) {
    return QueryInt("SELECT COUNT(*) FROM retries WHERE account = ?1 AND type = ?2", account, type, true);
}

// Takes the lock itself, so a caller must not already hold m_mutex, which is not recursive. The
// SQL must contain ?2 exactly when withNumber is true.
int BackendStore::QueryInt(const char* sql, std::string_view text, int number, bool withNumber) {
    std::lock_guard lock(m_mutex);
    Statement query(m_db, sql);
    query.Bind(1, text);
    if (withNumber)
        query.Bind(2, number);
    return query.Step() ? static_cast<int>(query.Int(0)) : 0;
}

} // namespace DevBackend
