#include "engine/LogAddress.h"

#include <algorithm>

namespace platform {

std::string addressForLog(std::string_view url) {
    url = url.substr(0, url.find_first_of("?#"));
    const std::size_t scheme = url.find("://");
    const std::size_t hostFrom = scheme == std::string_view::npos ? 0 : scheme + 3;
    const std::size_t pathFrom = std::min(url.find('/', hostFrom), url.size());
    const std::string_view authority = url.substr(hostFrom, pathFrom - hostFrom);
    const std::size_t at = authority.rfind('@');
    std::string out(url.substr(0, hostFrom));
    out += at == std::string_view::npos ? authority : authority.substr(at + 1);
    out += url.substr(pathFrom);
    return out;
}

std::string shortAddressForLog(std::string_view url, std::size_t longest) {
    std::string address = addressForLog(url);
    if (address.empty()) return "no address";
    constexpr std::string_view kCut = "...";
    if (address.size() <= longest || longest < 2 * kCut.size()) return address;
    const std::size_t keep = longest - kCut.size();
    const std::size_t head = keep * 2 / 3;
    std::string out = address.substr(0, head);
    out += kCut;
    out += address.substr(address.size() - (keep - head));
    return out;
}

}  // namespace platform
