#pragma once
// Fetching a document by GET on a background thread; the answer comes back on the main loop.
// Only https:// (certificates and host names checked) and file:// (documents shipped with the
// game) are fetched. Every request has a time-out and a cap on the body of our own; redirects are
// not followed; an answer whose status is not 2xx is a failure and its body is dropped.
#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>

namespace platform {

struct HttpOptions {
    static constexpr double kDefaultTimeoutSeconds = 10.0;
    static constexpr std::size_t kDefaultMaxBodyBytes = 64 * 1024;

    double timeoutSeconds = kDefaultTimeoutSeconds;   // the whole transfer, connecting included
    std::size_t maxBodyBytes = kDefaultMaxBodyBytes;  // a longer body fails the request
    // Extra trusted certificates in PEM, used instead of the system's store (a test server's
    // own certificate). Empty: the system's certificate store.
    std::string trustedCertificatesPem;
};

struct HttpResponse {
    bool ok = false;    // the whole body arrived and, for https, the status was 2xx
    long status = 0;    // the HTTP status; 0 for file:// and when no status arrived
    std::string body;   // empty unless `ok`
    std::string error;  // why not `ok`, for the log (never holds the body)
};

// One request as the main loop sees it. Main thread only.
class HttpRequest {
  public:
    bool done() const { return done_; }
    const HttpResponse& response() const { return response_; }

  private:
    friend class Http;
    bool done_ = false;
    HttpResponse response_;
};

class Http {
  public:
    using Callback = std::function<void(const HttpResponse&)>;

    // Main thread. Starts a GET; `onDone` (optional) runs on the main loop, from a frame callback
    // of the current engine, after the returned request is done. An address of another scheme
    // fails the same way, on the main loop, without touching the network.
    static std::shared_ptr<const HttpRequest> get(const std::string& url, HttpOptions options = {},
                                                  Callback onDone = {});

    // Tests and tools only, never the game thread: waits until no request is queued or
    // running on the background thread, for at most `bound`.
    static bool waitIdle(std::chrono::milliseconds bound);

    // The file:// address of a local file.
    static std::string fileUrl(const std::string& absolutePath);
};

}  // namespace platform
