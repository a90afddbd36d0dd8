#pragma once
// Real HTTPS on 127.0.0.1 inside the test process: a certificate made for the test, a server
// answering from a route table, and a listener that never answers.
#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>

namespace testing_services {

// A self-signed certificate for the address 127.0.0.1 with its key.
class TestCertificate {
  public:
    TestCertificate() {
        key_ = EVP_PKEY_Q_keygen(nullptr, nullptr, "EC", "P-256");
        cert_ = X509_new();
        if (key_ == nullptr || cert_ == nullptr) throw std::runtime_error("no key");
        X509_set_version(cert_, 2);
        ASN1_INTEGER_set(X509_get_serialNumber(cert_), 1);
        X509_gmtime_adj(X509_getm_notBefore(cert_), -3600);
        X509_gmtime_adj(X509_getm_notAfter(cert_), 24 * 3600);
        X509_set_pubkey(cert_, key_);
        X509_NAME* name = X509_get_subject_name(cert_);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                                   reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
        X509_set_issuer_name(cert_, name);
        addExtension(NID_subject_alt_name, "IP:127.0.0.1");
        addExtension(NID_basic_constraints, "critical,CA:FALSE");
        if (X509_sign(cert_, key_, EVP_sha256()) == 0) throw std::runtime_error("not signed");
        BIO* bio = BIO_new(BIO_s_mem());
        PEM_write_bio_X509(bio, cert_);
        char* data = nullptr;
        const long size = BIO_get_mem_data(bio, &data);
        pem_.assign(data, static_cast<std::size_t>(size));
        BIO_free(bio);
    }
    ~TestCertificate() {
        X509_free(cert_);
        EVP_PKEY_free(key_);
    }
    TestCertificate(const TestCertificate&) = delete;
    TestCertificate& operator=(const TestCertificate&) = delete;

    X509* cert() const { return cert_; }
    EVP_PKEY* key() const { return key_; }
    const std::string& pem() const { return pem_; }

  private:
    void addExtension(int nid, const char* value) {
        X509V3_CTX ctx;
        X509V3_set_ctx_nodb(&ctx);
        X509V3_set_ctx(&ctx, cert_, cert_, nullptr, nullptr, 0);
        X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
        X509_add_ext(cert_, ext, -1);
        X509_EXTENSION_free(ext);
    }

    EVP_PKEY* key_ = nullptr;
    X509* cert_ = nullptr;
    std::string pem_;
};

// An HTTPS server on a free loopback port, serving until destroyed.
class HttpsServer {
  public:
    explicit HttpsServer(const TestCertificate& certificate)
        : server_(certificate.cert(), certificate.key()) {
        if (!server_.is_valid()) throw std::runtime_error("server not valid");
        port_ = server_.bind_to_any_port("127.0.0.1");
        if (port_ <= 0) throw std::runtime_error("no port");
        thread_ = std::thread([this] {
            server_.listen_after_bind();
            ended_ = true;
        });
        // stop() only ends a loop that runs: wait until it runs, or has already ended.
        while (!server_.is_running() && !ended_)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~HttpsServer() {
        server_.stop();
        thread_.join();
    }
    HttpsServer(const HttpsServer&) = delete;
    HttpsServer& operator=(const HttpsServer&) = delete;

    // Serves `body` with `status` at `path` (register before the first request to it).
    void serve(const std::string& path, int status, std::string body,
               const std::string& type = "application/json") {
        server_.Get(path, [status, body = std::move(body), type](const httplib::Request&,
                                                                 httplib::Response& res) {
            res.status = status;
            res.set_content(body, type.c_str());
        });
    }
    void redirect(const std::string& path, const std::string& to) {
        server_.Get(
            path, [to](const httplib::Request&, httplib::Response& res) { res.set_redirect(to); });
    }
    std::string url(const std::string& path) const {
        return "https://127.0.0.1:" + std::to_string(port_) + path;
    }

  private:
    httplib::SSLServer server_;
    int port_ = 0;
    std::atomic<bool> ended_{false};
    std::thread thread_;
};

// Accepts connections (the kernel does) and never says a word: a server that hangs.
class SilentListener {
  public:
    SilentListener() {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        addr.sin_port = 0;
        socklen_t len = sizeof addr;
        if (fd_ < 0 || ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
            ::listen(fd_, 8) != 0 ||
            ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len) != 0)
            throw std::runtime_error("no listener");
        port_ = ntohs(addr.sin_port);
    }
    ~SilentListener() { ::close(fd_); }
    SilentListener(const SilentListener&) = delete;
    SilentListener& operator=(const SilentListener&) = delete;

    std::string url(const std::string& path) const {
        return "https://127.0.0.1:" + std::to_string(port_) + path;
    }

  private:
    int fd_ = -1;
    int port_ = 0;
};

}  // namespace testing_services
