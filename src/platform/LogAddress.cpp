/*
 * Cuts the address at text positions without validating it, so text that is no proper URL also
 * gives a result.
 */
#include "platform/LogAddress.h"

#include <algorithm>

namespace platform {

std::string addressForLog(std::string_view url) {
    // Cut first, so that a '/' or '@' inside the query cannot shift the positions found below.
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

}  // namespace platform
