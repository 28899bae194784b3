/*
 * Ties one HTTP GET to the lifetime of its owner: sending stores the client's handle, and
 * destroying or assigning over the object aborts it.
 */
#include "engine/net/WebRequest.h"

#include <utility>

namespace Engine {

WebRequest WebRequest::Get(std::string url, HttpClient& client) {
    return WebRequest(std::move(url), client);
}

WebRequest::WebRequest(std::string url, HttpClient& client)
    : m_url(url.starts_with("/") ? ToFileUrl(url) : std::move(url)), m_client(&client) {}

WebRequest::~WebRequest() {
    Abort();
}

WebRequest::WebRequest(WebRequest&& other) noexcept
    : m_url(std::move(other.m_url)), m_client(other.m_client), m_handle(std::move(other.m_handle)) {
    // The source gets a fresh handle, so its destructor cannot abort the request that now belongs
    // here.
    other.m_handle = HttpHandle();
}

WebRequest& WebRequest::operator=(WebRequest&& other) noexcept {
    if (this != &other) {
        // Must run before m_handle is overwritten, while the old request can still be reached.
        Abort();
        m_url = std::move(other.m_url);
        m_client = other.m_client;
        m_handle = std::move(other.m_handle);
        other.m_handle = HttpHandle();
    }
    return *this;
}

void WebRequest::SendWebRequest() {
    if (!m_handle.IsValid())
        m_handle = m_client->SendGet(m_url);
}

void WebRequest::Abort() {
    m_handle.Abort();
}

} // namespace Engine
