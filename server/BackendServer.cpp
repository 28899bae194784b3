/*
 * Runs the development HTTP server: a listening thread accepts connections and a pool of workers
 * answers them. Each request first passes ApplyFaults, which records it and may hold, delay or
 * fail it; if it gets through, the route's handler checks the parameters, consults the
 * configuration and the store, and writes JSON. One mutex covers the request record, the fault
 * settings other than the delay, and the stop flag, with a condition variable to wake waiting
 * workers. Start must bind before the port and base URL mean anything, and Stop must wake the
 * waiting workers before it joins the thread.
 */
#include "server/BackendServer.h"

#include <httplib.h>

#include <charconv>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <stdexcept>

namespace DevBackend {

namespace {

using ojson = nlohmann::ordered_json;

constexpr const char* kJson = "application/json; charset=utf-8";

// Gives 0 to 15 for a hex digit of either case and -1 for other characters, which DecodeComponent
// uses as its validity test.
int HexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Decodes one name or value of a query: "a%2Fb+c" becomes "a/b c", as 2F is 2 * 16 + 15 = 47, the
// slash. A percent sign without two hex digits after it is copied literally, so "%zz" and a
// trailing "%4" survive unchanged.
std::string DecodeComponent(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '+') {
            out.push_back(' ');
        } else if (text[i] == '%' && i + 2 < text.size() + 0 && HexValue(text[i + 1]) >= 0 &&
                   HexValue(text[i + 2]) >= 0) {
            out.push_back(static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2])));
            // Skips the two digits; the loop's own increment steps past the percent sign.
            i += 2;
        } else {
            out.push_back(text[i]);
        }
    }
    return out;
}

// Keeps the order and the repeats of the parameters, for the record of requests.
// "/x?a=1&&b=x%20y&c" gives (a, "1"), (b, "x y"), (c, ""): the empty piece is dropped and a name
// without "=" gets an empty value. Splitting comes before decoding, so an encoded "&" or "=" stays
// inside its value.
std::vector<std::pair<std::string, std::string>> ParseQuery(std::string_view target) {
    std::vector<std::pair<std::string, std::string>> params;
    const auto q = target.find('?');
    if (q == std::string_view::npos)
        return params;
    std::string_view query = target.substr(q + 1);
    while (!query.empty()) {
        const auto amp = query.find('&');
        const std::string_view pair = query.substr(0, amp);
        if (!pair.empty()) {
            // Only the first "=" separates, so "a=b=c" is a with the value "b=c".
            const auto eq = pair.find('=');
            params.emplace_back(DecodeComponent(pair.substr(0, eq)),
                                eq == std::string_view::npos ? std::string()
                                                             : DecodeComponent(pair.substr(eq + 1)));
        }
        // Needed to end the loop: npos + 1 wraps to 0, so the line below would remove nothing and
        // the last pair would repeat forever.
        if (amp == std::string_view::npos)
            break;
        query.remove_prefix(amp + 1);
    }
    return params;
}

void Reply(httplib::Response& res, int status, const ojson& body) {
    res.status = status;
    res.set_content(body.dump(), kJson);
}

// Shared form of the parameter errors. Callers must return after it, since a later Reply would
// overwrite the status and body.
void BadRequest(httplib::Response& res, const std::string& message) {
    Reply(res, 400, ojson{{"code", -1}, {"msg", message}});
}

// An integer parameter; false (and a 400 reply) when missing, repeated or not an integer.
bool IntParam(const httplib::Request& req, httplib::Response& res, const char* key, int& out) {
    if (req.get_param_value_count(key) != 1) {
        BadRequest(res, std::string("need exactly one ") + key);
        return false;
    }
    const std::string value = req.get_param_value(key);
    const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), out);
    // Demands that the whole value is a number that fits an int: "7" passes, while "", "7x" and
    // "99999999999" get a 400. On failure out may already hold the leading digits, so callers use
    // it only after true.
    if (value.empty() || ec != std::errc() || end != value.data() + value.size()) {
        BadRequest(res, std::string(key) + " is not an integer");
        return false;
    }
    return true;
}

// Like IntParam, but accepts any text, the empty string included; only a missing or repeated
// parameter is refused.
bool TextParam(const httplib::Request& req, httplib::Response& res, const char* key, std::string& out) {
    if (req.get_param_value_count(key) != 1) {
        BadRequest(res, std::string("need exactly one ") + key);
        return false;
    }
    out = req.get_param_value(key);
    return true;
}

} // namespace

