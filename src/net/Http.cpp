#include "net/Http.h"

#include <curl/curl.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string_view>

#include "engine/Worker.h"

namespace platform {
namespace {

constexpr std::size_t kMaxUrlLength = 2048;

struct CurlGlobal {
    CurlGlobal() { curl_global_init(CURL_GLOBAL_DEFAULT); }
    ~CurlGlobal() { curl_global_cleanup(); }
    CurlGlobal(const CurlGlobal&) = delete;
    CurlGlobal& operator=(const CurlGlobal&) = delete;
};

// The worker is declared after the library's global state, so it is joined before the cleanup.
struct Client {
    CurlGlobal global;
    BackgroundWorker worker;
};

Client& client() {
    static Client c;
    return c;
}

bool startsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) ==
                      std::tolower(static_cast<unsigned char>(b));
           });
}

// Why an address is refused before any transfer, or empty when it may be fetched.
std::string refusal(std::string_view url) {
    if (url.size() > kMaxUrlLength) return "address too long";
    for (char c : url) {
        const auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == 0x7f) return "address holds spaces or control characters";
    }
    if (!startsWithNoCase(url, "https://") && !startsWithNoCase(url, "file://"))
        return "only https:// and file:// addresses are fetched";
    return {};
}

struct Transfer {
    std::string body;
    std::size_t cap = 0;
    bool tooLarge = false;
    const BackgroundWorker* worker = nullptr;
};

std::size_t onBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto& t = *static_cast<Transfer*>(user);
    const std::size_t n = size * count;
    if (n > t.cap - t.body.size()) {
        t.tooLarge = true;
        return 0;  // makes the transfer fail
    }
    t.body.append(data, n);
    return n;
}

int onProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    const auto& t = *static_cast<const Transfer*>(user);
    return t.worker->stopping() ? 1 : 0;  // non-zero aborts: the game is shutting down
}

struct EasyCloser {
    void operator()(CURL* c) const { curl_easy_cleanup(c); }
};

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The local path of a file:// address (no host, or "localhost"), or empty when it has none.
std::string localPath(std::string_view url) {
    std::string_view rest = url.substr(std::string_view("file://").size());
    if (startsWithNoCase(rest, "localhost/"))
        rest.remove_prefix(std::string_view("localhost").size());
    if (!rest.starts_with('/')) return {};
    std::string path;
    for (std::size_t i = 0; i < rest.size(); ++i) {
        if (rest[i] != '%') {
            path += rest[i];
            continue;
        }
        const int high = i + 2 < rest.size() ? hexDigit(rest[i + 1]) : -1;
        const int low = high >= 0 ? hexDigit(rest[i + 2]) : -1;
        if (low < 0 || (high == 0 && low == 0)) return {};
        path += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return path;
}

// Runs on the worker thread. Only a regular file is read: a named pipe or a device could keep
// the transfer waiting for ever (opening a pipe blocks until someone writes to it), so the file
// is opened without waiting and looked at before a byte is read.
HttpResponse readLocalFile(const std::string& url, const HttpOptions& options) {
    HttpResponse r;
    const std::string path = localPath(url);
    if (path.empty()) {
        r.error = "not a local file address";
        return r;
    }
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        r.error = "cannot open the file";
        return r;
    }
    struct stat info {};
    std::string body;
    bool tooLarge = false;
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        r.error = "not a regular file";
    } else {
        char buffer[16384];
        for (;;) {
            const ssize_t n = ::read(fd, buffer, sizeof buffer);
            if (n < 0) {
                r.error = "cannot read the file";
                break;
            }
            if (n == 0) break;
            if (static_cast<std::size_t>(n) > options.maxBodyBytes - body.size()) {
                tooLarge = true;
                break;
            }
            body.append(buffer, static_cast<std::size_t>(n));
        }
    }
    ::close(fd);
    if (tooLarge) r.error = "body larger than " + std::to_string(options.maxBodyBytes) + " bytes";
    if (!r.error.empty()) return r;
    r.ok = true;
    r.body = std::move(body);
    return r;
}

