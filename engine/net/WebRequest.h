#pragma once
// One GET request as an object that code waiting frame by frame can hold: built with the URL,
// started once with SendWebRequest, then polled through IsDone until the engine's HttpClient
// finishes it in a later frame. Dropping the object cancels a request still in flight, so a
// sequence killed mid-wait leaves nothing running behind it.
//
// Plain absolute paths are accepted as well as URLs and are fetched as file:// URLs, which is
// how packaged files are read.
#include "engine/net/HttpClient.h"

#include <string>

namespace Engine {

class WebRequest {
public:
    // Construction; the request is not sent until SendWebRequest.
    static WebRequest Get(std::string url, HttpClient& client = HttpClient::Main());
    WebRequest(std::string url, HttpClient& client);
    ~WebRequest();
    WebRequest(WebRequest&& other) noexcept;
    WebRequest& operator=(WebRequest&& other) noexcept;
    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;

    // Sending and cancelling. A second SendWebRequest is ignored.
    void SendWebRequest();
    void Abort();

    // Outcome, valid once IsDone.
    bool IsSent() const { return m_handle.IsValid(); }
    bool IsDone() const { return m_handle.IsValid() && m_handle.IsDone(); }
    HttpResult Result() const { return m_handle.IsValid() ? m_handle.Result() : HttpResult::InProgress; }
    long ResponseCode() const { return m_handle.Status(); }
    const std::string& Text() const { return m_handle.Body(); }
    const std::string& Error() const { return m_handle.Error(); }
    const std::string& Url() const { return m_url; }

private:
    std::string m_url;
    HttpClient* m_client;
    HttpHandle m_handle;
};

} // namespace Engine