// An absent parameter and one sent empty both give ""; ParamCount tells them apart.
std::string BackendServer::Received::Param(std::string_view key) const {
    for (const auto& [k, v] : params) {
        if (k == key)
            return v;
    }
    return {};
}

std::size_t BackendServer::Received::ParamCount(std::string_view key) const {
    std::size_t count = 0;
    for (const auto& [k, v] : params)
        count += k == key ? 1 : 0;
    return count;
}

// Passes options by copy, not by move: the order in which the two arguments are evaluated is
// unspecified, and a move could empty configFile before Load reads it.
BackendServer::BackendServer(ServerOptions options)
    : BackendServer(options, BackendConfig::Load(options.configFile)) {}

// The initializers read m_options, not the parameter, which has been moved from by then. This
// relies on m_options being declared before the members built from it.
BackendServer::BackendServer(ServerOptions options, BackendConfig config)
    : m_options(std::move(options)), m_config(std::move(config)), m_store(m_options.dataDir),
      m_server(std::make_unique<httplib::Server>()), m_delayMs(m_options.delayMs),
      m_failShare(m_options.failShare), m_hangPath(m_options.hangPath), m_random(m_options.seed) {
    // Held requests each keep a worker; leave room for the others.
    m_server->new_task_queue = [] { return new httplib::ThreadPool(16); };
    // One request per connection: an idle kept-alive connection would hold Stop for seconds.
    m_server->set_keep_alive_max_count(1);
    Route();
}

// Joins the listening thread before the members go, since the handlers running under it use the
// store, the configuration and the mutex through this.
BackendServer::~BackendServer() {
    Stop();
}

void BackendServer::SetFailShare(double share) {
    std::lock_guard lock(m_mutex);
    // Clamps to 0..1, so -0.5 becomes 0 and 3 becomes 1.
    m_failShare = share < 0 ? 0 : share > 1 ? 1 : share;
}

// An empty path turns holding off. Requests already held stay held, because their wait ends only
// on the stop flag.
void BackendServer::SetHangPath(std::string path) {
    std::lock_guard lock(m_mutex);
    m_hangPath = std::move(path);
}

std::string BackendServer::BaseUrl() const {
    return "http://" + (m_options.host == "0.0.0.0" ? std::string("127.0.0.1") : m_options.host) + ":" +
           std::to_string(m_port);
}