// Runs on the worker thread.
HttpResponse fetch(const std::string& url, const HttpOptions& options) {
    if (startsWithNoCase(url, "file://")) return readLocalFile(url, options);
    HttpResponse r;
    std::unique_ptr<CURL, EasyCloser> curl(curl_easy_init());
    if (!curl) {
        r.error = "cannot start a transfer";
        return r;
    }
    CURL* c = curl.get();
    Transfer t;
    t.cap = options.maxBodyBytes;
    t.worker = &client().worker;
    const double seconds = std::clamp(options.timeoutSeconds, 0.001, 600.0);
    const long timeoutMs = std::lround(seconds * 1000.0);
    char errorText[CURL_ERROR_SIZE] = {};

    curl_easy_setopt(c, CURLOPT_URL, url.c_str());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "https");
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(c, CURLOPT_SSLVERSION, static_cast<long>(CURL_SSLVERSION_TLSv1_2));
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);  // signals and threads do not mix
    curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, timeoutMs);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
    curl_easy_setopt(c, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options.maxBodyBytes));
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, onBody);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, onProgress);
    curl_easy_setopt(c, CURLOPT_XFERINFODATA, &t);
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(c, CURLOPT_USERAGENT, "ludo");
    curl_blob trusted{};
    if (!options.trustedCertificatesPem.empty()) {
        trusted.data = const_cast<char*>(options.trustedCertificatesPem.data());
        trusted.len = options.trustedCertificatesPem.size();
        trusted.flags = CURL_BLOB_COPY;
        curl_easy_setopt(c, CURLOPT_CAINFO_BLOB, &trusted);
    }

    const CURLcode code = curl_easy_perform(c);
    long status = 0;
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
    r.status = status;
    if (code != CURLE_OK) {
        if (t.tooLarge || code == CURLE_FILESIZE_EXCEEDED)
            r.error = "body larger than " + std::to_string(options.maxBodyBytes) + " bytes";
        else if (code == CURLE_OPERATION_TIMEDOUT)
            r.error = "no answer within " + std::to_string(timeoutMs) + " ms";
        else
            r.error = errorText[0] != '\0' ? errorText : curl_easy_strerror(code);
        return r;
    }
    if (status < 200 || status > 299) {
        r.error = "HTTP status " + std::to_string(status);
        return r;
    }
    r.ok = true;
    r.body = std::move(t.body);
    return r;
}

}  // namespace

std::shared_ptr<const HttpRequest> Http::get(const std::string& url, HttpOptions options,
                                             Callback onDone) {
    auto request = std::make_shared<HttpRequest>();
    auto finish = [request, onDone = std::move(onDone)](HttpResponse&& response) {
        request->response_ = std::move(response);
        request->done_ = true;
        if (onDone) onDone(request->response_);
    };
    const std::string why = refusal(url);
    std::function<HttpResponse()> work;
    if (why.empty()) {
        work = [url, options] { return fetch(url, options); };
    } else {
        // Through the worker all the same, so every answer arrives the same way.
        work = [why] {
            HttpResponse r;
            r.error = why;
            return r;
        };
    }
    client().worker.post<HttpResponse>(std::move(work), std::move(finish));
    return request;
}

bool Http::waitIdle(std::chrono::milliseconds bound) {
    return client().worker.waitIdle(bound);
}

std::string Http::fileUrl(const std::string& absolutePath) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string url = "file://";
    for (char ch : absolutePath) {
        const auto u = static_cast<unsigned char>(ch);
        if (std::isalnum(u) || ch == '/' || ch == '-' || ch == '_' || ch == '.' || ch == '~') {
            url += ch;
        } else {
            url += '%';
            url += kHex[u >> 4];
            url += kHex[u & 0xF];
        }
    }
    return url;
}

}  // namespace platform
