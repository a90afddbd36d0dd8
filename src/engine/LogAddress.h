#pragma once
// Addresses as the log may show them: an address can carry a user and password before its host
// and a token in its query, and a log line is read by more people than the settings file.
#include <string>
#include <string_view>

namespace platform {

// `url` without the user and password of its authority, its query and its fragment:
// "https://me:pw@host/doc.json?token=x" gives "https://host/doc.json".
std::string addressForLog(std::string_view url);
// addressForLog(url), and when longer than `longest` bytes its start and end around "...", so a
// line that names it keeps its reason and stays short.
std::string shortAddressForLog(std::string_view url, std::size_t longest = 160);

}  // namespace platform