void BackendServer::Start() {
    if (m_running)
        return;
    // Port 0 lets the system pick a free port, which Port() then reports. Binding happens on the
    // caller's thread so that a failure can be thrown from here.
    if (m_options.port == 0) {
        m_port = m_server->bind_to_any_port(m_options.host);
    } else {
        m_port = m_server->bind_to_port(m_options.host, m_options.port) ? m_options.port : -1;
    }
    if (m_port <= 0)
        throw std::runtime_error("merge-rally-backend: cannot listen on " + m_options.host + ":" +
                                 std::to_string(m_options.port));
    {
        std::lock_guard lock(m_mutex);
        // An earlier Stop leaves the flag set; without the reset, held and delayed requests would
        // end at once with 503.
        m_stopping = false;
    }
    m_running = true;
    m_thread = std::thread([this] { m_server->listen_after_bind(); });
    // The socket listens already; wait for the accept loop so that Stop never races it.
    for (int i = 0; i < 5000 && !m_server->is_running(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    Log("merge-rally-backend listening on " + BaseUrl() + " (data " + m_store.Path().string() + ")");
}

void BackendServer::Stop() {
    // The exchange lets one caller do the shutdown; further calls, and a Stop without a successful
    // Start, return here.
    if (!m_running.exchange(false))
        return;
    {
        std::lock_guard lock(m_mutex);
        // Set under the mutex so that a worker cannot test the flag, miss the change and then
        // sleep through the notification.
        m_stopping = true;
    }
    // Must come before the join: the thread waits for its workers, and a held one returns only
    // once woken.
    m_release.notify_all();
    m_server->stop();
    if (m_thread.joinable())
        m_thread.join();
}

void BackendServer::Wait() {
    if (m_thread.joinable())
        m_thread.join();
}

// Hands out a copy taken under the lock, so the caller can walk it while further requests arrive.
std::vector<BackendServer::Received> BackendServer::Requests() const {
    std::lock_guard lock(m_mutex);
    return m_received;
}

std::size_t BackendServer::RequestCount() const {
    std::lock_guard lock(m_mutex);
    return m_received.size();
}

std::size_t BackendServer::HeldCount() const {
    std::lock_guard lock(m_mutex);
    return m_held;
}

// Called from several workers at once, without m_mutex. Quiet wins over a log callback, and the
// callback wins over stdout.
void BackendServer::Log(std::string_view line) {
    if (m_options.quiet)
        return;
    if (m_options.log) {
        m_options.log(line);
        return;
    }
    std::string text(line);
    text.push_back('\n');
    // Text and newline go out in a single call so that lines from different workers do not mix.
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fflush(stdout);
}

// Runs on the worker before routing; true means the response is final and no handler runs. The
// order is record, hold, delay, fail, so a request is in the record even when it is never answered
// properly, and a held one is not delayed or failed as well.
bool BackendServer::ApplyFaults(const httplib::Request& req, httplib::Response& res) {
    std::unique_lock lock(m_mutex);
    Received received;
    received.path = req.path;
    received.target = req.target;
    received.params = ParseQuery(req.target);
    m_received.push_back(std::move(received));

    if (!m_hangPath.empty() && req.path == m_hangPath) {
        ++m_held;
        // Releases the mutex while logging, as a log callback that asks for RequestCount or
        // HeldCount would otherwise deadlock. A Stop in this gap is not lost: the wait below tests
        // the flag before it sleeps.
        lock.unlock();
        Log("GET " + req.target + " -> held (this path never answers)");
        lock.lock();
        // Waiting gives up the mutex, so other requests proceed, but the worker thread stays
        // occupied until Stop.
        m_release.wait(lock, [this] { return m_stopping; });
        --m_held;
        res.status = 503;
        return true;
    }
    const int delay = m_delayMs.load();
    if (delay > 0) {
        // Waits on the condition variable instead of sleeping so that Stop can cut the delay
        // short; true means stopping, false that the delay has run out.
        if (m_release.wait_for(lock, std::chrono::milliseconds(delay), [this] { return m_stopping; })) {
            res.status = 503;
            return true;
        }
    }
    // A share of 0.25 fails about one request in four. The generator is not thread-safe and is
    // drawn from under the mutex; with a share of 0 no number is drawn, so the seeded sequence
    // does not advance.
    if (m_failShare > 0 && std::uniform_real_distribution<double>(0.0, 1.0)(m_random) < m_failShare) {
        Reply(res, 500, ojson{{"code", -500}, {"msg", "injected server error"}});
        return true;
    }
    return false;
}

void BackendServer::Route() {
    // Being ahead of the routes, this sees requests for unknown paths too, so they are recorded
    // and subject to the faults like the others.
    m_server->set_pre_routing_handler([this](const httplib::Request& req, httplib::Response& res) {
        return ApplyFaults(req, res) ? httplib::Server::HandlerResponse::Handled
                                     : httplib::Server::HandlerResponse::Unhandled;
    });
    m_server->Get(std::string(UpdatePath), [this](const auto& req, auto& res) { HandleUpdate(req, res); });
    m_server->Get(std::string(TeamPath), [this](const auto& req, auto& res) { HandleTeam(req, res); });
    m_server->Get(std::string(AccountPath), [this](const auto& req, auto& res) { HandleAccount(req, res); });
    m_server->set_logger([this](const httplib::Request& req, const httplib::Response& res) {
        Log(req.method + " " + req.target + " -> " + std::to_string(res.status));
    });
    m_server->set_error_handler([](const httplib::Request&, httplib::Response& res) {
        // Replies that already have a body, such as a parameter error or the injected 500, keep
        // it; only bare error statuses are filled in.
        if (res.body.empty())
            Reply(res, res.status, ojson{{"code", -1}, {"msg", "no such endpoint"}});
    });
}

void BackendServer::HandleUpdate(const httplib::Request& req, httplib::Response& res) {
    int v = 0;
    int channelId = 0;
    // The || stops at the first bad parameter, so only one error reply is written.
    if (!IntParam(req, res, "v", v) || !IntParam(req, res, "channelId", channelId))
        return;
    ojson body = ojson::object();
    // The record's field order, whatever the configuration's order.
    static const char* const fields[] = {"id",
                                         "sutype",
                                         "must",
                                         "app",
                                         "notice",
                                         "invitationCode",
                                         "realnameAuth",
                                         "adEnable",
                                         "approvalVersion",
                                         "version",
                                         "reuseVersion",
                                         "channel",
                                         "bannerInterval",
                                         "bannerIntervalOffline",
                                         "jumpURL",
                                         "restartApp",
                                         "code",
                                         "msg"};
    // Every listed field appears in the reply, as null when the configuration lacks it. Two are
    // computed: the invitation record is looked up from its code, and code is 0 only if v equals
    // the configured version, so with version 12 both 11 and 13 give 1.
    for (const char* field : fields) {
        const std::string key = field;
        if (key == "invitationCode")
            body[key] = m_config.Invitation(m_config.updateInvitation);
        else if (key == "code")
            body[key] = v != m_config.dataVersion ? 1 : 0;
        else if (auto it = m_config.update.find(key); it != m_config.update.end())
            body[key] = *it;
        else
            body[key] = nullptr;
    }
    Reply(res, 200, body);
}

void BackendServer::HandleTeam(const httplib::Request& req, httplib::Response& res) {
    int action = 0;
    int channelId = 0;
    if (!IntParam(req, res, "action", action) || !IntParam(req, res, "channelId", channelId))
        return;
    auto teamRecord = [this, channelId](const std::string& team) {
        ojson record = ojson::object();
        // The id is what follows the first "-": "7-15" gives "15". Without a dash, npos + 1 wraps
        // to 0 and the whole text is the id.
        record["id"] = team.substr(team.find('-') + 1);
        // The channel is the one in this request, even for a known team.
        record["channel"] = std::to_string(channelId);
        record["team"] = team;
        record["invitationCode"] = m_config.Invitation(m_config.teamInvitation);
        record["remark"] = m_config.teamRemark;
        record["realnameAuth"] = m_config.teamRealnameAuth;
        record["adEnable"] = m_config.teamAdEnable;
        return record;
    };
    if (action == 2) {
        const std::string team = m_store.BindNewTeam(channelId);
        Reply(res, 200, ojson{{"code", 0}, {"team", teamRecord(team)}});
    } else if (action == 3) {
        std::string teamId;
        if (!TextParam(req, res, "teamId", teamId))
            return;
        if (m_store.HasTeam(teamId)) {
            Reply(res, 200, ojson{{"code", 0}, {"team", teamRecord(teamId)}});
        } else {
            // An unknown id is not stored; the client gets a newly bound team, and code 2 tells it
            // to take that one in place of its own.
            const std::string team = m_store.BindNewTeam(channelId);
            Reply(res, 200, ojson{{"code", 2}, {"team", teamRecord(team)}});
        }
    } else {
        BadRequest(res, "unknown team action " + std::to_string(action));
    }
}

void BackendServer::HandleAccount(const httplib::Request& req, httplib::Response& res) {
    int action = 0;
    int channelId = 0;
    std::string name;
    if (!IntParam(req, res, "action", action) || !TextParam(req, res, "account", name) ||
        !IntParam(req, res, "channelId", channelId))
        return;
    // Checked before the account lookup, so a wrong action gets a 400 even for an unknown account.
    if (action < 1 || action > 6) {
        BadRequest(res, "unknown account action " + std::to_string(action));
        return;
    }
    int type = 0;
    int num = 0;
    // Only action 6 reads type and num; other actions ignore them if sent.
    if (action == 6) {
        if (!IntParam(req, res, "type", type) || !IntParam(req, res, "num", num))
            return;
        if (type < 1 || type > 3 || num < 1) {
            BadRequest(res, "retry needs type 1..3 and num >= 1");
            return;
        }
    }
    // An unknown account is answered with HTTP 200 and a code in the body, and returning here
    // keeps its reports out of the store.
    const AccountEntry* account = m_config.FindAccount(name);
    if (account == nullptr) {
        Reply(res, 200, ojson{{"code", -2}, {"msg", "unknown account"}});
        return;
    }
    switch (action) {
    case 1:
    case 2: {
        // Check and bind give the same reply; bind differs only in this write to the store.
        if (action == 2)
            m_store.BindAccount(name, channelId);
        ojson record = ojson::object();
        record["id"] = name;
        record["channel"] = std::to_string(channelId);
        record["account"] = name;
        record["invitationCode"] = m_config.Invitation(account->invitation);
        record["state"] = account->state;
        Reply(res, 200,
              ojson{{"code", 0},
                    {"bannerLife", account->bannerLife},
                    {"rvInterval", account->rvInterval},
                    {"account", record}});
        return;
    }
    // Actions 3 to 6 only store something and leave the switch for the shared reply below.
    case 3:
        m_store.AddReport(name, channelId, BackendStore::KindBan);
        break;
    case 4:
        m_store.AddReport(name, channelId, BackendStore::KindView);
        break;
    case 5:
        m_store.AddReport(name, channelId, BackendStore::Kind20001);
        break;
    case 6:
        m_store.AddRetry(name, channelId, type, num);
        break;
    }
    Reply(res, 200, ojson{{"code", 0}});
}

} // namespace DevBackend
